import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The storage slots two to a row, 10 px apart, 232 px rows; the last card of
// an odd count takes the whole width. The cards repeat over the flat slot
// model, so a refresh updates them in place.
Item {
    id: grid
    readonly property int count: cards.count
    readonly property int rows: Math.ceil(count / 2)
    readonly property real half: (width - 10) / 2
    implicitHeight: rows > 0 ? rows * 232 + (rows - 1) * 10 : 0
    height: implicitHeight

    Repeater {
        id: cards
        model: AppBridge.stash_slot_rows
        DinoSlotCard {
            required property int index
            objectName: "slotCard" + index
            readonly property bool alone: index === cards.count - 1 && index % 2 === 0
            x: index % 2 === 0 ? 0 : grid.half + 10
            y: Math.floor(index / 2) * 242
            width: alone ? grid.width : grid.half
        }
    }
}
