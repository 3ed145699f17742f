import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The "classic" HUD look: one column with the round north-up minimap at the
// top, centred, and under it the not-in-game notice or, in the game, the
// growth stat (species, stage badge, growth bar), then one stat line per
// stat row. Everything comes from the HUD window `hud`; lengths are
// multiples of 1.4 × its scale.
Item {
    id: look
    objectName: "hudClassicStyle"
    required property var hud

    readonly property real unit: 1.4 * hud.hud_frame.scale
    function len(n) { return Math.fround(n * unit) }

    readonly property bool in_game: hud.content.in_game
    readonly property real map_size: len(160)
    readonly property real column_x: len(10)
    readonly property real column_w: Math.max(0, Math.fround(width - unit * 10 - unit * 10))
    readonly property real minimap_left: Math.max(column_w - map_size, 0) * 0.5
    readonly property real view_x: minimap.view_x
    readonly property real view_y: minimap.view_y
    readonly property real view_w: minimap.view_w
    readonly property real view_h: minimap.view_h

    // The column from the top: 10 u padding, the 13 u spacer, the minimap,
    // then the notice or the growth stat and the stat lines at their natural
    // heights, 7 u between neighbours; the rest of the height stays empty.
    readonly property real spacing: len(7)
    readonly property real map_y: Math.fround(unit * 10 + unit * 13 + unit * 7)
    readonly property real head_y: Math.fround(unit * 10 + unit * 13 + unit * 7 + unit * 160 + unit * 7)
    readonly property real head_h: (notice.item ? (notice.item as Item).implicitHeight : 0)
        + (growth.item ? (growth.item as Item).implicitHeight : 0)
    readonly property var line_tops: {
        const out = [];
        let y = head_y + head_h + spacing;
        for (let i = 0; i < lines.count; ++i) {
            out.push(y);
            const l = lines.itemAt(i);
            y += (l ? l.implicitHeight : 0) + spacing;
        }
        return out;
    }

    HudRoundMinimap {
        id: minimap
        x: look.column_x + look.minimap_left
        y: look.map_y
        hud: look.hud
        size: look.map_size
        mark: "N"
    }

    Loader {
        id: notice
        objectName: "notInGame"
        active: !look.in_game
        x: look.column_x
        y: look.head_y
        width: look.column_w
        sourceComponent: NotInGameNotice {
            px: look.len(12)
            centred: true
        }
    }
    Loader {
        id: growth
        objectName: "growthStat"
        active: look.in_game
        x: look.column_x
        y: look.head_y
        width: look.column_w
        sourceComponent: HudGrowthStat {
            value: look.hud.content.growth
            title: look.hud.content.species
            badge: look.hud.content.stage_text
            unit: look.unit
        }
    }
    Repeater {
        id: lines
        model: look.hud.stat_rows
        HudRecordCard {
            objectName: "statLine" + index
            required property int index
            required property var model
            record: model
            unit: look.unit
            x: look.column_x
            y: look.line_tops[index] || 0
            width: look.column_w
            height: implicitHeight
        }
    }
}
