import QtQuick

// One received reward: its finished line on a dark chip, one line that may
// run past the chip's right edge.
Rectangle {
    property string text
    property int row
    width: 376
    height: 34
    radius: 8
    color: "#CC241938"

    Text {
        objectName: "chipText"
        x: 12
        y: (parent.height - height) / 2
        text: parent.text
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        color: "#F5F1FB"
        font.pixelSize: 13
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
