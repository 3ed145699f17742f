import QtQuick

// The breathing colour halo behind the top tier's artwork. It places itself
// in its card by the card's width and follows the motion phase (5° steps)
// without animation of its own.
Item {
    id: fade
    property real card_width: 0
    property int phase: 0

    objectName: "tierHalo"
    x: card_width * 0.38
    y: 70
    width: card_width * 0.6
    height: 190
    opacity: 0.48 + 0.12 * Math.sin(phase * 5 * Math.PI / 180)

    KemrapassGlow {
        objectName: "halo"
        x: 0
        y: 0
        width: fade.width
        height: fade.height
        inner: "#3DE2D3F9"
        middle: "#1EB5E4DC"
        middle_at: 0.4
        outer: "#009C71BB"
        outer_at: 0.74
    }
}
