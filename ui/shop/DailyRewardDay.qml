import QtQuick
import Morkalin.Bridge

// One day of the daily reward cycle: its label and its coins, gold once
// claimed, with a thick gold border on the day today's claim would take.
Item {
    id: day
    property string label
    property string coins
    property bool claimed: false
    property bool today: false
    // The wider of the two lines: the strip shares its spare width from here.
    readonly property real natural_width: Math.max(label_text.implicitWidth, reward.implicitWidth)
    height: 56

    Rectangle {
        objectName: "dayBody"
        anchors.fill: parent
        radius: 9
        color: day.claimed ? "#29F2A93B" : "#CC241938"
        border.width: day.today ? 2 : 1
        border.color: day.today ? "#F2A93B" : "#22B48CFF"
    }
    Text {
        id: label_text
        objectName: "dayLabel"
        y: (56 - height - reward.height) / 2
        width: day.width
        text: day.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        color: "#BCB1CF"
        font.pixelSize: 11
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        id: reward
        objectName: "dayReward"
        y: label_text.y + label_text.height
        width: day.width
        text: UiRules.daily_reward_text(day.claimed, day.coins)
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        color: day.claimed ? "#F2A93B" : "#F5F1FB"
        font.pixelSize: 13
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
