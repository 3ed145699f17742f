import QtQuick

Text {
    textFormat: Text.PlainText
    color: "#F5F1FB"
    font.pixelSize: 15
    font.weight: 600
}
