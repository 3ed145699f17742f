import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The corpse shop: size-filter chips with the match count, a note when
// nothing matches, one row of the page's cards and the pager. Filter, page
// and counts all live in AppBridge; the rows are stacked by hand so the
// card row can be 0 px high and still keep its gaps.
CardFrame {
    id: tab
    readonly property real inner_width: Math.max(0, width - 32)
    readonly property int card_count: AppBridge.corpse_rows.count
    readonly property real card_width: card_count > 0
        ? Math.max(60, (inner_width - 8 * (card_count - 1)) / card_count) : 0

    readonly property real note_y: 16 + filters.height + 10
    readonly property real cards_y: note.active ? note_y + note.height + 10 : note_y
    readonly property real pager_y: cards_y + cards.height + 10 + 0 + 10

    Item {
        id: filters
        objectName: "filterRow"
        x: 16
        y: 16
        width: tab.inner_width
        height: Math.max(28, count_line.implicitHeight)
        Row {
            id: chips
            spacing: 8
            Repeater {
                model: ["ทั้งหมด", "ขนาดเล็ก", "ขนาดกลาง", "ขนาดใหญ่"]
                CorpseFilterChip {
                    required property var modelData
                    required property int index
                    objectName: "chip" + index
                    filter: index
                    text: modelData
                }
            }
        }
        MutedText {
            id: count_line
            objectName: "countLine"
            x: chips.width + 8
            width: Math.max(0, filters.width - x)
            height: filters.height
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            text: UiRules.corpse_count_line(AppBridge.corpse_total)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Loader {
        id: note
        objectName: "emptyNoteSlot"
        active: AppBridge.corpse_total === 0
        x: 16
        y: tab.note_y
        width: tab.inner_width
        sourceComponent: CorpseShopEmptyNote {
            objectName: "CorpseShopEmptyNote"
            width: tab.inner_width
        }
    }
    Item {
        id: cards
        objectName: "cardRow"
        x: 16
        y: tab.cards_y
        width: tab.inner_width
        height: tab.card_count > 0 ? 206 : 0
        Repeater {
            model: AppBridge.corpse_rows
            CorpseCard {
                objectName: "card" + index
                x: index * (tab.card_width + 8)
                width: tab.card_width
                corpse_id: model.id
                name: model.name
                size: model.size
                price: model.price
                onBuy: (corpse) => AppBridge.shop_buy_corpse(corpse)
            }
        }
    }
    Item {
        id: pager
        objectName: "pagerRow"
        x: 16
        y: tab.pager_y
        width: tab.inner_width
        height: Math.max(36, page_line.implicitHeight)
        readonly property real group_width: previous.width + 12 + page_line.width + 12 + next.width

        ActionButton {
            id: previous
            objectName: "previous"
            x: (pager.width - pager.group_width) / 2
            width: implicitWidth
            text: "← ก่อนหน้า"
            enabled: AppBridge.corpse_page > 0
            onClicked: AppBridge.shop_change_corpse_page(-1)
        }
        MutedText {
            id: page_line
            objectName: "pageLine"
            x: previous.x + previous.width + 12
            width: implicitWidth
            height: pager.height
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            text: UiRules.page_line(AppBridge.corpse_page, AppBridge.corpse_page_count)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ActionButton {
            id: next
            objectName: "next"
            x: page_line.x + page_line.width + 12
            width: implicitWidth
            text: "ถัดไป →"
            enabled: AppBridge.corpse_page + 1 < AppBridge.corpse_page_count
            onClicked: AppBridge.shop_change_corpse_page(1)
        }
    }
}
