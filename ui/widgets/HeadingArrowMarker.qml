import QtQuick
import QtQuick.Shapes
import Morkalin.Bridge

// The arrow that marks a player's position and heading on the maps and HUDs.
Item {
    id: marker
    property real heading: 0
    property real size: 14
    property color fill: "#9B4DFF"

    implicitWidth: size * 1.71
    implicitHeight: size * 1.71

    Shape {
        width: 100
        height: 100
        transformOrigin: Item.TopLeft
        scale: Math.min(marker.width, marker.height) / 100
        ShapePath {
            fillColor: marker.fill
            strokeColor: "#FFFFFFE0"
            strokeWidth: 4
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: UiRules.heading_arrow_path(marker.heading) }
        }
    }
}
