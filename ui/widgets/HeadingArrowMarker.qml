import QtQuick
import QtQuick.Shapes
import Morkalin.Items
import Morkalin.Bridge

// The arrow that marks a player's position and heading on the maps and HUDs,
// over a soft round glow. The shown heading follows `heading` over 350 ms,
// turning the way the numbers go (350 to 10 turns back 340 degrees).
// The turn is drawn 30 times a second, not on every frame the display could
// show: each step redraws the map or the HUD the arrow sits on, and where
// nothing waits for the display's refresh a frame-driven turn redraws them
// as fast as they can be drawn. A turn that moves the tip by less than a
// pixel is shown at once.
Item {
    id: marker
    property real heading: 0
    property real size: 24
    property color fill: "transparent" // transparent: the violet gradient
    property real shown_heading: 0
    property bool ready: false
    Component.onCompleted: {
        shown_heading = heading
        ready = true
    }
    onHeadingChanged: {
        if (!ready)
            return
        if (!UiRules.heading_turn_visible(shown_heading, heading, Math.min(width, height))) {
            turn.stop()
            show(heading)
            return
        }
        turn.from = shown_heading
        turn.started = Date.now()
        turn.restart()
    }
    // Shows the arrow at `h` and makes its shape at once: a shape made while
    // its frame is being prepared asks for a second, empty frame.
    function show(h) {
        shown_heading = h
        arrow.ensurePolished()
    }
    // Not a Timer: its start would ask every window for a frame.
    PlainTimer {
        id: turn
        property real from: 0
        property double started: 0
        interval: 33
        repeat: true
        onTriggered: {
            const elapsed = Date.now() - started
            marker.show(UiRules.heading_turn(from, marker.heading, elapsed))
            if (elapsed >= 350)
                stop()
        }
    }
    readonly property string path: UiRules.heading_arrow_path(shown_heading)
    readonly property real stroke_width: Math.max(width / 14, 1)

    implicitWidth: size
    implicitHeight: size

    VectorShape {
        objectName: "glow"
        readonly property real d: 1.71 * marker.width
        x: (marker.width - d) / 2
        y: (marker.height - d) / 2
        width: d
        height: d
        // Transparent from 0.72 on, so the square's corners draw nothing.
        ShapePath {
            strokeColor: "transparent"
            strokeWidth: 0
            fillGradient: RadialGradient {
                centerX: marker.width * 0.855
                centerY: centerX
                centerRadius: centerX
                focalX: centerX
                focalY: centerX
                GradientStop { position: 0.0; color: "#A0B46BFF" }
                GradientStop { position: 0.45; color: "#40B46BFF" }
                GradientStop { position: 0.72; color: "#00B46BFF" }
            }
            PathSvg { path: UiRules.rounded_box_path(1.71 * marker.width, 1.71 * marker.width, 0) }
        }
    }
    VectorShape {
        id: arrow
        objectName: "arrow"
        // The path in a 100 x 100 view box, scaled to the marker; the
        // stroke keeps its max(w / 14, 1) px.
        width: Math.min(marker.width, marker.height)
        height: width
        ShapePath {
            // An opaque colour under the gradient: a clear fill colour
            // drops the fill altogether.
            fillColor: marker.fill.a > 0 ? marker.fill : "#9B4DFF"
            fillGradient: marker.fill.a > 0 ? null : violet
            strokeColor: "#E0FFFFFF"
            strokeWidth: marker.stroke_width
            joinStyle: ShapePath.RoundJoin
            scale: Qt.size(arrow.width / 100, arrow.height / 100)
            PathSvg { path: marker.path }
        }
        LinearGradient {
            id: violet
            x1: 0; y1: 0; x2: 0; y2: arrow.height
            GradientStop { position: 0.0; color: "#E4C6FF" }
            GradientStop { position: 0.55; color: "#9B4DFF" }
            GradientStop { position: 1.0; color: "#6A1FD6" }
        }
    }
}
