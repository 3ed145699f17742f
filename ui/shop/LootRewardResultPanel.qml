import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// What a reward claim has just put into the bag, over the dimmed window:
// the count, where it went, one chip per line and "เยี่ยม!". The dimmed
// area and the button close it; the card takes every other click.
Rectangle {
    id: panel
    color: "#B0000000"

    MouseArea {
        objectName: "rewardBackdrop"
        anchors.fill: parent
        onClicked: AppBridge.lootbox_close_result()
    }
    BoxShadow {
        anchors.fill: card
        blur: 30
        radius: 16
        color: "#59F2A93B"
    }
    Rectangle {
        id: card
        objectName: "rewardCard"
        x: (panel.width - width) / 2
        y: (panel.height - height) / 2
        width: 420
        height: column.implicitHeight
        radius: 16
        color: "#F215171A"
        border.width: 2
        border.color: "#F2A93B"

        MouseArea {
            objectName: "rewardCardTouch"
            anchors.fill: parent
        }
        Column {
            id: column
            x: 22
            width: 376
            topPadding: 22
            bottomPadding: 22
            spacing: 8
            Text {
                objectName: "rewardTitle"
                width: parent.width
                text: LootRules.reward_title(chips.count)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                color: "#FFC65C"
                font.pixelSize: 20
                font.weight: 800
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            MutedText {
                objectName: "rewardNote"
                width: parent.width
                text: "ทั้งหมดเข้ากระเป๋าซากแล้ว · เสกได้ตอนอยู่ในเกม"
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Repeater {
                id: chips
                model: AppBridge.pass_claim_rows
                LootRewardItem {
                    objectName: "rewardChip" + index
                    text: model.text
                    row: index
                }
            }
            ActionButton {
                objectName: "rewardClose"
                width: Math.max(376, label_width + 30)
                height: 36
                kind: "gold"
                text: "เยี่ยม!"
                onClicked: AppBridge.lootbox_close_result()
            }
        }
    }
}
