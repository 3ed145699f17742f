import QtQuick

// The large "!" of a failed opening, sized to its glyph.
Text {
    text: "!"
    textFormat: Text.PlainText
    color: "#FF8C7F"
    font.pixelSize: 100
    font.weight: 800
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
