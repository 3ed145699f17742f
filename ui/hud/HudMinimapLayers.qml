import QtQuick
import Morkalin.Items
import Morkalin.Ui

// The marker layers of a round HUD minimap, in drawing order: zone shapes
// (cut to the disc), place labels (never the minor ones), map-layer points
// and the players, all the map page's marker rows with the HUD's sizes. Each marker places itself
// from the view window (map units) onto the disc of side `size`. The icon
// layer of the map page stays empty on a HUD map and is left out. The
// players' marks are sized from `marker_unit`: the arrow 1.5 units, a dot
// 2 units with a species picture and 0.8 without.
Item {
    id: layers
    required property var hud
    property real size: 0
    property real view_x: 0
    property real view_y: 0
    property real view_w: 1
    property real view_h: 1

    readonly property real scale_factor: hud.hud_frame.scale
    property real marker_unit: 1.4 * scale_factor * 10
    function mark(n) { return Math.fround(marker_unit * n) }

    // The zones in one picture of the disc, cut to it.
    MapZoneDisc {
        objectName: "shape"
        width: layers.size
        height: layers.size
        model: layers.hud.map_shapes
        view_left: layers.view_x
        view_top: layers.view_y
        view_span_x: layers.view_w
        view_span_y: layers.view_h
    }
    Repeater {
        objectName: "labelLayer"
        model: layers.hud.map_labels
        MapLabelRow {
            required property var model
            text: model.text
            color: model.color
            map_x: model.x
            map_y: model.y
            small: model.small
            hide_small: true
            view_left: layers.view_x
            view_top: layers.view_y
            view_span_x: layers.view_w
            view_span_y: layers.view_h
            area_width: layers.size
            area_height: layers.size
        }
    }
    Repeater {
        objectName: "groupLayer"
        model: layers.hud.map_groups
        MapGroupRow {
            required property var model
            icon: model.icon
            label: model.name
            color: model.color
            map_x: model.x
            map_y: model.y
            animal: !model.major
            view_width: layers.hud.content.view_span
            map_width: layers.hud.content.world_w
            fixed_size: 14 * layers.scale_factor
            view_left: layers.view_x
            view_top: layers.view_y
            view_span_x: layers.view_w
            view_span_y: layers.view_h
            area_width: layers.size
            area_height: layers.size
        }
    }
    Repeater {
        objectName: "playerLayer"
        model: layers.hud.map_players
        MapPlayerRow {
            required property var model
            label: model.name
            species: model.species
            heading: model.heading
            map_x: model.x
            map_y: model.y
            is_me: model.is_self
            show_name: false
            arrow_size: layers.mark(1.5)
            dot_size: layers.mark(2)
            small_dot_size: layers.mark(0.8)
            view_left: layers.view_x
            view_top: layers.view_y
            view_span_x: layers.view_w
            view_span_y: layers.view_h
            area_width: layers.size
            area_height: layers.size
        }
    }
}
