import QtQuick
import Morkalin.Ui

// One in-app toast of the window's toast column. Its height is its wrapped
// text plus 20; it takes no input.
Item {
    id: bubble
    property string text
    property bool alert: false

    width: 360
    height: label.implicitHeight + 20

    BoxShadow {
        anchors.fill: box
        blur: 12
        radius: 10
        color: "#90000000"
    }
    Rectangle {
        id: box
        anchors.fill: parent
        radius: 10
        color: bubble.alert ? "#F23A1214" : "#F21D2023"
        border.width: 1
        border.color: bubble.alert ? "#9B4DFF" : "#3DB48CFF"
    }
    Text {
        id: label
        x: 14
        y: 10
        width: 332
        text: bubble.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        // A text from the service is laid out no further than it shows.
        maximumLineCount: 4
        elide: Text.ElideRight
        font.pixelSize: 13
        color: "#F5F1FB"
        Accessible.role: Accessible.StaticText
        Accessible.name: bubble.text
    }
}
