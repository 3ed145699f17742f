import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One online player: the title line over the species, growth and health
// line, both cut with "…" when too long. A click chooses the player, also
// the one already chosen; the chosen row is violet.
Rectangle {
    id: row
    objectName: "AdminPlayerListItem"
    required property string steam_id
    required property string title
    required property string detail
    required property bool selected

    implicitHeight: 50
    radius: 9
    border.width: 1
    color: selected ? "#2E9B4DFF" : touch.containsMouse ? "#0CFFFFFF" : "#CC241938"
    border.color: selected ? "#9B4DFF" : "#22B48CFF"

    // Staff titles and health carry a colour emoji, drawn as a picture.
    EmojiText {
        id: name_line
        objectName: "adminPlayerTitle"
        x: 12
        y: (50 - height - status_line.height) / 2
        width: Math.max(0, row.width - 12)
        text: row.title
        elide: Text.ElideRight
        maximumLineCount: 1
        color: "#F5F1FB"
        font.pixelSize: 13
        font.weight: 600
    }
    EmojiText {
        id: status_line
        objectName: "adminPlayerDetail"
        x: 12
        y: name_line.y + name_line.height
        width: Math.max(0, row.width - 12)
        text: row.detail
        elide: Text.ElideRight
        maximumLineCount: 1
        color: "#BCB1CF"
        font.pixelSize: 11
    }
    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: AppBridge.admin_select_player(row.steam_id)
    }
}
