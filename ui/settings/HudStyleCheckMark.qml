import QtQuick

// The mark on the card of the HUD look in use.
Text {
    objectName: "HudStyleCheckMark"
    text: "✓"
    font.weight: 700
    color: "#FF5A64"
    verticalAlignment: Text.AlignVCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
