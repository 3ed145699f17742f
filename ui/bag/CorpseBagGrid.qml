import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The bagged corpses five to a row (the model is padded to whole rows):
// 8 px between cards, 10 px between the 192 px rows.
Item {
    id: grid
    readonly property int count: cards.count
    readonly property int rows: Math.ceil(count / 5)
    readonly property real card_width: Math.max(60, (width - 32) / 5)
    implicitHeight: rows > 0 ? rows * 192 + (rows - 1) * 10 : 0
    height: implicitHeight

    Repeater {
        id: cards
        model: AppBridge.corpse_bag_rows
        CorpseBagCard {
            required property int index
            required property var model
            corpse_id: model.id
            name: model.name
            size: model.size
            count: model.count
            objectName: "corpseCard" + index
            x: (index % 5) * (grid.card_width + 8)
            y: Math.floor(index / 5) * 202
            width: grid.card_width
        }
    }
}
