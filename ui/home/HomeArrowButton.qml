import QtQuick
import Morkalin.Ui

// The round pink arrow of the news and event panels, 18 px inside the
// panel's lower right corner.
Item {
    id: button
    signal clicked()
    width: 36
    height: 36
    readonly property color fill_color: touch.containsMouse ? "#FF7BB7" : "#FF4D9B"

    BoxShadow {
        anchors.fill: parent
        radius: 9
        blur: 10
        color: "#88FF4D9B"
    }
    Rectangle {
        objectName: "arrowFace"
        anchors.fill: parent
        radius: 9
        color: button.fill_color
        IconGlyph {
            anchors.centerIn: parent
            glyph: "\uE76C"
            color: "#FFFFFF"
            pixelSize: 14
        }
        MouseArea {
            id: touch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: button.clicked()
        }
    }
}
