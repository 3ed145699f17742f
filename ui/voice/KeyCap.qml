import QtQuick

// A key drawn as a small cap with its name inside.
Rectangle {
    id: cap
    property string key_name

    implicitWidth: label.implicitWidth + 14
    implicitHeight: 22
    width: implicitWidth
    height: 22
    radius: 5
    color: "#18FFFFFF"
    border.width: 1
    border.color: "#30FFFFFF"

    Text {
        id: label
        objectName: "keyLabel"
        x: (cap.width - width) / 2
        y: (cap.height - height) / 2
        text: cap.key_name
        textFormat: Text.PlainText
        color: "#F5F1FB"
        font.pixelSize: 12
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
