import QtQuick
import Qt5Compat.GraphicalEffects

// A rounded rectangle filled with a linear gradient at a CSS angle (0 points
// up, clockwise); the gradient line runs through the centre and its ends
// touch the far corners.
Item {
    id: fill
    property real angle: 180
    property real radius: 0
    property Gradient gradient

    readonly property real rad: angle * Math.PI / 180
    readonly property real line: Math.abs(width * Math.sin(rad)) + Math.abs(height * Math.cos(rad))
    readonly property real dx: Math.sin(rad) * line / 2
    readonly property real dy: -Math.cos(rad) * line / 2

    Rectangle {
        id: shape
        anchors.fill: parent
        radius: fill.radius
        visible: false
    }
    LinearGradient {
        anchors.fill: parent
        source: shape
        start: Qt.point(fill.width / 2 - fill.dx, fill.height / 2 - fill.dy)
        end: Qt.point(fill.width / 2 + fill.dx, fill.height / 2 + fill.dy)
        gradient: fill.gradient
    }
}
