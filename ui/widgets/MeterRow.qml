import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One labelled meter line, 24 px high: the label in a 96 px cell, the bar in
// what the texts leave, and the percentage right-aligned in 44 px. A missing
// value (negative or not a number) reads "–" over an empty bar; `alert` turns
// the bar and both texts red.
Item {
    id: row
    objectName: "MeterRow"
    property string label
    property real value: 0
    property color bar_color: "transparent"
    property bool alert: false
    readonly property color text_color: alert ? "#FF5A64" : "#F5F1FB"

    implicitWidth: 160
    implicitHeight: 24
    height: 24

    EmojiText {
        objectName: "meterLabel"
        width: 96
        height: 24
        text: row.label
        verticalAlignment: Text.AlignVCenter
        color: row.text_color
        font.pixelSize: 13
    }
    ProgressBar {
        objectName: "meterBar"
        x: 106
        y: (24 - height) / 2
        width: Math.max(0, row.width - 160)
        value: DinoRules.meter_fraction(row.value)
        fill_color: row.alert ? "#E5484D" : row.bar_color
    }
    Text {
        objectName: "meterValue"
        x: row.width - 44
        width: 44
        height: 24
        text: DinoRules.percent_text(row.value)
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        color: row.text_color
        font.pixelSize: 13
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
