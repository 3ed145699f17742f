import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One kind of bagged corpse: its picture, name and count, size and the call
// to spawn it. A padding slot is invisible; a kind without a count to spend
// shows its name only and does not react.
Item {
    id: card
    property string corpse_id
    property string name
    property string size
    property int count
    readonly property bool active: UiRules.corpse_card_active(corpse_id, count)
    readonly property real stack_height: 96 + name_line.height + size_line.height + hint_line.height

    height: 192
    opacity: corpse_id !== "" ? 1 : 0

    Rectangle {
        objectName: "corpseCardBox"
        anchors.fill: parent
        color: touch.containsMouse ? "#0FFFFFFF" : "#CC241938"
        radius: 10
        border.width: 1
        border.color: UiRules.corpse_border_colour(card.size)
    }
    Column {
        objectName: "corpseCardStack"
        x: 6
        y: 6 + (180 - card.stack_height) / 2
        width: Math.max(0, card.width - 12)
        CarcassImage {
            objectName: "corpsePicture"
            width: parent.width
            height: 96
            key: card.corpse_id
        }
        Text {
            id: name_line
            objectName: "corpseName"
            width: parent.width
            text: UiRules.corpse_name_line(card.name, card.count)
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: 600
            color: "#F5F1FB"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: size_line
            objectName: "corpseSize"
            width: parent.width
            text: UiRules.corpse_size_line(card.size)
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: "#BCB1CF"
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        EmojiText {
            id: hint_line
            objectName: "corpseHint"
            width: parent.width
            text: "✨ กดเพื่อเสก"
            font.pixelSize: 11
            color: "#F2A93B"
            horizontalAlignment: Text.AlignHCenter
        }
    }
    MouseArea {
        id: touch
        objectName: "corpseTouch"
        anchors.fill: parent
        enabled: card.active && !AppBridge.shop_reloading
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: AppBridge.bag_spawn_corpse(card.corpse_id)
    }
}
