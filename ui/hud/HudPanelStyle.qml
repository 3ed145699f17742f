import QtQuick
import Morkalin.Ui

// The "panel" HUD look: the round minimap on the left and, beside it, the
// not-in-game notice or the growth stat, then one stat line per stat row
// (in the game or not). Everything comes from the HUD window `hud`; lengths
// are multiples of 1.4 × its scale.
Item {
    id: look
    objectName: "hudPanelStyle"
    required property var hud

    readonly property real unit: 1.4 * hud.hud_frame.scale
    function len(n) { return Math.fround(n * unit) }

    readonly property bool in_game: hud.content.in_game
    readonly property real disc_size: len(154)
    readonly property real view_x: minimap.view_x
    readonly property real view_y: minimap.view_y
    readonly property real view_w: minimap.view_w
    readonly property real view_h: minimap.view_h
    readonly property real stats_w: Math.max(0, width - len(20) - disc_size - len(12))
    readonly property real stats_h: Math.max(0, height - 2 * len(10))

    HudRoundMinimap {
        id: minimap
        x: look.len(10)
        y: look.len(10)
        hud: look.hud
        size: look.disc_size
    }

    Item {
        id: column
        objectName: "statsColumn"
        x: look.len(10) + look.disc_size + look.len(12)
        y: look.len(10)
        width: look.stats_w
        height: look.stats_h

        // The notice or the growth stat, then the stat lines, each at its
        // natural height, 6 u apart and centred as a group.
        readonly property real spacing: look.len(6)
        readonly property real head_h: (notice.item ? (notice.item as Item).implicitHeight : 0)
            + (growth.item ? (growth.item as Item).implicitHeight : 0)
        readonly property var line_tops: {
            const out = [];
            let y = head_h + spacing;
            for (let i = 0; i < lines.count; ++i) {
                out.push(y);
                const l = lines.itemAt(i);
                y += (l ? l.implicitHeight : 0) + spacing;
            }
            return out;
        }
        readonly property real group_h: lines.count > 0 ? line_tops[lines.count - 1] + last_h : head_h
        readonly property real last_h: {
            const l = lines.count > 0 ? lines.itemAt(lines.count - 1) : null;
            return l ? l.implicitHeight : 0;
        }
        readonly property real group_y: (height - group_h) / 2

        Loader {
            id: notice
            objectName: "notInGame"
            active: !look.in_game
            y: column.group_y
            width: look.stats_w
            sourceComponent: NotInGameNotice {
                px: look.len(13)
            }
        }
        Loader {
            id: growth
            objectName: "growthStat"
            active: look.in_game
            y: column.group_y
            width: look.stats_w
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
                y: column.group_y + (column.line_tops[index] || 0)
                width: look.stats_w
                height: implicitHeight
            }
        }
    }
}
