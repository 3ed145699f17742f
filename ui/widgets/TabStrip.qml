import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// A row of tabs from a list of texts. The page decides which tab is
// current and what a click does; the strip only reports the index. Tabs
// share the room left after their labels equally, or with equal_widths the
// whole row, so that each tab is as wide as the others.
Item {
    id: strip
    property var tabs: []
    property int current_index: -1
    property bool equal_widths: false
    signal tab_clicked(int index)

    // Label widths of the tabs, in model order.
    readonly property var label_widths: {
        const out = [];
        for (let i = 0; i < chips.count; ++i) {
            const chip = chips.itemAt(i);
            out.push(chip ? chip.label_width : 0);
        }
        return out;
    }
    readonly property var widths: equal_widths
        ? label_widths.map(() => (width - 6 * (label_widths.length - 1)) / label_widths.length)
        : UiRules.share_widths(label_widths, label_widths, width, 6)

    implicitHeight: 32
    implicitWidth: {
        let sum = 0;
        for (const w of label_widths)
            sum += w;
        return sum + 6 * Math.max(0, label_widths.length - 1);
    }

    Repeater {
        id: chips
        model: strip.tabs
        TabChip {
            required property int index
            required property var modelData
            objectName: "tab" + index
            text: modelData
            selected: index === strip.current_index
            // A number even for a removed entry (index −1): see CompassStatLine.
            width: strip.widths[index] ?? label_width
            x: {
                let at = 0;
                for (let i = 0; i < index && i < strip.widths.length; ++i)
                    at += strip.widths[i] + 6;
                return at;
            }
            onClicked: strip.tab_clicked(index)
        }
    }
}
