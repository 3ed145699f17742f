import QtQuick
import Morkalin.Ui

// One line of a paged list: time, detail and amount side by side. A slot
// without an entry is 0 px high and neither drawn nor hit.
Item {
    id: row
    property var entry: null
    readonly property bool shown: entry !== null
    height: shown ? 38 : 0
    visible: shown

    Text {
        objectName: "time"
        width: 116
        height: row.height
        verticalAlignment: Text.AlignVCenter
        text: row.shown ? (row.entry.time || "") : ""
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: "#8E83A3"
        font.pointSize: UiRules.pt(11.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "detail"
        x: 116 + 12
        width: Math.max(0, row.width - 116 - 150 - 24)
        height: row.height
        verticalAlignment: Text.AlignVCenter
        text: row.shown ? (row.entry.detail || "") : ""
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: "#F5F1FB"
        font.pointSize: UiRules.pt(12.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "amount"
        x: row.width - 150
        width: 150
        height: row.height
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: row.shown ? (row.entry.title || "") : ""
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: row.shown && row.entry.positive === true ? "#3DDC84" : "#F2A93B"
        font.pixelSize: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
