import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One shared pin in the side panel: its name, whose it is and until when, a
// button that centres the map on it and, on the player's own pins, "ลบ".
Rectangle {
    id: row
    objectName: "PinListRow"
    property string pin_id
    property string label
    property string owner
    property string expires
    property bool mine: false
    property real pin_x: 0
    property real pin_y: 0

    width: 268
    height: stack.implicitHeight
    radius: 8
    color: "#08FFFFFF"

    function view_pin() {
        AppBridge.map_follow_me = false
        AppBridge.map_center_x = row.pin_x
        AppBridge.map_center_y = row.pin_y
        AppBridge.map_view_width = AppBridge.map_w * 0.25
    }

    Column {
        id: stack
        width: parent.width
        padding: 9
        spacing: 5

        Text {
            objectName: "pinName"
            width: 250
            text: row.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#F5F1FB"
            font.pixelSize: 12
            font.weight: 700
        }
        Text {
            objectName: "ownerLine"
            width: 250
            text: MapPanelRules.pin_owner_line(row.mine, row.owner, row.expires)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#BCB1CF"
            font.pixelSize: 10
        }
        Row {
            objectName: "pinButtons"
            width: 250
            height: 28
            spacing: 6
            ActionButton {
                objectName: "viewPinButton"
                small: true
                text: "ดูจุด"
                width: implicitWidth
                onClicked: row.view_pin()
            }
            Loader {
                objectName: "deleteSlot"
                // An inactive loader keeps its last size: hidden, it takes no room.
                visible: active
                active: row.mine
                sourceComponent: OwnPinDeleteButton {
                    pin_id: row.pin_id
                }
            }
        }
    }
}
