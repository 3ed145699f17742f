import QtQuick
import Morkalin.Ui

// One milestone on the road to Prime: a round glyph, title, subtitle and a
// thin bar, tinted green when reached, red when failed and amber while open.
Rectangle {
    id: card
    objectName: "PrimeRoadCard"
    // The milestone shown: icon, state, detail (the subtitle), title and
    // progress.
    property var row: ({ icon: "", state: "", detail: "", title: "", progress: 0 })

    readonly property bool done: row.state === "done"
    readonly property bool bad: !done && row.state === "bad"
    // The height the content asks for: the disc beside the texts, padded.
    readonly property real need: Math.max(36, texts.implicitHeight) + 24

    radius: 10
    border.width: 1
    color: done ? "#143DDC84" : bad ? "#1FE5484D" : "#CC1A1228"
    border.color: done ? "#663DDC84" : bad ? "#8CE5484D" : "#22B48CFF"

    Rectangle {
        objectName: "primeRoadDisc"
        x: 12
        y: 12
        width: 36
        height: 36
        radius: 18
        color: card.done ? "#333DDC84" : card.bad ? "#E5E5484D" : "#29F2A93B"
        Text {
            objectName: "primeRoadIcon"
            x: (36 - width) / 2
            y: (36 - height) / 2
            text: card.row.icon
            textFormat: Text.PlainText
            color: card.done ? "#3DDC84" : card.bad ? "#FFFFFF" : "#F2A93B"
            font.pixelSize: 16
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Column {
        id: texts
        objectName: "primeRoadTexts"
        x: 60
        width: Math.max(0, card.width - 72)
        y: 12 + (card.height - 24 - height) / 2
        spacing: 2
        Text {
            objectName: "primeRoadTitle"
            width: parent.width
            text: card.row.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: "#F5F1FB"
            font.pixelSize: 14
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "primeRoadSubtitle"
            width: parent.width
            text: card.row.detail
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: "#BCB1CF"
            font.pixelSize: 13
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ProgressBar {
            objectName: "primeRoadBar"
            width: parent.width
            height: 4
            value: card.row.progress
            fill_color: card.bad ? "#E5484D" : "#F2A93B"
        }
    }
}
