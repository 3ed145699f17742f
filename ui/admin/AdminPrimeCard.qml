import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The selected player's ten Prime conditions: the heading with the tick
// count, give all, clear all and save the ticks, the program's note while it
// has one, and one tickable line per condition. A tick changes only the
// program's editing copy; the buttons send.
Rectangle {
    id: card
    objectName: "adminPrimeCard"

    readonly property real content_width: Math.max(0, width - 24)
    readonly property real min_width: 24 + Math.max(title.implicitWidth + badge.width,
        give.implicitWidth + 8 + clear.implicitWidth + 8 + save.implicitWidth)

    implicitHeight: column.height + 24
    height: implicitHeight
    radius: 10
    color: "#CC241938"

    Column {
        id: column
        objectName: "adminPrimeColumn"
        x: 12
        y: 12
        width: card.content_width
        spacing: 8

        Item {
            objectName: "adminPrimeHeader"
            width: column.width
            height: Math.max(title.implicitHeight, 24)
            SectionTitle {
                id: title
                objectName: "adminPrimeTitle"
                width: Math.max(0, parent.width - badge.width)
                height: parent.height
                text: "⭐ Prime"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Badge {
                id: badge
                objectName: "adminPrimeBadge"
                x: title.width
                text: AppBridge.admin_prime_text
            }
        }
        Item {
            objectName: "adminPrimeButtons"
            width: column.width
            height: 36
            ActionButton {
                id: give
                objectName: "adminPrimeGiveButton"
                width: implicitWidth
                text: "⭐ ให้ Prime (ครบ 10)"
                kind: "gold"
                onClicked: AppBridge.admin_set_prime_bits("1111111111")
            }
            ActionButton {
                id: clear
                objectName: "adminPrimeClearButton"
                x: give.width + 8
                width: implicitWidth
                text: "ล้าง Prime"
                onClicked: AppBridge.admin_set_prime_bits("0000000000")
            }
            ActionButton {
                id: save
                objectName: "adminPrimeSaveButton"
                x: clear.x + clear.width + 8
                width: implicitWidth
                text: "💾 บันทึกที่ติ๊ก"
                onClicked: AppBridge.admin_set_prime_bits("")
            }
        }
        Loader {
            objectName: "adminPrimeNoteSlot"
            active: AppBridge.admin_prime_status !== ""
            visible: active
            width: column.width
            sourceComponent: MutedText {
                objectName: "AdminPrimeNote"
                text: AppBridge.admin_prime_status
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Repeater {
            objectName: "adminPrimeRepeater"
            model: AppBridge.admin_prime_rows
            delegate: AdminPrimeConditionItem {
                width: column.width
            }
        }
    }
}
