import QtQuick
import Qt5Compat.GraphicalEffects
import Morkalin.Ui

// The look of the home page's panels: a dark rose gradient under a thin pink
// border, the content cut to the rounded outline inside the border.
Item {
    id: panel
    property real radius: 16
    property real border_width: 1
    property color border_color: "#33FF8CB4"
    property real angle: 160
    property color top_color: "#E633151F"
    property color bottom_color: "#E61E0C12"
    // Pictures need the rounded cut; a panel of texts only clips straight.
    property bool round_clip: true
    default property alias content: clip_area.data

    AngledGradient {
        anchors.fill: parent
        radius: panel.radius
        angle: panel.angle
        gradient: Gradient {
            GradientStop { position: 0.0; color: panel.top_color }
            GradientStop { position: 1.0; color: panel.bottom_color }
        }
    }
    Item {
        id: clip_area
        objectName: "panelClip"
        x: panel.border_width
        y: panel.border_width
        width: Math.max(0, panel.width - 2 * panel.border_width)
        height: Math.max(0, panel.height - 2 * panel.border_width)
        clip: !panel.round_clip
        layer.enabled: panel.round_clip
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: clip_area.width
                height: clip_area.height
                radius: Math.max(0, panel.radius - panel.border_width)
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: panel.radius
        color: "transparent"
        border.width: panel.border_width
        border.color: panel.border_color
    }
}
