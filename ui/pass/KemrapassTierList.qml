import QtQuick
import Morkalin.Bridge

// The repeated host of one offer card: it hands the card its row, its tier
// (from the offer's id) and its share of the row. Rows that are no offer
// (the free tier) get no card.
Item {
    id: host
    required property int index
    required property var model
    // The offer position of this row among the offers, -1 for none; the
    // card width the row gives every offer.
    property int position: -1
    property real card_width: 0

    readonly property string row_id: model.id
    visible: position >= 0
    x: position * (card_width + 10)
    width: position >= 0 ? card_width : 0
    height: 310

    Loader {
        active: host.position >= 0
        width: host.width
        height: 310
        sourceComponent: KemrapassTierRow {
            objectName: "KemrapassTierRow"
            width: host.width
            row: ({ id: host.model.id, name: host.model.name, price: host.model.price,
                    slot_count: host.model.slot_count, owned: host.model.owned, cost: host.model.cost })
            tier_number: KemrapassRules.offer_tier(host.model.id, host.position)
        }
    }
}
