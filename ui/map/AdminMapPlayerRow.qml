import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One player on the admin map: species silhouette, the player's line and
// "ดู", which centres the map on the player at a twelfth of its width.
Item {
    id: row
    objectName: "AdminMapPlayerRow"
    property string label
    property string species
    property real player_x: 0
    property real player_y: 0

    width: 268
    height: 28

    function view_player() {
        AppBridge.map_follow_me = false
        AppBridge.map_center_x = row.player_x
        AppBridge.map_center_y = row.player_y
        AppBridge.map_view_width = AppBridge.map_w / 12
    }

    SpeciesSilhouette {
        objectName: "playerSilhouette"
        width: 34
        height: 27
        species: row.species
    }
    Text {
        objectName: "playerName"
        x: 40
        width: Math.max(0, row.width - 40 - 6 - view.width)
        height: 28
        text: row.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
        color: "#F5F1FB"
        font.pixelSize: 11
    }
    ActionButton {
        id: view
        objectName: "viewPlayerButton"
        x: row.width - width
        small: true
        text: "ดู"
        width: implicitWidth
        onClicked: row.view_player()
    }
}
