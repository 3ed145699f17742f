import QtQuick

// The name pill of a hovered point marker, 2 px right of the disc and
// vertically centred on it.
Rectangle {
    id: pill
    property string text
    property real size: 24
    x: size + 2
    y: size / 2 - 10
    width: caption.implicitWidth + 12
    height: 20
    radius: 6
    color: "#E0000000"

    Text {
        id: caption
        objectName: "caption"
        x: (pill.width - width) / 2
        y: (20 - height) / 2
        text: pill.text
        textFormat: Text.PlainText
        color: "#FFFFFF"
        font.pixelSize: 11
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
