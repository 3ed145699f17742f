import QtQuick
import QtQuick.Controls.Basic
import QtQml.Models
import Morkalin.Bridge
import Morkalin.Ui

// What staff can do to the player chosen in the online list: the name and a
// muted detail line, warp and pull, heal and feed, the growth slider, a
// direct message, the Prime card, the coin adjustment, and kill and kick.
// Each row places its cells itself: buttons keep at least their label plus
// the insets, and the one cell of a row that grows takes what is left.
// Outcomes are told in the admin centre's status box, but for the coin
// adjustment's, which its own line under the coin row tells.
CardFrame {
    id: panel
    objectName: "AdminPlayerActions"

    readonly property real content_width: Math.max(0, width - 32)
    // A typed message or amount belongs to the player it was typed for: the
    // id of the row the online list draws chosen, read once a rewrite of the
    // rows has settled (a row updated in place passes through mixed states).
    property string player_id
    onPlayer_idChanged: {
        message_field.text = "";
        coin_field.text = "";
    }
    function follow_choice() {
        for (let i = 0; i < chosen_watch.count; ++i) {
            const row = chosen_watch.objectAt(i);
            if (row && row.selected) {
                player_id = row.steam_id;
                return;
            }
        }
    }
    Instantiator {
        id: chosen_watch
        model: AppBridge.admin_player_rows
        delegate: QtObject {
            required property string steam_id
            required property bool selected
            onSteam_idChanged: settle.restart()
            onSelectedChanged: settle.restart()
        }
        onObjectAdded: settle.restart()
    }
    PlainTimer {
        id: settle
        interval: 0
        onTriggered: panel.follow_choice()
    }

    readonly property real growth_row_height: Math.max(28, growth_label.implicitHeight, 20,
                                                       growth_value.implicitHeight)
    // The name and the detail line come from the service: they are elided
    // or wrapped within the width the buttons need, never widen it.
    readonly property real min_content_width: Math.max(
        warp.implicitWidth + 8 + pull.implicitWidth,
        heal.implicitWidth + 8 + feed.implicitWidth,
        growth_label.implicitWidth + 10 + 10 + 44 + 10 + growth_set.implicitWidth,
        160 + 8 + send.implicitWidth,
        prime.min_width,
        140 + 8 + 140 + 8 + coin_button.implicitWidth,
        kill.implicitWidth + 8 + kick.implicitWidth)

    implicitWidth: min_content_width + 32
    implicitHeight: column.height + 32

    Column {
        id: column
        objectName: "adminActionsColumn"
        x: 16
        y: 16
        width: panel.content_width
        spacing: 10

        Text {
            id: name
            objectName: "adminActionsName"
            width: column.width
            text: AppBridge.admin_player_name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "#F5F1FB"
            font.pixelSize: 18
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        // The health and stamina marks are colour emoji, drawn as pictures;
        // a detail too long for the column wraps as one text, inside words
        // where it must, onto at most two lines.
        EmojiText {
            objectName: "adminActionsDetail"
            width: column.width
            text: AppBridge.admin_player_detail
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: "#BCB1CF"
            font.pixelSize: 13
        }
        Item {
            objectName: "adminTeleportRow"
            readonly property var widths: UiRules.share_widths([warp.implicitWidth, pull.implicitWidth],
                [warp.implicitWidth, pull.implicitWidth], width, 8)
            width: column.width
            height: 36
            ActionButton {
                id: warp
                objectName: "adminWarpButton"
                width: parent.widths[0]
                text: "🚀 วาปไปหา"
                kind: "primary"
                onClicked: AppBridge.admin_player_action("tpto")
            }
            ActionButton {
                id: pull
                objectName: "adminPullButton"
                x: warp.width + 8
                width: parent.widths[1]
                text: "🧲 ดึงมาหาฉัน"
                onClicked: AppBridge.admin_player_action("tpme")
            }
        }
        Item {
            objectName: "adminCareRow"
            readonly property var widths: UiRules.share_widths([heal.implicitWidth, feed.implicitWidth],
                [heal.implicitWidth, feed.implicitWidth], width, 8)
            width: column.width
            height: 36
            ActionButton {
                id: heal
                objectName: "adminHealButton"
                width: parent.widths[0]
                text: "❤️ ฮีลเต็ม"
                onClicked: AppBridge.admin_player_action("heal")
            }
            ActionButton {
                id: feed
                objectName: "adminFeedButton"
                x: heal.width + 8
                width: parent.widths[1]
                text: "🍖 เติมอาหาร+น้ำ+สารอาหาร"
                onClicked: AppBridge.admin_player_action("feed")
            }
        }
        Item {
            objectName: "adminGrowthRow"
            width: column.width
            height: panel.growth_row_height
            EmojiText {
                id: growth_label
                objectName: "adminGrowthLabel"
                height: parent.height
                text: "📈 การโต"
                color: "#F5F1FB"
                font.pixelSize: 13
                verticalAlignment: Text.AlignVCenter
            }
            Slider {
                id: growth_slider
                objectName: "adminGrowthSlider"
                x: growth_label.width + 10
                width: Math.max(0, parent.width - growth_label.width - 44 - growth_set.width - 30)
                height: parent.height
                from: 25
                to: 100
                stepSize: 5
                value: 75
                Accessible.role: Accessible.Slider
                Accessible.name: growth_label.text
            }
            Text {
                id: growth_value
                objectName: "adminGrowthValue"
                x: growth_slider.x + growth_slider.width + 10
                width: 44
                height: parent.height
                text: AdminRules.growth_text(growth_slider.value)
                textFormat: Text.PlainText
                color: "#F5F1FB"
                font.weight: 600
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ActionButton {
                id: growth_set
                objectName: "adminGrowthSetButton"
                x: growth_value.x + 44 + 10
                y: 4
                width: implicitWidth
                small: true
                text: "ตั้ง"
                onClicked: AppBridge.admin_set_growth(AdminRules.growth_percent(growth_slider.value))
            }
        }
        Item {
            objectName: "adminMessageRow"
            width: column.width
            height: 36
            PageTextField {
                id: message_field
                objectName: "adminMessageField"
                width: Math.max(160, parent.width - 8 - send.width)
                height: 36
                placeholderText: "ข้อความส่งถึงคนนี้"
            }
            ActionButton {
                id: send
                objectName: "adminSendButton"
                x: message_field.width + 8
                width: implicitWidth
                text: "✉ ส่ง"
                onClicked: {
                    AppBridge.admin_message_player(message_field.text);
                    message_field.text = "";
                }
            }
        }
        AdminPrimeCard {
            id: prime
            width: column.width
        }
        Item {
            objectName: "adminCoinRow"
            width: column.width
            height: 36
            EmojiText {
                objectName: "adminCoinLabel"
                width: 140
                height: 36
                text: "🪙 เหรียญ " + AppBridge.admin_player_coins
                color: "#F5F1FB"
                font.pixelSize: 13
                verticalAlignment: Text.AlignVCenter
            }
            PageTextField {
                id: coin_field
                objectName: "adminCoinField"
                x: 148
                width: 140
                height: 36
                placeholderText: "+50 หรือ -20"
            }
            ActionButton {
                id: coin_button
                objectName: "adminCoinButton"
                x: 296
                width: Math.max(implicitWidth, parent.width - 296)
                text: "ปรับเหรียญ"
                onClicked: {
                    AppBridge.admin_adjust_coins(coin_field.text);
                    // A refused amount stays for the admin to mend.
                    if (!AppBridge.admin_coin_bad)
                        coin_field.text = "";
                }
            }
        }
        // What became of the amount, under the field it answers: the status
        // box above may be scrolled out of sight.
        Text {
            objectName: "adminCoinStatus"
            width: column.width
            visible: text !== ""
            text: AppBridge.admin_coin_status
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppBridge.admin_coin_bad ? "#FF5A64" : "#BCB1CF"
            font.pixelSize: 13
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            objectName: "adminKillKickRow"
            width: column.width
            height: 36
            ActionButton {
                id: kill
                objectName: "adminKillButton"
                width: implicitWidth
                text: "💀 ฆ่า"
                kind: "danger"
                onClicked: AppBridge.admin_kill_player()
            }
            ActionButton {
                id: kick
                objectName: "adminKickButton"
                x: kill.width + 8
                width: implicitWidth
                text: "👢 เตะ"
                onClicked: AppBridge.admin_kick_player()
            }
        }
    }
}
