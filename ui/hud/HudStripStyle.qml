import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The "strip" HUD look: a low band with, from the left, the small round
// north-up minimap, a text column with the species (or, out of the game,
// "ยังไม่ได้อยู่ในเกม") over the growth line, and one stat tile per stat
// row sharing the rest of the width. Everything comes from the HUD window
// `hud`; lengths are multiples of 1.4 × its scale.
Item {
    id: look
    objectName: "hudStripStyle"
    required property var hud

    readonly property real unit: 1.4 * hud.hud_frame.scale
    function len(n) { return Math.fround(n * unit) }

    readonly property bool in_game: hud.content.in_game
    readonly property real map_size: len(84)
    readonly property real view_x: minimap.view_x
    readonly property real view_y: minimap.view_y
    readonly property real view_w: minimap.view_w
    readonly property real view_h: minimap.view_h

    // 8 u padding, the map, 14 u, the 150 u column, 14 u, then the stats
    // area takes the rest up to the 8 u padding.
    readonly property real column_x: Math.fround(unit * 8 + unit * 84 + unit * 14)
    readonly property real column_w: len(150)
    readonly property real stats_x: Math.fround(unit * 8 + unit * 84 + unit * 14 + unit * 150 + unit * 14)
    readonly property real stats_w: Math.max(0, Math.fround(width - stats_x - unit * 8))
    readonly property real column_height: Math.max(0, Math.fround(height - unit * 16))
    readonly property real stats_height: column_height

    HudRoundMinimap {
        id: minimap
        x: look.len(8)
        y: look.len(8)
        hud: look.hud
        size: look.map_size
        mark: "N"
        marker_unit: look.unit * 8
    }

    Item {
        id: column
        objectName: "textColumn"
        x: look.column_x
        y: look.len(8)
        width: look.column_w
        height: look.column_height

        // The label alone or the label and the growth line 3 u under it,
        // centred together.
        readonly property real spacing: look.len(3)
        readonly property real growth_h: growth.item ? (growth.item as Item).implicitHeight : 0
        readonly property real group_h: species.implicitHeight + (growth.item ? spacing + growth_h : 0)
        readonly property real group_y: (height - group_h) / 2

        HudLabel {
            id: species
            objectName: "speciesLine"
            y: column.group_y
            width: column.width
            height: implicitHeight
            text: look.in_game ? look.hud.content.species : "ยังไม่ได้อยู่ในเกม"
            px: look.len(14)
            font.weight: 700
        }
        Loader {
            id: growth
            objectName: "growthLine"
            active: look.in_game
            y: column.group_y + species.height + column.spacing
            width: column.width
            sourceComponent: HudLabel {
                text: look.hud.content.growth_text
                px: look.len(10.5)
                color: "#FFCF7A"
            }
        }
    }

    Item {
        id: stats
        objectName: "statsArea"
        x: look.stats_x
        y: look.len(8)
        width: look.stats_w
        height: look.stats_height

        // The tiles share the width equally, 6 u apart, none narrower than
        // it can show "…" in.
        readonly property var widths: {
            const least = [], preferred = [], most = [];
            for (let i = 0; i < tiles.count; ++i) {
                const t = tiles.itemAt(i);
                least.push(t ? t.minimum_width : 0);
                preferred.push(0);
                most.push(-1);
            }
            return HudRules.row_widths(least, preferred, most, width, look.len(6));
        }
        readonly property var lefts: {
            const out = [];
            let x = 0;
            for (let i = 0; i < widths.length; ++i) {
                out.push(x);
                x += widths[i] + look.len(6);
            }
            return out;
        }

        Repeater {
            id: tiles
            model: look.hud.stat_rows
            HudRecordLine {
                objectName: "statBlock" + index
                required property int index
                required property var model
                record: model
                unit: look.unit
                x: stats.lefts[index] || 0
                y: look.len(6)
                width: stats.widths[index] || 0
                height: Math.max(0, stats.height - look.len(12))
            }
        }
    }
}
