import QtQuick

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

    readonly property bool hovered: touch.hovered
    // Held in single precision, as the logic's thresholds were set against
    // it: 460.8 / 1024 is just below 0.45, 204.8 / 1024 just above 0.2.
    readonly property real view_fraction: Math.fround(view_width / (map_width > 1 ? map_width : 1))
    readonly property bool compact: !(Math.abs(fixed_size) >= 0.000001) && view_fraction > 0.45 && !hovered
    readonly property real size: fixed_size > 0 ? Math.fround(fixed_size)
        : compact ? (animal ? 10 : 8)
        : (!(view_fraction > 0.2) || hovered) ? 24 : 18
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
