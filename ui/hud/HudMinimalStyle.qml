import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The "minimal" HUD look: a strip with the small round north-up minimap on
// the left and, beside it, a column holding the not-in-game notice or, in the
// game, the species, the growth and rank line and one small ring per stat,
// centred as a group. Everything comes from the HUD window `hud`; lengths
// are multiples of 1.4 × its scale.
Item {
    id: look
    objectName: "hudMinimalStyle"
    required property var hud

    readonly property real unit: 1.4 * hud.hud_frame.scale
    function len(n) { return Math.fround(n * unit) }

    readonly property bool in_game: hud.content.in_game
    readonly property real map_size: Math.fround(unit * 96)
    readonly property real view_x: minimap.view_x
    readonly property real view_y: minimap.view_y
    readonly property real view_w: minimap.view_w
    readonly property real view_h: minimap.view_h

    // 9 u padding, the map, 12 u, then the column takes the rest.
    readonly property real column_x: Math.fround(unit * 9 + map_size + unit * 12)
    readonly property real column_w: Math.max(0, Math.fround(width - unit * 9 - map_size - unit * 12 - unit * 9))
    readonly property real column_h: Math.max(0, Math.fround(height - unit * 9 - unit * 9))

    HudRoundMinimap {
        id: minimap
        x: look.len(9)
        y: look.len(9)
        hud: look.hud
        size: look.map_size
        mark: "N"
        marker_unit: look.unit * 8
    }

    Item {
        id: column
        objectName: "textColumn"
        x: look.column_x
        y: look.len(9)
        width: look.column_w
        height: look.column_h

        // The shown blocks at their natural heights, 4 u apart, centred as a
        // group; an absent block takes no room and no gap.
        readonly property real spacing: look.len(4)
        readonly property real notice_h: notice.item ? (notice.item as Item).implicitHeight : 0
        readonly property real species_h: species.item ? (species.item as Item).implicitHeight : 0
        readonly property real growth_h: growth.item ? (growth.item as Item).implicitHeight : 0
        readonly property real rings_h: rings.item ? (rings.item as Item).implicitHeight : 0
        readonly property real group_h: look.in_game ? species_h + spacing + growth_h + spacing + rings_h : notice_h
        readonly property real group_y: (height - group_h) / 2

        Loader {
            id: notice
            objectName: "notInGame"
            active: !look.in_game
            y: column.group_y
            width: column.width
            sourceComponent: NotInGameNotice {
                px: look.len(12)
            }
        }
        Loader {
            id: species
            objectName: "speciesLine"
            active: look.in_game
            y: column.group_y
            width: column.width
            sourceComponent: HudLabel {
                text: look.hud.content.species
                px: look.len(14)
                font.weight: 700
            }
        }
        Loader {
            id: growth
            objectName: "growthLine"
            active: look.in_game
            y: column.group_y + column.species_h + column.spacing
            width: column.width
            sourceComponent: HudLabel {
                text: look.hud.content.growth_text
                px: look.len(10)
                color: "#FFCF7A"
            }
        }
        Loader {
            id: rings
            objectName: "statLine"
            active: look.in_game
            y: column.group_y + column.species_h + column.spacing + column.growth_h + column.spacing
            width: column.width
            sourceComponent: MinimalStatRings {
                hud: look.hud
                unit: look.unit
            }
        }
    }
}
