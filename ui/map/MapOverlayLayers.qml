import QtQuick
import Morkalin.Bridge
import Morkalin.Items

// The live map: the picture cut to the shown window and, over it, the tiles,
// zone shapes, labels, layer points and players. It fills the map area it is
// created in and works out the window from the bridge's view itself. The
// picture is decoded once, and `source_rect` says which part of it is in
// view. The canvas draws everything but the players (and the point under the
// pointer) as one picture, which a drag only moves. The points, the hovered
// point and the players place themselves on the whole map drawn at the
// view's scale (`content_width` x `content_height`), inside an item that one
// translation, `pan`, moves to show the window of it that is in view; the
// clip cuts the map to the area.
Item {
    id: layers
    objectName: "MapOverlayLayers"

    readonly property real area_width: parent ? parent.width : 0
    readonly property real area_height: parent ? parent.height : 0
    readonly property rect view: MapRules.view_window(AppBridge.map_w, AppBridge.map_h, AppBridge.map_view_width,
        AppBridge.map_center_x, AppBridge.map_center_y, area_width, area_height)
    readonly property real view_span_x: view.width
    readonly property real view_span_y: view.height
    readonly property real view_left: view.x
    readonly property real view_top: view.y
    // Compared in double precision, strictly: exactly 0.45 of the map is not
    // zoomed out.
    readonly property bool zoomed_out: AppBridge.map_view_width > AppBridge.map_w * 0.45
    readonly property var source_rect: MapRules.source_rect(AppBridge.map_zoom, view)
    // Screen pixels per map pixel, and the whole map at that scale.
    readonly property real scale_x: area_width / view_span_x
    readonly property real scale_y: area_height / view_span_y
    readonly property real content_width: AppBridge.map_w * scale_x
    readonly property real content_height: AppBridge.map_h * scale_y
    readonly property Translate pan: Translate {
        x: -layers.view_left * layers.scale_x
        y: -layers.view_top * layers.scale_y
    }

    width: area_width
    height: area_height

    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        color: "#0B1D16"
        radius: 6

        // The map area's rounded corners (radius 12) are drawn over these.
        Item {
            id: clip_box
            objectName: "clip"
            anchors.fill: parent
            clip: true

            // The picture, tiles, zone shapes, labels and layer points as one
            // drawing: a drag moves it, a zoom step scales it until it is
            // drawn again.
            MapCanvas {
                objectName: "canvas"
                anchors.fill: parent
                source: AppBridge.map_image
                tiles: AppBridge.map_tile_rows
                zones: AppBridge.map_zone_rows
                labels: AppBridge.map_label_rows
                points: points
                hide_small: layers.zoomed_out
                view_left: layers.view_left
                view_top: layers.view_top
                view_span_x: layers.view_span_x
                view_span_y: layers.view_span_y
                map_width: AppBridge.map_w
                map_height: AppBridge.map_h
                Accessible.role: Accessible.Graphic
            }
            Item {
                objectName: "rowPan"
                transform: [layers.pan]
                // Thousands of points, placed here and drawn by the canvas;
                // the one under the pointer is shown as a row, grown and named.
                MapPointField {
                    id: points
                    objectName: "pointLayer"
                    draws_itself: false
                    width: layers.content_width
                    height: layers.content_height
                    model: AppBridge.minimap_rows
                    view_span_x: AppBridge.map_w
                    view_span_y: AppBridge.map_h
                    area_width: layers.content_width
                    area_height: layers.content_height
                    view_width: AppBridge.map_view_width
                    map_width: AppBridge.map_w
                }
                Loader {
                    objectName: "hoveredPointLoader"
                    active: points.hovered_index >= 0
                    sourceComponent: MapGroupRow {
                        objectName: "hoveredPoint"
                        held: true
                        icon: points.hovered_icon
                        label: points.hovered_label
                        color: points.hovered_color
                        map_x: points.hovered_x
                        map_y: points.hovered_y
                        animal: points.hovered_animal
                        view_width: AppBridge.map_view_width
                        map_width: AppBridge.map_w
                        view_span_x: AppBridge.map_w
                        view_span_y: AppBridge.map_h
                        area_width: layers.content_width
                        area_height: layers.content_height
                    }
                }
                // The other players, however many, as one drawing; the own
                // dinosaur's arrow over them, which turns as it moves.
                MapPlayerField {
                    id: players
                    objectName: "playerLayer"
                    width: layers.content_width
                    height: layers.content_height
                    model: AppBridge.map_marker_rows
                    zoomed_out: layers.zoomed_out
                    view_span_x: AppBridge.map_w
                    view_span_y: AppBridge.map_h
                    area_width: layers.content_width
                    area_height: layers.content_height
                }
                MapPlayerRow {
                    objectName: "ownPlayer"
                    visible: players.has_own && in_area
                    label: players.own_label
                    species: players.own_species
                    heading: players.own_heading
                    map_x: players.own_x
                    map_y: players.own_y
                    is_me: true
                    zoomed_out: layers.zoomed_out
                    view_span_x: AppBridge.map_w
                    view_span_y: AppBridge.map_h
                    area_width: layers.content_width
                    area_height: layers.content_height
                }
            }
        }
    }
}
