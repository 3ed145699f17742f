import QtQuick
import Morkalin.Bridge

// The glyph inside a full-size point marker, centred, at half the disc's size.
Text {
    property real size: 18
    x: (size - width) / 2
    y: (size - height) / 2
    textFormat: Text.PlainText
    color: "#FFFFFF"
    font.pointSize: Math.max(0.1, UiRules.pt(size * 0.5))
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
