import QtQuick
import Morkalin.Bridge

// One point of the map layers (water, mud, salt, animals, places). On the map
// page its look follows the zoom: a plain coloured dot while much of the
// island is in view, a dark ringed disc with its glyph closer in, and with the
// pointer over it a 24 px disc and a name pill. A HUD map gives a
// `fixed_size` instead: always the full disc at that size.
Item {
    id: row
    property string icon
    property string label
    property color color: "#FFFFFF"
    property real map_x: 0
    property real map_y: 0
    property bool animal: false
    // The requested view width against the map width: the zoom share.
    property real view_width: 1024
    property real map_width: 1024
    property real fixed_size: 0
    property real view_left: 0
    property real view_top: 0
    property real view_span_x: 1
    property real view_span_y: 1
    property real area_width: 0
    property real area_height: 0

    // Held hovered by a map that draws its points itself and shows this row
    // only for the point under the pointer.
    property bool held: false
    readonly property bool hovered: held || touch.hovered
    readonly property bool compact: MapRules.point_compact(view_width, map_width, fixed_size, animal, hovered)
    readonly property real size: MapRules.point_size(view_width, map_width, fixed_size, animal, hovered)
    readonly property real px: (map_x - view_left) / view_span_x * area_width
    readonly property real py: (map_y - view_top) / view_span_y * area_height

    x: px - size / 2
    y: py - size / 2
    width: 0
    height: 0
    visible: px > -20 && px < area_width + 20 && py > -20 && py < area_height + 20

    Rectangle {
        id: disc
        objectName: "disc"
        width: row.size
        height: row.size
        radius: row.size / 2
        color: row.compact ? row.color : "#B0000000"
        border.width: row.compact ? 1 : 2
        border.color: row.compact ? "#90000000" : row.color

        Loader {
            objectName: "iconLoader"
            active: !row.compact
            sourceComponent: MapGroupIconRow {
                objectName: "MapGroupIconRow"
                size: row.size
                text: row.icon
            }
        }
        // Hover only: presses, drags and wheel turns belong to the map.
        HoverHandler {
            id: touch
            objectName: "touch"
            // A held row leaves the pointer to the map that holds it.
            enabled: !row.held
        }
        Loader {
            objectName: "pillLoader"
            active: row.hovered && row.label.length > 0
            sourceComponent: MapGroupTextRow {
                objectName: "MapGroupTextRow"
                size: row.size
                text: row.label
            }
        }
    }
}
