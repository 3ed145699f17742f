import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The road to Prime on the server page: up to three milestone cards side by
// side, each a third of the panel's column; all as tall as the tallest needs,
// and never lower than 86 px. No rows, no height.
Item {
    id: strip
    objectName: "PrimeRoadStrip"
    // W: the social panel's width.
    property real panel_width: 0
    readonly property real card_width: (panel_width - 56) / 3
    property real tallest: 0

    // The tallest need among the cards, leaving out one that is going away.
    function measure(leaving) {
        let need = 0;
        for (let i = 0; i < cards.count; ++i) {
            const card = cards.itemAt(i) as PrimeRoadCard;
            if (card && card !== leaving)
                need = Math.max(need, card.need);
        }
        tallest = need;
    }

    implicitHeight: cards.count > 0 ? Math.max(86, tallest) : 0

    Repeater {
        id: cards
        model: AppBridge.prime_extra_rows
        onItemAdded: strip.measure(null)
        onItemRemoved: (index, item) => strip.measure(item)
        delegate: PrimeRoadCard {
            required property int index
            required property var model
            row: model
            x: index * (strip.card_width + 8)
            width: strip.card_width
            height: Math.max(strip.height, 86)
            onNeedChanged: strip.measure(null)
        }
    }
}
