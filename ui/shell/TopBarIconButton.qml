import QtQuick
import QtQuick.Shapes
import Morkalin.Items
import Morkalin.Ui

// Round icon button of the top bar (notifications and help).
Item {
    id: button
    property string icon
    property string label
    property bool active: false
    property bool dot: false
    signal clicked()

    readonly property bool hovered: touch.containsMouse
    width: 50
    height: 50

    // Its one action, the default, does what a click does.
    readonly property string accessible_actions: "press"
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: button.clicked()

    BoxShadow {
        anchors.fill: body
        blur: 14
        radius: 25
        color: "#90000000"
    }
    // The active fill: a 135 degree gradient, top left to bottom right.
    Loader {
        objectName: "activeFill"
        active: button.active
        anchors.fill: parent
        sourceComponent: VectorShape {
            ShapePath {
                strokeColor: "transparent"
                fillGradient: LinearGradient {
                    x1: 0; y1: 0; x2: 50; y2: 50
                    GradientStop { position: 0.0; color: "#9B4DFF" }
                    GradientStop { position: 1.0; color: "#6A22D6" }
                }
                PathSvg { path: "M 25 0 A 25 25 0 1 1 24.99 0 Z" }
            }
        }
    }
    Rectangle {
        id: body
        objectName: "body"
        anchors.fill: parent
        radius: 25
        border.width: 1
        border.color: button.hovered || button.active ? "#AAC18CFF" : "#40B48CFF"
        color: button.active ? "transparent" : button.hovered ? "#F02C1F47" : "#E61A1228"
    }
    NamedIcon {
        x: 13
        y: 13
        width: 24
        height: 24
        name: button.icon
    }
    Loader {
        objectName: "dot"
        active: button.dot
        x: 34
        y: 9
        sourceComponent: Rectangle {
            width: 9
            height: 9
            radius: 4.5
            color: "#FF3B5C"
            border.width: 1.5
            border.color: "#1A1228"
        }
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
