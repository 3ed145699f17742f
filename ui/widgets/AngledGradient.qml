import QtQuick
import QtQuick.Shapes
import Morkalin.Items
import Morkalin.Bridge

// A rounded rectangle filled with a linear gradient at a CSS angle (0 points
// up, clockwise); the gradient line runs through the centre and its ends
// touch the far corners. Qt Quick draws it itself, on either renderer.
VectorShape {
    id: fill
    property real angle: 180
    property real radius: 0
    // The gradient's stops, from the start of the line to its end.
    property alias stops: linear.stops

    readonly property real rad: angle * Math.PI / 180
    readonly property real line: Math.abs(width * Math.sin(rad)) + Math.abs(height * Math.cos(rad))
    readonly property real dx: Math.sin(rad) * line / 2
    readonly property real dy: -Math.cos(rad) * line / 2
    readonly property real r: Math.max(0, Math.min(radius, Math.min(width, height) / 2))

    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        fillGradient: LinearGradient {
            id: linear
            x1: fill.width / 2 - fill.dx
            y1: fill.height / 2 - fill.dy
            x2: fill.width / 2 + fill.dx
            y2: fill.height / 2 + fill.dy
        }
        PathSvg { path: UiRules.rounded_box_path(fill.width, fill.height, fill.r) }
    }
}
