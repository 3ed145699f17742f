import QtQuick
import Morkalin.Bridge

// The stay-still line under the title while the operation waits.
Text {
    objectName: "StashOpHint"
    textFormat: Text.PlainText
    font.pointSize: UiRules.pt(11.5)
    color: "#BCB1CF"
    elide: Text.ElideRight
    maximumLineCount: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
