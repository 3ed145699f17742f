import QtQuick
import Morkalin.Bridge

// A ring gauge: a faint track from `start_angle` over `sweep` degrees (0 to
// the right, clockwise) and, above half a percent, an arc in `color` over
// the filled fraction. `thickness` is the stroke in hundredths of the width;
// the 100 × 100 drawing box is fitted into the box less the stroke, so the
// stroke stays inside. The host gives a square box. Each arc is a picture
// made once for its size, angles and colour, no larger than the arc: a
// frame only copies it, and a changed value repaints only the arc's part.
Item {
    id: ring
    property real start_angle: 0
    property real sweep: 360
    property real thickness: 7
    property color color: "transparent"
    property real value: 0

    readonly property real size: width
    readonly property real stroke_px: thickness * width / 100
    // Drawing-box units per pixel and back.
    readonly property real box_scale: Math.max(width - stroke_px, 0.0001) / 100
    readonly property real device_scale: UiRules.device_scale()
    readonly property string arc_shape: HudRules.ring_radius(thickness) + "/" + stroke_px / box_scale

    // The drawing box. Its picture is made at the box's size on screen and
    // shown pixel for pixel, so a frame copies it without scaling it.
    component Arc: Item {
        id: arc
        property real end_angle
        property color stroke
        property alias cache: picture.cache
        // The part of the box's picture the arc reaches, in its pixels.
        readonly property rect part: HudRules.ring_arc_bounds(ring.box_scale * ring.device_scale, ring.start_angle,
            arc.end_angle, HudRules.ring_radius(ring.thickness), ring.stroke_px / ring.box_scale)
        x: ring.stroke_px / 2
        y: ring.stroke_px / 2
        width: 100
        height: 100
        transformOrigin: Item.TopLeft
        scale: ring.box_scale
        Image {
            id: picture
            objectName: "arcPicture"
            x: arc.part.x / (ring.device_scale * ring.box_scale)
            y: arc.part.y / (ring.device_scale * ring.box_scale)
            width: implicitWidth / ring.device_scale
            height: implicitHeight / ring.device_scale
            transformOrigin: Item.TopLeft
            scale: 1 / ring.box_scale
            // Copied pixel for pixel: smoothing would only make the CPU
            // renderer filter every pixel of a picture it can copy.
            smooth: false
            source: "image://arc/" + ring.box_scale * ring.device_scale + "/" + ring.start_angle + "/" + arc.end_angle
                    + "/" + ring.arc_shape + "/" + String(arc.stroke).substring(1)
        }
    }

    Arc {
        objectName: "ringTrack"
        stroke: "#1EFFFFFF"
        end_angle: HudRules.ring_track_end(ring.start_angle, ring.sweep)
    }
    Loader {
        objectName: "ringArc"
        active: HudRules.ring_value_shown(ring.value)
        sourceComponent: Arc {
            objectName: "ringValueArc"
            stroke: ring.color
            end_angle: HudRules.ring_value_end(ring.start_angle, ring.sweep, ring.value)
            // A value seldom comes back: its picture is not kept by the view.
            cache: false
        }
    }
}
