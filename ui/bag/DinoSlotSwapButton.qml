import QtQuick
import Morkalin.Ui

// Swaps the dinosaur being played with the one in this slot.
ActionButton {
    objectName: "DinoSlotSwapButton"
    kind: "gold"
    text: "สลับ"
}
