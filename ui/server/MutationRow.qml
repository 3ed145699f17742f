import QtQuick
import Morkalin.Ui

// One mutation of the player's dinosaur, in the muted look; a long name wraps.
EmojiText {
    objectName: "MutationRow"
    property string name
    text: "🧬 " + name
    color: "#BCB1CF"
    font.pixelSize: 13
    wrapMode: Text.WordWrap
}
