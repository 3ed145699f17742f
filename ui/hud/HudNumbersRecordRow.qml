import QtQuick
import Morkalin.Ui
import Morkalin.Bridge

// The "numbers" look's row of stat tiles, one per stat row of the HUD window
// `hud`, side by side: each tile starts at its preferred width (its name, or
// the widest figure it can show, so a tile keeps its width as its digits
// change) and the rest of the row is shared equally; no tile goes below the
// width that still shows "…".
Item {
    id: row
    required property var hud
    property real unit: 1
    property real spacing: 6 * unit

    readonly property var widths: {
        const minimum = [], preferred = [], maximum = [];
        for (let i = 0; i < tiles.count; ++i) {
            const t = tiles.itemAt(i);
            minimum.push(t ? t.minimum_width : 0);
            preferred.push(t ? t.implicitWidth : 0);
            maximum.push(-1);
        }
        return HudRules.row_widths(minimum, preferred, maximum, width, spacing);
    }
    readonly property var lefts: {
        const out = [];
        let x = 0;
        for (let i = 0; i < widths.length; ++i) {
            out.push(x);
            x += widths[i] + spacing;
        }
        return out;
    }

    implicitHeight: {
        let h = 0;
        for (let i = 0; i < tiles.count; ++i) {
            const t = tiles.itemAt(i);
            if (t)
                h = Math.max(h, t.implicitHeight);
        }
        return h;
    }

    Repeater {
        id: tiles
        model: row.hud.stat_rows
        HudRecordLine {
            objectName: "statTile" + index
            required property int index
            required property var model
            record: model
            unit: row.unit
            x: row.lefts[index] || 0
            width: row.widths[index] || 0
            height: row.height
        }
    }
}
