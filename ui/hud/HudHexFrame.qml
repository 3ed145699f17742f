import QtQuick

// The hex HUD map's frame: the block's hexagon drawn twice, a wide soft band
// and a thin outline over it, both in `accent`; the strokes keep their pixel
// widths at every scale.
Item {
    id: frame
    property color accent: "#7CECFF"

    HudHexShape {
        objectName: "frameBand"
        anchors.fill: parent
        stroke_color: Qt.rgba(frame.accent.r, frame.accent.g, frame.accent.b, 0.22)
        stroke_width: 7
    }
    HudHexShape {
        objectName: "frameOutline"
        anchors.fill: parent
        stroke_color: Qt.rgba(frame.accent.r, frame.accent.g, frame.accent.b, 0.9)
        stroke_width: 1.6
    }
}
