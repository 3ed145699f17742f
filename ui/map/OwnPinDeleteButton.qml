import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// "ลบ" on the player's own pin row: asks the pins logic to delete the pin.
// Inert while a pin request runs, or the pins are read again after one of
// unknown outcome, so a second press sends nothing.
ActionButton {
    objectName: "OwnPinDeleteButton"
    property string pin_id
    small: true
    kind: "danger"
    text: "ลบ"
    width: implicitWidth
    enabled: !AppBridge.pin_saving && !AppBridge.pins_reloading
    onClicked: AppBridge.map_action_c(pin_id)
}
