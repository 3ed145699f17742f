import QtQuick
import Morkalin.Bridge

// One stat of the hex HUD as a small hexagon tinted in the stat's colour
// (red while low), its icon over its percentage. The tile places itself in
// the two-line honeycomb from its row's `index`, the row count `count` and
// the `pitch` between neighbours; `unit` is the look's 1.4 × scale.
Item {
    id: tile
    property var record: ({})
    required property int index
    property int count: 0
    property real unit: 1.05
    property real pitch: 0

    readonly property bool low: !!record.warn
    readonly property real value: record.value === undefined ? -1 : record.value
    readonly property color tint: record.color || "transparent"
    readonly property point cell: HudRules.honeycomb_cell(index, count)
    readonly property real tile_h: Math.fround(unit * 44 * 1.1547)

    x: cell.x * pitch
    y: cell.y * tile_h * 0.75
    width: Math.fround(unit * 44)
    height: tile_h

    HudHexShape {
        objectName: "tileHexagon"
        anchors.fill: parent
        fill_color: tile.low ? "#55E5393E" : Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.16)
        stroke_color: tile.low ? "#FF6B70" : Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.9)
        stroke_width: 1.4
    }
    // The icon and the percentage, one group in the middle of the height.
    Text {
        id: icon
        objectName: "tileIcon"
        y: (tile.height - icon.implicitHeight - percent.implicitHeight) / 2
        width: tile.width
        height: implicitHeight
        text: tile.record.icon || ""
        textFormat: Text.PlainText
        color: "#F3F5F2"
        font.pointSize: UiRules.pt(Math.fround(tile.unit * 11))
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    HudLabel {
        id: percent
        objectName: "tilePercent"
        y: icon.y + icon.height
        width: tile.width
        height: implicitHeight
        text: HudRules.percent_text(tile.value, true)
        px: Math.fround(tile.unit * 10.5)
        font.weight: 700
        color: tile.low ? "#FFB0B3" : "#FFFFFF"
        horizontalAlignment: Text.AlignHCenter
    }
}
