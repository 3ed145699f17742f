import QtQuick
import QtQuick.Shapes
import Morkalin.Items

// A circular radial glow centred in this item, painted over a rounded
// rectangle given in the item's own coordinates (which may reach past the
// item, so a host can cut the glow to its own rounded shape without a
// layer). Stops are fractions of the radius, half the item's shorter side.
Item {
    id: glow
    property rect shape: Qt.rect(0, 0, width, height)
    property real shape_radius: 0
    property color inner
    property color middle
    property real middle_at: 0.4
    property color outer
    property real outer_at: 0.75

    readonly property real r: Math.min(shape.width / 2, shape.height / 2, shape_radius)

    VectorShape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: glow.width / 2
                centerY: glow.height / 2
                focalX: centerX
                focalY: centerY
                centerRadius: Math.max(0.001, Math.min(glow.width, glow.height) / 2)
                GradientStop { position: 0; color: glow.inner }
                GradientStop { position: glow.middle_at; color: glow.middle }
                GradientStop { position: glow.outer_at; color: glow.outer }
                GradientStop { position: 1; color: glow.outer }
            }
            PathSvg {
                path: {
                    const x0 = glow.shape.x, y0 = glow.shape.y;
                    const x1 = x0 + glow.shape.width, y1 = y0 + glow.shape.height, r = glow.r;
                    return "M " + (x0 + r) + " " + y0 + " L " + (x1 - r) + " " + y0
                        + " A " + r + " " + r + " 0 0 1 " + x1 + " " + (y0 + r)
                        + " L " + x1 + " " + (y1 - r)
                        + " A " + r + " " + r + " 0 0 1 " + (x1 - r) + " " + y1
                        + " L " + (x0 + r) + " " + y1
                        + " A " + r + " " + r + " 0 0 1 " + x0 + " " + (y1 - r)
                        + " L " + x0 + " " + (y0 + r)
                        + " A " + r + " " + r + " 0 0 1 " + (x0 + r) + " " + y0 + " Z";
                }
            }
        }
    }
}
