import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The in-game help page: the header with its badge, the not-in-game notice
// while the player's own dinosaur is not known, the four tools in two rows
// of two equal cards, and the status box while there is a status. Every
// child gets the height it asks for and the page scrolls when they do not
// fit; the cards of a row share the taller one's height, never below 228.
PageScrollView {
    id: panel
    objectName: "HelpToolsPanel"
    // Assistive tools see the page's texts and buttons alone.
    parts_accessible: false

    readonly property real visible_width: availableWidth
    readonly property real inner_width: Math.max(0, visible_width - 48)
    readonly property real card_width: Math.max(0, (visible_width - 62) / 2)
    // A start of unknown outcome waits for the help state read again.
    readonly property bool tools_free: !AppBridge.help_busy && !AppBridge.help_reloading
    readonly property bool drop_ready: UiRules.help_drop_ready(!panel.tools_free, AppBridge.help_seconds_left)
    readonly property real notice_y: header.y + header.height + 16
    readonly property real first_row_y: notice.active ? notice.y + notice.height + 16 : notice_y
    readonly property real countdown_y: second_row.y + second_row.height + 16
    readonly property real content_bottom: countdown.active ? countdown.y + countdown.height : second_row.y
                                                                                               + second_row.height
    contentHeight: column.height

    Item {
        id: column
        objectName: "helpColumn"
        x: (panel.contentWidth - panel.visible_width) / 2
        width: panel.visible_width
        // Set after the rows have laid out their texts: the first reading of
        // a wrapped text's height lays it out and reports the change while
        // this value is still being worked out.
        Binding on height {
            value: Math.max(panel.availableHeight, panel.content_bottom + 24)
            delayed: true
        }

        PageHeader {
            id: header
            objectName: "helpHeader"
            x: 24
            y: 24
            width: panel.inner_width
            height: implicitHeight
            icon: "🛟"
            title: "ช่วยเหลือในเกม"
            subtitle: "เครื่องมือสำหรับไดโนของคุณ · ไม่ต้องพิมพ์คำสั่งในแชต"
            trailing: Badge {
                objectName: "helpBadge"
                text: "เฉพาะตัวละครของคุณ"
                tint: "#F2A93B"
            }
        }
        Loader {
            id: notice
            objectName: "helpNoticeSlot"
            active: !AppBridge.dino_known
            x: 24
            y: panel.notice_y
            width: panel.inner_width
            sourceComponent: MutedText {
                objectName: "HelpNotInGameNotice"
                text: "เข้าเกมด้วยตัวละครของคุณก่อนใช้งานคำสั่ง"
                color: "#F2A93B"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Item {
            id: first_row
            objectName: "helpFirstRow"
            x: 24
            y: panel.first_row_y
            width: panel.inner_width
            height: Math.max(228, unstuck.implicitHeight, drop.implicitHeight)

            HelpToolCard {
                id: unstuck
                objectName: "unstuckCard"
                width: panel.card_width
                height: parent.height
                icon: "🪨"
                title: "ตัวติด ออกไม่ได้"
                description: "ให้เกมตรวจหาพื้นที่ปลอดภัยใกล้ตัว แล้วย้ายออกจากหินหรือสิ่งกีดขวาง"
                rule_text: "รอ 8 วินาที · ขยับเกิน 5 เมตรหรือเสียเลือดจะยกเลิก"
                button_text: "ย้ายออกจากจุดติด"
                usable: panel.tools_free
                onClicked: AppBridge.help_start("unstuck")
            }
            HelpToolCard {
                id: drop
                objectName: "dropCard"
                x: panel.card_width + 14
                width: panel.card_width
                height: parent.height
                icon: "🦴"
                title: "ปล่อยของที่คาบค้าง"
                description: "ส่งคำขอให้เกมปล่อยสิ่งที่คาบอยู่ เหมาะกับกรณีปุ่ม G ไม่ตอบสนอง"
                rule_text: "ส่งคำขอทันที · ใช้ซ้ำได้หลัง 90 วินาที"
                button_text: UiRules.help_drop_button_text(AppBridge.help_seconds_left)
                usable: panel.drop_ready
                onClicked: AppBridge.help_start("drop")
            }
        }
        Item {
            id: second_row
            objectName: "helpSecondRow"
            x: 24
            y: first_row.y + first_row.height + 16
            width: panel.inner_width
            height: Math.max(228, location.implicitHeight, respawn.implicitHeight)

            HelpToolCard {
                id: location
                objectName: "locationCard"
                width: panel.card_width
                height: parent.height
                icon: "📍"
                title: "บอกพิกัดของฉัน"
                description: UiRules.help_location_description(AppBridge.help_location_text)
                rule_text: "แสดงให้คุณคนเดียว · ไม่เผยแพร่ตำแหน่งให้ผู้เล่นอื่น"
                button_text: "แสดงพิกัดส่วนตัว"
                usable: panel.tools_free
                onClicked: AppBridge.help_start("loc")
            }
            HelpToolCard {
                id: respawn
                objectName: "respawnCard"
                x: panel.card_width + 14
                width: panel.card_width
                height: parent.height
                icon: "💀"
                title: "ตายเพื่อเกิดใหม่"
                description: "ใช้เมื่อต้องการเริ่มตัวละครใหม่ ไดโนปัจจุบันจะตายและเสียความคืบหน้า"
                rule_text: "ต้องยืนยันก่อน · นับถอยหลัง 90 วินาที"
                button_text: "ตายเพื่อเกิดใหม่"
                usable: panel.tools_free
                danger: true
                onClicked: AppBridge.help_start("respawn")
            }
        }
        Loader {
            id: countdown
            objectName: "helpCountdownSlot"
            active: AppBridge.help_status !== ""
            x: 24
            y: panel.countdown_y
            width: panel.inner_width
            sourceComponent: HelpCountdownArea {}
        }
    }
}
