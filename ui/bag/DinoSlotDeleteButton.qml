import QtQuick
import Morkalin.Ui

// Deletes the stored dinosaur for good, after the confirmation.
ActionButton {
    objectName: "DinoSlotDeleteButton"
    kind: "ghost"
    text: "ลบ"
}
