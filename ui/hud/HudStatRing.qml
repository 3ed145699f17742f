import QtQuick
import QtQuick.Shapes
import Morkalin.Bridge

// A ring gauge: a faint track from `start_angle` over `sweep` degrees (0 to
// the right, clockwise) and, above half a percent, an arc in `color` over
// the filled fraction. `thickness` is the stroke in hundredths of the width;
// the 100 × 100 drawing box is fitted into the box less the stroke, so the
// stroke stays inside. The host gives a square box.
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

    component Arc: Shape {
        id: arc
        property string path
        property color stroke
        x: ring.stroke_px / 2
        y: ring.stroke_px / 2
        width: 100
        height: 100
        transformOrigin: Item.TopLeft
        scale: ring.box_scale
        // The new arc is made at once: one made while its frame is being
        // prepared asks for a second, empty frame.
        onPathChanged: {
            svg.path = path
            ensurePolished()
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: arc.stroke
            strokeWidth: ring.stroke_px / ring.box_scale
            capStyle: ShapePath.FlatCap
            PathSvg {
                id: svg
                path: arc.path
            }
        }
    }

    Arc {
        objectName: "ringTrack"
        stroke: "#1EFFFFFF"
        path: HudRules.ring_track_path(ring.start_angle, ring.sweep, ring.thickness)
    }
    Loader {
        objectName: "ringArc"
        active: HudRules.ring_value_shown(ring.value)
        sourceComponent: Arc {
            objectName: "ringValueArc"
            stroke: ring.color
            path: HudRules.ring_value_path(ring.start_angle, ring.sweep, ring.thickness, ring.value)
        }
    }
}
