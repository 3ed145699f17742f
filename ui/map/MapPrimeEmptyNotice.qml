import QtQuick
import Morkalin.Ui

// Shown while no dinosaur of the player is known.
MutedText {
    objectName: "MapPrimeEmptyNotice"
    width: 268
    text: "เข้าเกมแล้วเงื่อนไข Prime จะขึ้นที่นี่"
}
