import QtQuick
import Morkalin.Bridge

// The repeated host of one offer card: it hands the card its row, its tier
// (from the offer's id) and its share of the row.
Item {
    id: host
    required property int index
    required property var model
    // The card width the row gives every offer.
    property real card_width: 0

    x: index * (card_width + 10)
    width: card_width
    height: 310

    KemrapassTierRow {
        objectName: "KemrapassTierRow"
        width: host.width
        row: ({ id: host.model.id, name: host.model.name, price: host.model.price,
                slot_count: host.model.slot_count, owned: host.model.owned, cost: host.model.cost })
        tier_number: KemrapassRules.offer_tier(host.model.id, host.index)
    }
}
