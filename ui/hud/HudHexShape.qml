import QtQuick
import QtQuick.Shapes
import Morkalin.Items

// A regular hexagon with a vertex at the top, drawn from its 100 × 115.47
// view box over the whole element; the host chooses fill and stroke.
Item {
    id: hex
    property color fill_color: "transparent"
    property color stroke_color: "transparent"
    property real stroke_width: 1 // px

    readonly property real sx: width / 100
    readonly property real sy: height / 115.47

    VectorShape {
        anchors.fill: parent
        ShapePath {
            fillColor: hex.fill_color
            strokeColor: hex.stroke_color
            strokeWidth: hex.stroke_width
            scale: Qt.size(hex.sx, hex.sy)
            PathSvg { path: "M 50 1.2 L 98.9 29.4 L 98.9 86.1 L 50 114.3 L 1.1 86.1 L 1.1 29.4 Z" }
        }
    }
}
