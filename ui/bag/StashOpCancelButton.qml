import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// Cancels the waiting operation; the panel changes only with the state the
// service answers.
Item {
    objectName: "StashOpCancelButton"
    implicitWidth: button.implicitWidth
    ActionButton {
        id: button
        objectName: "stashCancelButton"
        y: 4
        width: Math.max(implicitWidth, parent.width)
        small: true
        text: "ยกเลิก"
        enabled: !AppBridge.stash_reloading
        onClicked: AppBridge.stash_cancel()
    }
}
