import QtQuick

// The current-tier mark at the top right of an offer card.
Text {
    text: "● ปัจจุบัน"
    font.pixelSize: 11
    font.weight: 700
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
