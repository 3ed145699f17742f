import QtQuick

// Secondary text; long texts wrap at word boundaries when given a width.
Text {
    textFormat: Text.PlainText
    color: "#BCB1CF"
    font.pixelSize: 13
    wrapMode: Text.WordWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
