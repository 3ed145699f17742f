import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The "compass" HUD look: a square whose top is the compass block, the round
// north-up minimap inside one coloured ring segment per stat row, and whose
// lower part is a column of text rows: the not-in-game notice or, in the
// game, the species, the growth and rank line and the stat line. Everything
// comes from the HUD window `hud`; lengths are multiples of 1.4 × its scale.
Item {
    id: look
    objectName: "hudCompassStyle"
    required property var hud

    readonly property real unit: 1.4 * hud.hud_frame.scale
    function len(n) { return Math.fround(n * unit) }

    readonly property bool in_game: hud.content.in_game
    readonly property real block_size: len(196)
    readonly property real map_size: Math.fround(unit * 196 - unit * 32)
    readonly property real view_x: minimap.view_x
    readonly property real view_y: minimap.view_y
    readonly property real view_w: minimap.view_w
    readonly property real view_h: minimap.view_h

    // The column: 10 u padding, the 14 u spacer, the block, then the shown
    // text rows at their natural heights, 4 u between neighbours.
    readonly property real row_x: len(10)
    readonly property real row_w: Math.max(0, Math.fround(width - unit * 10 - unit * 10))
    readonly property real spacing: len(4)
    readonly property real block_y: Math.fround(unit * 10 + unit * 14 + unit * 4)
    readonly property real rows_y: Math.fround(unit * 10 + unit * 14 + unit * 4 + unit * 196 + unit * 4)
    readonly property real species_h: species.item ? (species.item as Item).implicitHeight : 0
    readonly property real growth_y: rows_y + species_h + spacing
    readonly property real growth_h: growth.item ? (growth.item as Item).implicitHeight : 0
    readonly property real stats_y: growth_y + growth_h + spacing

    Item {
        objectName: "compassBlock"
        x: look.row_x
        y: look.block_y
        width: look.block_size
        height: look.block_size

        // Clockwise from the top, 8 degrees apart; the map covers their
        // inner part.
        Repeater {
            id: segments
            objectName: "statSegments"
            model: look.hud.stat_rows
            HudStatRing {
                required property int index
                required property var model
                objectName: "statSegment" + index
                width: look.block_size
                height: look.block_size
                start_angle: index * 360 / segments.count + 4 - 90
                sweep: 360 / segments.count - 8
                color: model.warn ? "#FF5A5F" : model.color
                value: model.value
            }
        }
        HudRoundMinimap {
            id: minimap
            x: look.len(16)
            y: look.len(16)
            hud: look.hud
            size: look.map_size
            mark: "N"
        }
    }

    Loader {
        objectName: "notInGame"
        active: !look.in_game
        x: look.row_x
        y: look.rows_y
        width: look.row_w
        sourceComponent: NotInGameNotice {
            px: look.len(12)
            centred: true
        }
    }
    Loader {
        id: species
        objectName: "speciesLine"
        active: look.in_game
        x: look.row_x
        y: look.rows_y
        width: look.row_w
        sourceComponent: HudLabel {
            text: look.hud.content.species
            px: look.len(14)
            font.weight: 700
            horizontalAlignment: Text.AlignHCenter
        }
    }
    Loader {
        id: growth
        objectName: "growthLine"
        active: look.in_game
        x: look.row_x
        y: look.growth_y
        width: look.row_w
        sourceComponent: HudLabel {
            text: look.hud.content.growth_text
            px: look.len(10.5)
            color: "#FFCF7A"
            horizontalAlignment: Text.AlignHCenter
        }
    }
    Loader {
        objectName: "statLine"
        active: look.in_game
        x: look.row_x
        y: look.stats_y
        width: look.row_w
        sourceComponent: CompassStatLine {
            hud: look.hud
            unit: look.unit
        }
    }
}
