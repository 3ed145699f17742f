import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The season card of the pass page: title, time left and membership pill;
// the level with its XP bar; how XP is earned; the claim-all button and the
// last pass message.
CardFrame {
    id: card
    objectName: "KemrapassProgressCard"
    required property var host
    readonly property color claim_color: PassRules.claim_color(claim.pressed, claim.hovered, host.claim_enabled)
    readonly property real inner: Math.max(0, width - 36)
    implicitHeight: rows.height + 36
    height: implicitHeight

    Column {
        id: rows
        x: 18
        y: 18
        width: card.inner
        spacing: 10

        Item {
            id: status_row
            objectName: "passStatusRow"
            width: parent.width
            height: Math.max(title_block.height, 24)
            Column {
                id: title_block
                width: Math.max(0, status_row.width - (badge.item ? (badge.item as Item).width + 10 : 0))
                Text {
                    objectName: "passSeasonTitle"
                    width: parent.width
                    text: "KEMRAPASS · ซีซัน " + AppBridge.pass_season
                    textFormat: Text.PlainText
                    font.pixelSize: 20
                    font.weight: 800
                    color: "#F5F1FB"
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                MutedText {
                    objectName: "passTimeLeft"
                    width: parent.width
                    text: AppBridge.pass_ends_text
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            // Exactly one of the three pills, after the title block.
            Loader {
                id: badge
                objectName: "passBadgeSlot"
                x: status_row.width - width
                y: (status_row.height - 24) / 2
                sourceComponent: !AppBridge.pass_loaded ? waiting
                               : AppBridge.pass_tier_name !== "" ? bonus : free_only
                Component { id: waiting; KemrapassWaitingNote {} }
                Component { id: bonus; KemrapassSlotBonusBadge {} }
                Component { id: free_only; KemrapassFreeOnlyNote {} }
            }
        }
        Item {
            id: level_row
            objectName: "passLevelRow"
            width: parent.width
            height: Math.max(level_label.implicitHeight, xp_text.implicitHeight, 10)
            Text {
                id: level_label
                objectName: "passLevelLabel"
                height: level_row.height
                text: "เลเวลซีซัน " + AppBridge.pass_level + " / " + AppBridge.pass_max_level
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: 700
                color: "#F2A93B"
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                id: bar_holder
                objectName: "passXpHolder"
                x: level_label.implicitWidth + 12
                width: Math.max(0, level_row.width - level_label.implicitWidth - xp_text.implicitWidth - 24)
                height: level_row.height
                ProgressBar {
                    objectName: "passXpBar"
                    width: bar_holder.width
                    height: 10
                    y: Math.max(bar_holder.height - 10, 0) / 2
                    fill_color: "#F2A93B"
                    value: PassRules.xp_fraction(AppBridge.pass_xp, AppBridge.pass_xp_per_level)
                }
            }
            Text {
                id: xp_text
                objectName: "passXpText"
                x: level_row.width - implicitWidth
                height: level_row.height
                text: PassRules.xp_text(AppBridge.pass_level, AppBridge.pass_max_level, AppBridge.pass_xp,
                                        AppBridge.pass_xp_per_level)
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: "#BCB1CF"
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        MutedText {
            objectName: "passXpRules"
            width: parent.width
            text: "ได้ 1 XP ทุกนาทีที่อยู่ในเกมพร้อมไดโน · 60 XP = 1 เลเวล (ราว 1 ชั่วโมง) · รางวัลเป็นซากเข้ากระเป๋า"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            id: claim_row
            objectName: "passClaimRow"
            width: parent.width
            height: Math.max(36, error_line.item ? (error_line.item as Item).implicitHeight : 0)
            ActionButton {
                id: claim
                objectName: "passClaimButton"
                width: label_width + 30
                kind: "gold"
                text: card.host.claim_label
                enabled: card.host.claim_enabled
                onClicked: card.host.claim_all()
            }
            Loader {
                id: error_line
                objectName: "passErrorSlot"
                x: claim.width + 10
                width: item ? (item as Item).implicitWidth : 0
                height: claim_row.height
                active: AppBridge.pass_status !== ""
                sourceComponent: KemrapassErrorLine {}
            }
        }
    }
}
