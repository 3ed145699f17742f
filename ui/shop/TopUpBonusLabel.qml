import QtQuick
import Morkalin.Bridge

// The bonus line of a package card.
Text {
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    maximumLineCount: 1
    color: "#3DDC84"
    font.pointSize: UiRules.pt(10.5)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
