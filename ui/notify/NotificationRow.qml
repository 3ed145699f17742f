import QtQuick
import Morkalin.Bridge

// One recent notification: its time in a small pill, the message beside it,
// wrapped onto as many lines as it needs.
Rectangle {
    id: row
    objectName: "NotificationRow"
    property string time
    property string message

    height: Math.max(22, message_text.implicitHeight) + 20
    radius: 10
    color: "#08FFFFFF"
    border.width: 1
    border.color: "#12FFFFFF"

    Rectangle {
        objectName: "timePill"
        x: 10
        y: 10
        width: 50
        height: 22
        radius: 11
        color: "#10FFFFFF"
        Text {
            objectName: "timeText"
            x: (50 - width) / 2
            y: (22 - height) / 2
            text: row.time
            textFormat: Text.PlainText
            color: "#BCB1CF"
            font.pointSize: UiRules.pt(11.5)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Text {
        id: message_text
        objectName: "messageText"
        x: 70
        y: 10
        width: Math.max(0, row.width - 80)
        height: row.height - 20
        text: row.message
        textFormat: Text.PlainText
        // The whole message, however many lines: it is bounded where it is read.
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        color: "#F5F1FB"
        font.pixelSize: 13
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
