import QtQuick
import Morkalin.Ui

// One mutation of the player's dinosaur; a long name wraps.
MutedText {
    objectName: "MutationRow"
    property string name
    text: "🧬 " + name
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
