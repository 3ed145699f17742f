import QtQuick

// One player on the map: the local player as the heading arrow, anyone else
// as a blue dot, and a name pill beside it (only the local player's while
// zoomed out). A HUD map passes its own marker sizes and `show_name` false.
Item {
    id: row
    property string label
    property string species
    property real heading: 0
    property real map_x: 0
    property real map_y: 0
    property bool is_me: false
    property bool zoomed_out: false
    property bool show_name: true
    property real arrow_size: 24
    property real dot_size: 32 // with a species
    property real small_dot_size: 12.8 // without one
    property real view_left: 0
    property real view_top: 0
    property real view_span_x: 1
    property real view_span_y: 1
    property real area_width: 0
    property real area_height: 0

    readonly property real px: (map_x - view_left) / view_span_x * area_width
    readonly property real py: (map_y - view_top) / view_span_y * area_height

    readonly property bool in_area: px > -20 && px < area_width + 20 && py > -20 && py < area_height + 20

    width: 0
    height: 0
    visible: in_area

    // The arrow keeps living while the row is updated in place, so its turn
    // animates from one heading to the next.
    Loader {
        objectName: "arrowLoader"
        active: row.is_me
        sourceComponent: MapPlayerArrow {
            objectName: "MapPlayerArrow"
            px: row.px
            py: row.py
            size: row.arrow_size
            heading: row.heading
        }
    }
    Loader {
        objectName: "dotLoader"
        active: !row.is_me
        sourceComponent: MapPlayerDot {
            objectName: "MapPlayerDot"
            px: row.px
            py: row.py
            species: row.species
            size: row.species.length > 0 ? row.dot_size : row.small_dot_size
        }
    }
    Loader {
        objectName: "nameLoader"
        active: row.show_name && row.label.length > 0 && (!row.zoomed_out || row.is_me)
        sourceComponent: MapPlayerName {
            objectName: "MapPlayerName"
            px: row.px
            py: row.py
            has_species: row.species.length > 0
            text: row.label
        }
    }
}
