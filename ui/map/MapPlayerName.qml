import QtQuick

// The name pill beside a player marker, vertically centred on the point.
Rectangle {
    id: pill
    property string text
    property real px: 0
    property real py: 0
    property bool has_species: false

    x: px + (has_species ? 17.6 : 11.2)
    y: py - 9
    width: name.implicitWidth + 10
    height: 18
    radius: 9
    color: "#B0000000"

    Text {
        id: name
        objectName: "text"
        x: (pill.width - width) / 2
        y: (18 - height) / 2
        text: pill.text
        textFormat: Text.PlainText
        color: "#FFFFFF"
        font.pixelSize: 11
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
