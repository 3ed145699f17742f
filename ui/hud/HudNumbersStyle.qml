import QtQuick
import Morkalin.Ui

// The "numbers" HUD look: the round minimap on the left and, beside it, the
// not-in-game notice or, in the game, the growth stat above a row of stat
// tiles. Everything comes from the HUD window `hud`; lengths are multiples
// of 1.4 × its scale.
Item {
    id: look
    objectName: "hudNumbersStyle"
    required property var hud

    readonly property real unit: 1.4 * hud.hud_frame.scale
    function len(n) { return Math.fround(n * unit) }

    readonly property bool in_game: hud.content.in_game
    readonly property real disc_size: len(150)
    readonly property real view_x: minimap.view_x
    readonly property real view_y: minimap.view_y
    readonly property real view_w: minimap.view_w
    readonly property real view_h: minimap.view_h
    readonly property real stats_w: Math.max(0, width - len(20) - disc_size - len(12))
    readonly property real stats_h: Math.max(0, height - 2 * len(10))

    // The column's cells, centred as a group with 8 u between neighbours;
    // an absent cell takes no room and no gap.
    readonly property real spacing: len(8)
    // Each cell keeps its natural height.
    readonly property real notice_h: notice.item ? (notice.item as Item).implicitHeight : 0
    readonly property real growth_h: growth.item ? (growth.item as Item).implicitHeight : 0
    readonly property real chips_h: chips.item ? (chips.item as Item).implicitHeight : 0
    readonly property real group_h: in_game ? growth_h + spacing + chips_h : notice_h
    readonly property real group_y: (stats_h - group_h) / 2

    HudRoundMinimap {
        id: minimap
        x: look.len(10)
        y: look.len(10)
        hud: look.hud
        size: look.disc_size
    }

    Item {
        objectName: "statsColumn"
        x: look.len(10) + look.disc_size + look.len(12)
        y: look.len(10)
        width: look.stats_w
        height: look.stats_h

        Loader {
            id: notice
            objectName: "notInGame"
            active: !look.in_game
            y: look.group_y
            width: look.stats_w
            sourceComponent: NotInGameNotice {
                px: look.len(13)
            }
        }
        Loader {
            id: growth
            objectName: "growthStat"
            active: look.in_game
            y: look.group_y
            width: look.stats_w
            sourceComponent: HudGrowthStat {
                value: look.hud.content.growth
                title: look.hud.content.species
                badge: look.hud.content.stage_text
                unit: look.unit
            }
        }
        Loader {
            id: chips
            objectName: "chipRow"
            active: look.in_game
            y: look.group_y + look.growth_h + look.spacing
            width: look.stats_w
            sourceComponent: HudNumbersRecordRow {
                hud: look.hud
                unit: look.unit
                spacing: look.len(6)
            }
        }
    }
}
