import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The storage slots two to a row, 10 px apart, 232 px rows; the last card of
// an odd count takes the whole width. Two cards share their row equally
// unless one needs more than half: then it keeps its minimum and the other
// takes the rest, never below its own; a row narrower than its cards'
// minimums keeps them and reaches past the grid's width. The cards repeat
// over the flat slot model, so a refresh updates them in place.
Item {
    id: grid
    readonly property int count: cards.count
    readonly property int rows: Math.ceil(count / 2)
    // Each card's minimum width, in slot order (bumped as cards come).
    property int added: 0
    readonly property var minimums: {
        const out = [];
        for (let i = 0; i < Math.min(count, added); ++i) {
            const c = cards.itemAt(i);
            out.push(c ? c.minimum_width : 0);
        }
        return out;
    }
    // The widest row's minimum: the narrowest the grid lays its cards out.
    readonly property real minimum_width: {
        let widest = 0;
        for (let i = 0; i < minimums.length; i += 2)
            widest = Math.max(widest, minimums[i] + (i + 1 < minimums.length ? minimums[i + 1] + 10 : 0));
        return widest;
    }
    implicitHeight: rows > 0 ? rows * 232 + (rows - 1) * 10 : 0
    height: implicitHeight

    // The widths of the two cards of a row whose minimums are a and b.
    function pair_widths(a, b) {
        const free = width - 10;
        const half = free / 2;
        if (a <= half && b <= half)
            return [half, half];
        if (a >= b)
            return [a, Math.max(b, free - a)];
        return [Math.max(a, free - b), b];
    }

    Repeater {
        id: cards
        model: AppBridge.stash_slot_rows
        onItemAdded: grid.added++
        DinoSlotCard {
            required property int index
            objectName: "slotCard" + index
            readonly property bool alone: index === cards.count - 1 && index % 2 === 0
            readonly property var pair: {
                const first = index - index % 2;
                return grid.pair_widths(grid.minimums[first] || 0, grid.minimums[first + 1] || 0);
            }
            x: index % 2 === 0 ? 0 : pair[0] + 10
            y: Math.floor(index / 2) * 242
            width: alone ? Math.max(grid.width, minimum_width) : pair[index % 2]
        }
    }
}
