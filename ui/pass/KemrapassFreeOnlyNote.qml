import QtQuick
import Morkalin.Ui

// No pass: only the free track is open.
Badge {
    objectName: "KemrapassFreeOnlyNote"
    text: "ยังไม่มีแพส · ได้แต่รางวัลฟรี"
}
