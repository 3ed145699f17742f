import QtQuick
import Morkalin.Ui

// The card of every page: a dark violet panel with a soft shadow, a thin
// lavender border and a faint highlight along its top; the content is cut to
// the card's box (it keeps clear of the rounded corners). A card with its own look sets `background` (solid) and
// `border_color`.
Item {
    id: frame
    property color background: "transparent" // transparent: the standard gradient
    property color border_color: "#2EB48CFF"
    default property alias content: clip_area.data

    BoxShadow {
        anchors.fill: parent
        blur: 22
        radius: 16
        color: "#80000000"
    }
    Rectangle {
        objectName: "solidPanel"
        anchors.fill: parent
        radius: 16
        color: frame.background
        visible: frame.background.a > 0
    }
    AngledGradient {
        objectName: "panel"
        anchors.fill: parent
        visible: frame.background.a === 0
        radius: 16
        angle: 160
        stops: [
            GradientStop { position: 0.0; color: "#CC22173A" },
            GradientStop { position: 1.0; color: "#D9140E22" }
        ]
    }
    Rectangle {
        objectName: "border"
        anchors.fill: parent
        radius: 16
        color: "transparent"
        border.width: 1
        border.color: frame.border_color
    }
    Item {
        id: clip_area
        objectName: "clipArea"
        anchors.fill: parent
        clip: true
        Rectangle {
            objectName: "topHighlight"
            x: 14
            width: Math.max(0, frame.width - 28)
            height: 1
            visible: frame.width > 28
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "#00C18CFF" }
                GradientStop { position: 0.5; color: "#55C18CFF" }
                GradientStop { position: 1.0; color: "#00C18CFF" }
            }
        }
    }
}
