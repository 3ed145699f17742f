import QtQuick

// The hotkeys section's warning while two actions share a key: the text the
// program wrote, in amber, wrapped to the section's content width.
Text {
    objectName: "HotkeyClashWarning"
    property string warning

    text: warning
    textFormat: Text.PlainText
    color: "#F2A93B"
    wrapMode: Text.WordWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: warning
}
