import QtQuick
import QtQuick.Shapes
import Morkalin.Items

// One caption button of the title bar: minimise, maximise, restore or close.
Rectangle {
    id: button
    property string kind
    property bool danger: false
    signal clicked()

    width: 46
    color: touch.containsMouse ? (danger ? "#E81123" : "#14FFFFFF") : "transparent"

    VectorShape {
        x: 18
        y: (button.height - 10) / 2
        width: 10
        height: 10
        antialiasing: true
        ShapePath {
            fillColor: "transparent"
            strokeColor: "#F5F1FB"
            strokeWidth: 1
            PathSvg {
                path: {
                    switch (button.kind) {
                    case "min": return "M0 5.5 L10 5.5"
                    case "max": return "M0.5 0.5 L9.5 0.5 L9.5 9.5 L0.5 9.5 Z"
                    case "restore": return "M0.5 2.5 L7.5 2.5 L7.5 9.5 L0.5 9.5 Z M2.5 2.5 L2.5 0.5 L9.5 0.5 L9.5 7.5 L7.5 7.5"
                    default: return "M0.5 0.5 L9.5 9.5 M9.5 0.5 L0.5 9.5"
                    }
                }
            }
        }
    }

    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
