import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The top-up review: the heading with the number of top-ups waiting, the
// PromptPay number with its save button, and one row per top-up (or a note
// while there are none). The number field shows admin_promptpay_text and
// writes every edit back to it, so what is typed outlives the tab; program
// code replaces it only when the service's number changes.
CardFrame {
    id: card
    objectName: "TopupReviewTab"

    readonly property bool has_rows: AppBridge.topup_review_rows.count > 0

    implicitHeight: column.height + 32
    implicitWidth: promptpay_label.implicitWidth + 160 + save.implicitWidth + 16 + 32

    Column {
        id: column
        objectName: "topupColumn"
        x: 16
        y: 16
        width: Math.max(0, card.width - 32)
        spacing: 10

        Item {
            objectName: "topupHeader"
            width: column.width
            height: Math.max(24, title.implicitHeight)
            SectionTitle {
                id: title
                objectName: "topupTitle"
                width: Math.max(0, parent.width - pending_badge.width)
                height: parent.height
                text: "💳 เติมเงินรอตรวจ"
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Badge {
                id: pending_badge
                objectName: "topupPendingBadge"
                x: parent.width - width
                tint: "#F2A93B"
                text: AppBridge.topup_pending_count
            }
        }
        Item {
            objectName: "promptpayRow"
            width: column.width
            height: 36
            Text {
                id: promptpay_label
                objectName: "promptpayLabel"
                height: 36
                verticalAlignment: Text.AlignVCenter
                text: "เบอร์ PromptPay"
                color: "#BCB1CF"
                font.pixelSize: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            PageTextField {
                id: field
                objectName: "promptpayField"
                x: promptpay_label.implicitWidth + 8
                width: Math.max(160, column.width - promptpay_label.implicitWidth - save.width - 16)
                height: Math.max(36, implicitHeight, 32)
                placeholderText: "เบอร์ 10 หลัก หรือเลขบัตร 13 หลัก"
                text: AppBridge.admin_promptpay_text
                onTextEdited: AppBridge.admin_promptpay_text = text
                Accessible.role: Accessible.EditableText
                Accessible.name: text
                Accessible.description: placeholderText
            }
            ActionButton {
                id: save
                objectName: "promptpaySaveButton"
                x: field.x + field.width + 8
                width: implicitWidth
                text: "บันทึก"
                onClicked: AppBridge.admin_save_promptpay(field.text)
            }
        }
        Loader {
            objectName: "topupEmptySlot"
            active: !card.has_rows
            visible: active
            width: column.width
            sourceComponent: MutedText {
                objectName: "topupEmptyNote"
                text: "ยังไม่มีรายการเติมเงิน"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Repeater {
            objectName: "topupRepeater"
            model: AppBridge.topup_review_rows
            delegate: TopupReviewItem {
                width: column.width
            }
        }
    }
}
