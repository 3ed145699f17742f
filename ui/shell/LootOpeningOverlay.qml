import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The loot-box opening over the dimmed window: every click on it is taken,
// only the acknowledge button acts. The card's accent follows the prize;
// the capsule pulses while the box spins. The reel's animated sub-trees
// drop into `lootReel` with the shop's opening panel.
Rectangle {
    id: panel
    anchors.fill: parent
    color: "#C9000000"

    readonly property bool spinning: AppBridge.lootbox_spinning
    readonly property color accent: UiRules.loot_accent(spinning, AppBridge.lootbox_best_size)
    readonly property real card_width: Math.min(width - 40, 620)
    readonly property real content_width: card_width - 48
    readonly property int capsule: UiRules.loot_capsule_size(spinning, AppBridge.lootbox_phase)

    MouseArea {
        objectName: "lootClickBlocker"
        anchors.fill: parent
    }
    BoxShadow {
        anchors.fill: card
        blur: 32
        radius: 22
        color: Colors.with_alpha(panel.accent, 0.28)
    }
    Rectangle {
        id: card
        objectName: "lootCard"
        x: (panel.width - width) / 2
        y: (panel.height - 510) / 2
        width: panel.card_width
        height: 510
        radius: 22
        color: "#101719"
        border.width: 2
        border.color: panel.accent
        clip: true // contents past 510 are cut, nothing scrolls

        Column {
            x: 24
            y: 24
            width: panel.content_width
            spacing: 12
            Text {
                objectName: "lootTitle"
                width: parent.width
                text: UiRules.loot_opening_title(panel.spinning, AppBridge.lootbox_best_size)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: panel.accent
                font.pixelSize: 24
                font.weight: 800
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                objectName: "lootReelArea"
                width: parent.width
                height: 240
                Item {
                    objectName: "lootReel"
                    anchors.fill: parent
                    clip: true
                    Rectangle {
                        objectName: "lootCapsule"
                        x: (panel.content_width - width) / 2
                        y: (240 - height) / 2
                        width: panel.capsule
                        height: panel.capsule
                        radius: width / 2
                        color: Colors.with_alpha(panel.accent, 0.07)
                        border.width: 2
                        border.color: Colors.with_alpha(panel.accent, 0.26)
                    }
                }
            }
            Text {
                objectName: "lootStatus"
                width: parent.width
                text: AppBridge.loot_title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: "#F5F1FB"
                font.pixelSize: 18
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "lootDetail"
                width: parent.width
                text: AppBridge.loot_detail
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: "#BCB1CF"
                font.pixelSize: 13
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Loader {
                objectName: "lootAck"
                active: !panel.spinning
                visible: active
                width: parent.width
                height: active ? 36 : 0
                sourceComponent: ActionButton {
                    width: Math.max(panel.content_width, label_width + 30)
                    kind: "gold"
                    text: "รับทราบ"
                    onClicked: AppBridge.lootbox_ack_opening()
                }
            }
        }
    }
}
