import QtQuick
import QtQuick.Shapes
import Morkalin.Bridge

// One zone or layer shape: its path commands stay in picture pixels of the
// map and a transform places them, so panning and zooming never rebuild the
// path. By default the view window is fitted into the area with one scale
// for both axes, centred, inside the 2 px outline; with `keep_proportions`
// false (the HUD maps) each axis follows the same mapping as the labels and
// markers. The outline stays 2 px at any zoom.
Item {
    id: row
    property string commands
    property color fill: "transparent"
    property color stroke: "transparent"
    property bool keep_proportions: true
    property real view_left: 0
    property real view_top: 0
    property real view_span_x: 1
    property real view_span_y: 1
    property real area_width: 0
    property real area_height: 0

    readonly property bool window_usable: view_span_x > 0 && view_span_y > 0 && isFinite(view_span_x)
        && isFinite(view_span_y)
    readonly property real fit_scale: MapRules.zone_fit_scale(area_width, area_height, view_span_x, view_span_y)
    readonly property real scale_x: keep_proportions ? fit_scale : area_width / view_span_x
    readonly property real scale_y: keep_proportions ? fit_scale : area_height / view_span_y
    readonly property real offset_x: keep_proportions
        ? MapRules.zone_fit_offset(area_width, fit_scale, view_left, view_span_x) : -view_left * scale_x
    readonly property real offset_y: keep_proportions
        ? MapRules.zone_fit_offset(area_height, fit_scale, view_top, view_span_y) : -view_top * scale_y

    width: area_width
    height: area_height
    clip: true

    Shape {
        objectName: "shape"
        visible: row.window_usable && row.commands.length > 0 && row.scale_x > 0 && row.scale_y > 0
        antialiasing: true
        transform: [
            Scale {
                xScale: row.scale_x
                yScale: row.scale_y
            },
            Translate {
                x: row.offset_x
                y: row.offset_y
            }
        ]
        ShapePath {
            fillColor: row.fill
            fillRule: ShapePath.WindingFill
            strokeColor: row.stroke
            // In path units: 2 px on screen (the mean of both axes where they differ).
            strokeWidth: 4 / (row.scale_x + row.scale_y)
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            miterLimit: 4
            PathSvg { path: row.commands }
        }
    }
}
