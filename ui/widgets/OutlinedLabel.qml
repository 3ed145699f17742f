import QtQuick

// White text with a dark outline, readable over any map picture.
Text {
    color: "white"
    style: Text.Outline
    styleColor: "#C8000000"
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
