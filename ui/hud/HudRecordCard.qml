import QtQuick
import Morkalin.Ui
import Morkalin.Bridge

// One stat on a single line: its icon, a bar in the stat's colour over the
// free width and the percentage at the right end; a low stat turns the bar
// and the percentage red. `record` is a stat row; every size is a multiple
// of `unit`. The host gives the width and takes the natural height.
Item {
    id: line
    property var record: ({})
    property real unit: 1

    readonly property bool low: !!record.warn
    readonly property real value: record.value === undefined ? -1 : record.value
    readonly property real gap: 6 * unit

    implicitHeight: Math.max(icon.implicitHeight, 6 * unit, percent.implicitHeight)
    implicitWidth: 16 * unit + 34 * unit + 2 * gap

    Text {
        id: icon
        objectName: "recordIcon"
        width: 16 * line.unit
        height: line.height
        text: line.record.icon || ""
        textFormat: Text.PlainText
        // A glyph the font draws in one colour takes the line's light grey,
        // never the toolkit's black.
        color: "#F3F5F2"
        font.pointSize: UiRules.pt(10.5 * line.unit)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    HudStatBar {
        objectName: "recordBar"
        x: icon.width + line.gap
        y: (line.height - height) / 2
        width: Math.max(0, line.width - icon.width - percent.width - 2 * line.gap)
        height: 6 * line.unit
        unit: line.unit
        value: line.value
        bar_color: line.record.color || "transparent"
        alert: line.low
    }
    HudLabel {
        id: percent
        objectName: "recordPercent"
        x: line.width - width
        width: 34 * line.unit
        height: line.height
        text: HudRules.percent_text(line.value, true)
        px: 10.5 * line.unit
        font.weight: 600
        color: line.low ? "#FF8A8E" : "#F3F5F2"
        horizontalAlignment: Text.AlignRight
    }
}
