import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The help status box at the foot of the help page: the status message as
// the help logic writes it (the countdown advances with the text), and the
// cancel button while a request is being sent, waits or runs. One line of
// message sits level with the top of the button; a long one wraps, inside
// words where it must, onto at most four lines.
Rectangle {
    id: box
    objectName: "HelpCountdownArea"

    readonly property real button_room: cancel.item ? (cancel.item as Item).width + 12 : 0

    implicitHeight: Math.max(58, Math.max(message.implicitHeight, cancel.active ? 36 : 0) + 32)
    color: "#DD16261F"
    radius: 12
    border.width: 1
    border.color: "#555FD27A"

    Text {
        id: message
        objectName: "helpStatusMessage"
        x: 16
        y: 16
        width: Math.max(0, box.width - 32 - box.button_room)
        height: Math.max(0, box.height - 32)
        text: AppBridge.help_status
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 4
        elide: Text.ElideRight
        color: "#D4E5D7"
        font.pixelSize: 13
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Loader {
        id: cancel
        objectName: "helpCancelSlot"
        active: AppBridge.help_busy
        x: box.width - 16 - width
        y: 16
        sourceComponent: ActionButton {
            objectName: "HelpCancelButton"
            width: label_width + 30
            height: 36
            text: "ยกเลิกการนับเวลา"
            enabled: !AppBridge.help_reloading
            onClicked: AppBridge.help_cancel()
        }
    }
}
