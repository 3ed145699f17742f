import QtQuick
import Morkalin.Bridge
import Morkalin.Items
import Morkalin.Ui

// The HUD's round minimap: a disc of side `size` with a soft shadow showing
// the part of the map picture around the player, the marker layers over it,
// a light ring along the edge and, at the top, the key hint or the north
// mark "N", all cut to the circle. It reads the HUD window `hud`. Following
// the player only moves the one picture, made at the size shown: it is made
// again only when the zoom changes.
Item {
    id: minimap
    objectName: "minimap"
    required property var hud
    property real size: 0
    property string mark: "Tab" // the text at the top: the key hint or "N"
    property real marker_unit: 1.4 * hud.hud_frame.scale * 10 // sizes the players' marks

    readonly property var content: hud.content
    // The part of the map the disc shows, in map units.
    readonly property rect view: HudRules.minimap_view(content.world_w, content.world_h, content.player_x,
                                                       content.player_y, content.view_span, size)
    readonly property real view_x: view.x
    readonly property real view_y: view.y
    readonly property real view_w: view.width
    readonly property real view_h: view.height
    readonly property bool view_usable: view_w > 0 && view_h > 0
    // The same part in picture pixels, as whole numbers.
    readonly property rect source_rect: HudRules.minimap_source_rect(view, content.map_image_scale)

    width: size
    height: size

    BoxShadow {
        anchors.fill: parent
        blur: 12
        radius: minimap.size / 2
        color: "#90000000"
    }
    Rectangle {
        objectName: "minimapDisc"
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        color: "#0B1D16"

        // The picture and the marker layers are cut to the disc under the
        // ring, which covers the cut's edge. Nothing here is drawn into a
        // picture of its own, so a refresh costs one frame.
        DiscClip {
            objectName: "minimapClip"
            anchors.fill: parent

            MapPicture {
                id: picture
                objectName: "minimapPicture"
                // Screen pixels per map unit; the picture spans the map.
                readonly property real k: minimap.size / minimap.view_w
                readonly property real k_y: minimap.size / minimap.view_h
                visible: minimap.view_usable && status === MapPicture.Ready
                source: minimap.hud.minimap_image
                x: -minimap.view_x * k
                y: -minimap.view_y * k_y
                width: minimap.content.world_w * k
                height: minimap.content.world_h * k_y
                // Made at the size shown, once per zoom: a frame copies it
                // instead of shrinking the map's picture on every frame.
                sourceSize: minimap.view_usable ? Qt.size(Math.ceil(width), Math.ceil(height)) : Qt.size(1, 1)
                // Only the disc's square is ever seen: moving the picture
                // repaints that square, not the picture's whole box.
                shown: Qt.rect(-x, -y, minimap.size, minimap.size)
                smooth: true
                Accessible.role: Accessible.Graphic
            }
            HudMinimapLayers {
                objectName: "minimapLayers"
                anchors.fill: parent
                hud: minimap.hud
                size: minimap.size
                view_x: minimap.view_x
                view_y: minimap.view_y
                view_w: minimap.view_w
                view_h: minimap.view_h
                marker_unit: minimap.marker_unit
            }
        }

        MapEdgeRing {
            objectName: "minimapRing"
            size: minimap.size
        }
        HudTabHint {
            objectName: "minimapMark"
            text: minimap.mark
            side: minimap.size
        }
    }
}
