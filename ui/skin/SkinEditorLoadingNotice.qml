import QtQuick

// Shown under the embedded skin editor while it is being opened.
Text {
    objectName: "SkinEditorLoadingNotice"
    text: "กำลังโหลด Pelmora 3D…"
    textFormat: Text.PlainText
    color: "#BCB1CF"
    font.pixelSize: 14
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
