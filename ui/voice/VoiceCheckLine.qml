import QtQuick

// One self-test line: a green tick or a red cross, then the line's text.
Text {
    property string line
    property bool ok

    text: (ok ? "✔ " : "✖ ") + line
    textFormat: Text.PlainText
    color: ok ? "#3DDC84" : "#FF5A64"
    font.pixelSize: 12
    wrapMode: Text.WordWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
