import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The season card of the pass page: title, time left and membership pill;
// the level with its XP bar; how XP is earned; the claim-all button.
CardFrame {
    id: card
    objectName: "KemrapassProgressCard"
    required property Item host
    readonly property bool claim_pressed: touch.pressed
    readonly property bool claim_hovered: touch.containsMouse
    readonly property real inner: Math.max(0, width - 36)
    implicitHeight: rows.implicitHeight + 36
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
            readonly property real badge_width: badge.item ? badge.item.implicitWidth : 0
            height: Math.max(title_block.height, 24)
            Column {
                id: title_block
                width: Math.max(0, status_row.width - (badge.active ? status_row.badge_width + 10 : 0))
                y: (status_row.height - height) / 2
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
            Loader {
                id: badge
                objectName: "passBadgeSlot"
                x: status_row.width - status_row.badge_width
                y: (status_row.height - 24) / 2
                active: true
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
            height: Math.max(level_label.implicitHeight, xp_text.implicitHeight)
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
            ProgressBar {
                objectName: "passXpBar"
                x: level_label.implicitWidth + 12
                width: Math.max(0, level_row.width - level_label.implicitWidth - xp_text.implicitWidth - 24)
                height: 10
                y: Math.max(level_row.height - 10, 0) / 2
                fill_color: "#F2A93B"
                value: AppBridge.pass_xp_per_level >= 1 ? AppBridge.pass_xp / AppBridge.pass_xp_per_level : 0
            }
            Text {
                id: xp_text
                objectName: "passXpText"
                x: level_row.width - implicitWidth
                height: level_row.height
                text: UiRules.pass_xp_text(AppBridge.pass_level, AppBridge.pass_max_level, AppBridge.pass_xp,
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
            height: 36
            Item {
                id: claim
                objectName: "passClaimButton"
                width: claim_text.implicitWidth + 30
                height: 36
                opacity: card.host.claim_enabled ? 1 : 0.45
                BoxShadow {
                    anchors.fill: parent
                    radius: 10
                    color: "#73F2A93B"
                    blur: touch.containsMouse && card.host.claim_enabled ? 10 : 0
                }
                Rectangle {
                    id: face
                    objectName: "passClaimFace"
                    anchors.fill: parent
                    radius: 10
                    property color shown: card.host.claim_color
                    Behavior on shown { ColorAnimation { duration: 120; easing.type: Easing.Linear } }
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: Colors.brighter(face.shown, 0.1) }
                        GradientStop { position: 0.55; color: face.shown }
                        GradientStop { position: 1.0; color: Colors.darker(face.shown, 0.08) }
                    }
                    readonly property string accessible_actions: "press"
                    Accessible.role: Accessible.Button
                    Accessible.name: card.host.claim_label
                    Accessible.onPressAction: if (card.host.claim_enabled) card.host.claim_all()
                    Text {
                        id: claim_text
                        objectName: "passClaimLabel"
                        x: (claim.width - width) / 2
                        y: (36 - height) / 2
                        text: card.host.claim_label
                        textFormat: Text.PlainText
                        font.pointSize: UiRules.pt(13.5)
                        font.weight: 600
                        color: "#1A1206"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    MouseArea {
                        id: touch
                        anchors.fill: parent
                        enabled: card.host.claim_enabled
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: card.host.claim_all()
                    }
                }
            }
            Loader {
                objectName: "passErrorSlot"
                x: claim.width + 10
                width: Math.max(0, claim_row.width - x)
                height: 36
                active: AppBridge.pass_status !== ""
                sourceComponent: KemrapassErrorLine {}
            }
        }
    }
}
