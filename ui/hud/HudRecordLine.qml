import QtQuick
import Morkalin.Ui
import Morkalin.Bridge

// One stat as a small rounded tile: icon and name, the percentage in large
// figures, and a thin bar in the stat's colour; a low stat turns it red.
// `record` is a stat row (icon, label, color, value, warn); every size is a
// multiple of `unit`. The host gives the box and reads the natural sizes.
Rectangle {
    id: tile
    property var record: ({})
    property real unit: 1

    readonly property bool low: !!record.warn
    readonly property real value: record.value === undefined ? -1 : record.value
    readonly property real inset: 6 * unit
    readonly property real inner_w: Math.max(0, width - 2 * inset)
    readonly property real content_h: nameLine.implicitHeight + figureLine.height + 3 * unit + 4 * unit
    // Five tiles leave too little room for "100%" at full size: the figures
    // get smaller (down to half, with room for the rounding of the glyphs)
    // rather than cut to "1…". The size is worked out from the widest figure
    // a stat can show, not the one on show, so tiles of one width show their
    // figures at one size whatever the digits.
    readonly property real figure_px: Math.max(10 * unit,
        Math.min(20 * unit, 20 * unit * 0.94 * inner_w / Math.max(widestFigure.advanceWidth, 1)))
    // Narrowest: the tile still shows "…" in both texts.
    readonly property real minimum_width: Math.max(nameDots.width, percentDots.width) + 2 * inset

    implicitWidth: Math.max(nameLine.implicitWidth, widestFigure.advanceWidth) + 2 * inset
    implicitHeight: content_h + 2 * inset

    radius: 9 * unit
    border.width: 1
    color: low ? "#3DE5393E" : "#10FFFFFF"
    border.color: low ? "#FF6B70" : "#1CFFFFFF"

    Item {
        x: tile.inset
        y: (tile.height - tile.content_h) / 2
        width: tile.inner_w
        height: tile.content_h
        HudLabel {
            id: nameLine
            objectName: "recordName"
            width: parent.width
            height: implicitHeight
            text: (tile.record.icon || "") + " " + (tile.record.label || "")
            px: 9.5 * tile.unit
            color: "#B6BDB9"
            horizontalAlignment: Text.AlignHCenter
        }
        HudLabel {
            id: percent
            objectName: "recordPercent"
            y: nameLine.height + 2 * tile.unit
            width: parent.width
            text: HudRules.percent_text(tile.value, true)
            height: figureLine.height // the full-size line, however small the figure
            px: tile.figure_px
            font.weight: 700
            color: tile.low ? "#FF9A9D" : "#FFFFFF"
            horizontalAlignment: Text.AlignHCenter
        }
        Rectangle {
            objectName: "recordTrack"
            y: percent.y + percent.height + 2 * tile.unit
            width: parent.width
            height: 3 * tile.unit
            radius: 1.5 * tile.unit
            color: "#1CFFFFFF"
            Rectangle {
                objectName: "recordFill"
                width: parent.width * Math.max(0, Math.min(1, tile.value))
                height: parent.height
                radius: parent.radius
                visible: width > 0
                color: tile.low ? "#FF5A5F" : (tile.record.color || "transparent")
            }
        }
    }
    TextMetrics { id: nameDots; text: "…"; font: nameLine.font }
    TextMetrics { id: percentDots; text: "…"; font: widestFigure.font }
    FontMetrics { id: figureLine; font: widestFigure.font }
    TextMetrics {
        id: widestFigure
        text: "100%"
        font.family: percent.font.family
        font.weight: 700
        font.pointSize: UiRules.pt(20 * tile.unit)
    }
}
