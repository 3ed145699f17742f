import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The compass look's stat line: one short text per stat row, its emoji and
// its whole percentage ("❤ 75", "❤ –" for a stat not sent), light or, for a
// stat that needs attention, red. The entries keep their natural widths,
// 10 u apart, and are centred as a group; when they do not fit they narrow
// toward the width of "…" and end in it. `unit` is 1.4 × the HUD scale.
Item {
    id: line
    required property var hud
    property real unit: 1.05
    readonly property real px: Math.fround(unit * 11.5)
    readonly property real spacing: Math.fround(unit * 10)

    // Each entry's preferred and least widths, then the widths the row gives.
    readonly property var preferred: {
        const out = [];
        for (let i = 0; i < entries.count; ++i) {
            const e = entries.itemAt(i);
            out.push(e ? e.implicitWidth : 0);
        }
        return out;
    }
    readonly property var widths: {
        const least = preferred.map(w => Math.min(w, dots.advanceWidth));
        return HudRules.row_widths(least, preferred, preferred, width, spacing);
    }
    readonly property real total: widths.reduce((a, w) => a + w, 0) + spacing * Math.max(0, widths.length - 1)
    // Every entry gets its natural width: none is cut. An entry whose figure
    // grows then never passes through a cut layout of its whole text, emoji
    // and all, while its width catches up with the figure.
    readonly property bool fits: preferred.reduce((a, w) => a + w, 0)
        + spacing * Math.max(0, preferred.length - 1) <= width
    readonly property real group_x: Math.max(0, (width - total) / 2)

    implicitHeight: {
        let h = 0;
        for (let i = 0; i < entries.count; ++i) {
            const e = entries.itemAt(i);
            h = Math.max(h, e ? e.implicitHeight : 0);
        }
        return h;
    }

    TextMetrics {
        id: dots
        text: "…"
        font.pointSize: UiRules.pt(line.px)
        font.weight: 600
    }

    Repeater {
        id: entries
        model: line.hud.stat_rows
        HudEmojiLabel {
            required property int index
            required property var model
            objectName: "statEntry" + index
            text: model.icon + " " + HudRules.stat_number_text(model.value)
            px: line.px
            font.weight: 600
            elide: line.fits ? Text.ElideNone : Text.ElideRight
            color: model.warn ? "#FF8A8E" : "#F3F5F2"
            x: {
                let x = line.group_x;
                for (let i = 0; i < index && i < line.widths.length; ++i)
                    x += line.widths[i] + line.spacing;
                return x;
            }
            // Never undefined, not even for a removed row's entry (index
            // −1) in its last moments: a width binding that gives undefined
            // lets go of the width, yet the engine keeps running it, and it
            // then writes into the entry after the entry is gone.
            width: line.widths[index] ?? implicitWidth
            height: line.height
        }
    }
}
