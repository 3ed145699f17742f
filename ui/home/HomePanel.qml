import QtQuick
import QtQuick.Shapes
import Morkalin.Items

// The look of the home page's panels: a dark rose gradient under a thin pink
// border. The content is cut to the rectangle inside the border; pictures
// round their own corners (HomeRoundedPicture), so no panel needs an
// offscreen pass.
Item {
    id: panel
    property real radius: 16
    property real border_width: 1
    property color border_color: "#33FF8CB4"
    property real angle: 160
    property color top_color: "#E633151F"
    property color bottom_color: "#E61E0C12"
    // The corner radius of the area inside the border.
    readonly property real inner_radius: Math.max(0, radius - border_width)
    default property alias content: clip_area.data

    // The gradient line at a CSS angle through the centre, its ends on the
    // far corners' perpendiculars.
    readonly property real rad: angle * Math.PI / 180
    readonly property real line: Math.abs(width * Math.sin(rad)) + Math.abs(height * Math.cos(rad))
    readonly property real dx: Math.sin(rad) * line / 2
    readonly property real dy: -Math.cos(rad) * line / 2

    VectorShape {
        anchors.fill: parent
        ShapePath {
            strokeColor: panel.border_color
            strokeWidth: panel.border_width
            fillGradient: LinearGradient {
                x1: panel.width / 2 - panel.dx
                y1: panel.height / 2 - panel.dy
                x2: panel.width / 2 + panel.dx
                y2: panel.height / 2 + panel.dy
                GradientStop { position: 0.0; color: panel.top_color }
                GradientStop { position: 1.0; color: panel.bottom_color }
            }
            PathSvg {
                // The outline runs along the middle of the border.
                readonly property real h: panel.border_width / 2
                readonly property real r: Math.max(0, panel.radius - h)
                readonly property real w: panel.width - h
                readonly property real b: panel.height - h
                path: "M " + (h + r) + " " + h + " L " + (w - r) + " " + h
                      + " A " + r + " " + r + " 0 0 1 " + w + " " + (h + r)
                      + " L " + w + " " + (b - r)
                      + " A " + r + " " + r + " 0 0 1 " + (w - r) + " " + b
                      + " L " + (h + r) + " " + b
                      + " A " + r + " " + r + " 0 0 1 " + h + " " + (b - r)
                      + " L " + h + " " + (h + r)
                      + " A " + r + " " + r + " 0 0 1 " + (h + r) + " " + h + " Z"
            }
        }
    }
    Item {
        id: clip_area
        objectName: "panelClip"
        x: panel.border_width
        y: panel.border_width
        width: Math.max(0, panel.width - 2 * panel.border_width)
        height: Math.max(0, panel.height - 2 * panel.border_width)
        clip: true
    }
}
