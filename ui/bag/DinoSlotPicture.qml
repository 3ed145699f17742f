import QtQuick
import Morkalin.Ui

// The stored species in the slot's 96 x 72 frame, in its normal tint.
SpeciesImage {
    objectName: "DinoSlotPicture"
    width: 96
    height: 72
}
