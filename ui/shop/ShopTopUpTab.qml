import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// Coins for a PromptPay transfer: the packages in one row sharing its width,
// the closed note while top-up is not set up, and the QR and slip steps once
// a package is chosen. Cells 10 px apart inside 18 px padding.
CardFrame {
    id: tab
    objectName: "ShopTopUpTab"
    readonly property real inner_width: Math.max(0, width - 36)
    readonly property bool chosen: AppBridge.topup_package_index >= 0
    readonly property real note_y: 18 + title.height + 10
    readonly property real row_y: note_y + (closed.item ? (closed.item as Item).height + 10 : 0)
    readonly property real panel_y: row_y + row.height + 10
    implicitHeight: panel_y - 10 + (slip.item ? (slip.item as Item).implicitHeight + 10 : 0) + 18

    // Widths of the package cards: each its natural width plus an equal share.
    property var card_widths: []
    function relayout() {
        const minimum = [];
        for (let i = 0; i < cards.count; ++i) {
            const card = cards.itemAt(i);
            minimum.push(card ? card.natural_width : 0);
        }
        card_widths = UiRules.share_widths(minimum, minimum, inner_width, 8);
    }
    onInner_widthChanged: relayout()

    SectionTitle {
        id: title
        objectName: "topupTitle"
        x: 18
        y: 18
        width: tab.inner_width
        text: "💳 เติมเหรียญ (PromptPay)"
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Loader {
        id: closed
        objectName: "closedSlot"
        active: !AppBridge.promptpay_set
        x: 18
        y: tab.note_y
        width: tab.inner_width
        sourceComponent: TopUpClosedNote {
            objectName: "TopUpClosedNote"
            width: tab.inner_width
        }
    }
    Item {
        id: row
        objectName: "packageRow"
        x: 18
        y: tab.row_y
        width: tab.inner_width
        height: cards.count > 0 ? 66 : 0
        Repeater {
            id: cards
            model: AppBridge.topup_package_rows
            onItemAdded: tab.relayout()
            onItemRemoved: tab.relayout()
            TopUpAmountChoice {
                objectName: "TopUpAmountChoice" + index
                x: {
                    let at = 0;
                    for (let i = 0; i < index; ++i)
                        at += (tab.card_widths[i] || 0) + 8;
                    return at;
                }
                width: tab.card_widths[index] || natural_width
                row_index: index
                baht: model.baht
                coins: model.coins
                bonus: model.bonus
                onNatural_widthChanged: tab.relayout()
            }
        }
    }
    Loader {
        id: slip
        objectName: "slipSlot"
        active: tab.chosen
        x: 18
        y: tab.panel_y
        width: tab.inner_width
        sourceComponent: TopUpSlipPanel {
            objectName: "TopUpSlipPanel"
            width: tab.inner_width
            height: implicitHeight
        }
    }
}
