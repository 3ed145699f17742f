import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One admin of the team: the online dot, the name under a crown for the
// owner or a shield for the others, the detail line, and for a manager the
// remove button on every row but the owner's.
Rectangle {
    id: row
    objectName: "AdminTeamItem"
    required property string name
    required property string steam_id
    required property string line
    required property bool online
    required property bool owner
    readonly property bool removable: AppBridge.admin_can_manage && !owner
    readonly property real remove_width: remove.item ? (remove.item as ActionButton).implicitWidth : 0

    implicitHeight: 44
    radius: 9
    color: "#CC241938"

    Rectangle {
        objectName: "adminTeamDot"
        x: 12
        y: 18
        width: 8
        height: 8
        radius: 4
        color: row.online ? "#3DDC84" : "#30FFFFFF"
    }
    Column {
        objectName: "adminTeamTexts"
        x: 12 + 8 + 10
        y: (44 - height) / 2
        width: Math.max(0, row.width - x - 8 - (row.removable ? row.remove_width + 10 : 0))
        // The owner's crown is a colour emoji, drawn as a picture.
        EmojiText {
            objectName: "adminTeamName"
            width: parent.width
            text: AdminRules.team_member_title(row.name, row.owner)
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#F5F1FB"
            font.pixelSize: 13
            font.weight: 600
        }
        Text {
            objectName: "adminTeamDetail"
            width: parent.width
            text: row.line
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#BCB1CF"
            font.pixelSize: 11
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Loader {
        id: remove
        objectName: "adminRemoveSlot"
        active: row.removable
        x: row.width - 8 - row.remove_width
        y: 8
        sourceComponent: ActionButton {
            objectName: "AdminRemoveButton"
            width: implicitWidth
            small: true
            kind: "danger"
            text: "ลบแอดมิน"
            onClicked: AppBridge.admin_remove_admin(row.steam_id, row.name)
        }
    }
}
