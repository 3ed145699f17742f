import QtQuick
import QtQuick.Shapes

// A regular hexagon with a vertex at the top, drawn from its 100 × 115.47
// view box over the whole element; the host chooses fill and stroke.
Item {
    id: hex
    property color fill_color: "transparent"
    property color stroke_color: "transparent"
    property real stroke_width: 1 // px

    readonly property real sx: width / 100
    readonly property real sy: height / 115.47

    Shape {
        width: 100
        height: 115.47
        transform: Scale { xScale: hex.sx; yScale: hex.sy }
        ShapePath {
            fillColor: hex.fill_color
            strokeColor: hex.stroke_color
            strokeWidth: hex.stroke_width * 2 / Math.max(hex.sx + hex.sy, 0.0001)
            PathSvg { path: "M 50 1.2 L 98.9 29.4 L 98.9 86.1 L 50 114.3 L 1.1 86.1 L 1.1 29.4 Z" }
        }
    }
}
