import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The minimal look's stat line: one 27 u ring per stat row, 5 u apart from
// the left, filled clockwise from the top in the stat's colour (red when it
// needs attention) with its whole percentage in the middle ("–" for a stat
// not sent). `unit` is 1.4 × the HUD scale.
Item {
    id: line
    required property var hud
    property real unit: 1.05
    readonly property real side: Math.fround(unit * 27)

    implicitHeight: side

    Repeater {
        model: line.hud.stat_rows
        Item {
            id: entry
            required property int index
            required property var model
            objectName: "statRing" + index
            x: Math.fround(index * line.unit * 32)
            width: line.side
            height: line.side

            HudStatRing {
                objectName: "ring"
                width: line.side
                height: line.side
                start_angle: -90
                sweep: 360
                thickness: 11
                color: entry.model.warn ? "#FF5A5F" : entry.model.color
                value: entry.model.value
            }
            HudLabel {
                objectName: "figure"
                text: HudRules.stat_number_text(entry.model.value)
                px: Math.fround(line.unit * 8.5)
                font.weight: 700
                color: entry.model.warn ? "#FF9A9D" : "#FFFFFF"
                x: (line.side - width) * 0.5
                y: (line.side - height) * 0.5
            }
        }
    }
}
