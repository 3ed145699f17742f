import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The "hex" HUD look: on the left a hexagonal minimap block (the feeder's
// picture made at the block's size around the player, the place chips and
// marker groups on it, a gold hexagon frame, the own arrow in the middle
// while in the game and "N" at the top); on the right a column holding the
// not-in-game notice or, in the game, the species, the status line and the
// stat honeycomb, centred as a group. Everything comes from the HUD window
// `hud`; lengths are multiples of its scale s or of u = 1.4 × s.
Item {
    id: look
    objectName: "hudHexStyle"
    required property var hud

    readonly property real s: hud.hud_frame.scale
    readonly property real unit: 1.4 * s
    function len(n) { return Math.fround(n * unit) }
    // n s, worked from the unit as the map markers are.
    function sl(n) { return Math.fround(unit / 1.4 * n) }

    readonly property bool in_game: hud.content.in_game
    readonly property real block_w: sl(176)
    readonly property real block_h: sl(176 * 1.1547)

    // The own dinosaur's heading: the first player row's, 0 without one. A
    // repeater follows the rows as they are updated in place.
    component PlayerHeading: Item {
        required property var model
        readonly property real heading: model.heading
    }
    readonly property var first_player: players.count > 0 ? players.itemAt(0) : null
    readonly property real heading: first_player ? first_player.heading : 0
    Repeater {
        id: players
        model: look.hud.map_players
        PlayerHeading {}
    }

    Item {
        id: block
        objectName: "hexBlock"
        x: look.len(10)
        y: (look.height - look.block_h) / 2
        width: look.block_w
        height: look.block_h

        Image {
            objectName: "hexPicture"
            anchors.fill: parent
            source: look.hud.hex_minimap_image
            fillMode: Image.Stretch
            smooth: true
            cache: false
            Accessible.role: Accessible.Graphic
        }
        Repeater {
            objectName: "hexLabels"
            model: look.hud.hex_map_labels
            HudHexNameLabel {
                required property var model
                text: model.text
                px: model.x
                py: model.y
                s: look.s
            }
        }
        Repeater {
            objectName: "hexGroups"
            model: look.hud.hex_map_groups
            HudHexMapGroup {
                required property var model
                icon: model.icon
                ring_color: model.color
                px: model.x
                py: model.y
                s: look.s
            }
        }
        HudHexFrame {
            objectName: "hexFrame"
            anchors.fill: parent
            accent: "#FFD98A"
        }
        Loader {
            objectName: "playerArrow"
            active: look.in_game
            x: (look.block_w - look.sl(24)) / 2
            y: (look.block_h - look.sl(24)) / 2
            width: look.sl(24)
            height: look.sl(24)
            sourceComponent: HeadingArrowMarker {
                size: look.sl(24)
                heading: look.heading
            }
        }
        HudTabHint {
            objectName: "hexNorth"
            text: "N"
            side: look.block_w
            px: look.sl(10)
            y: look.sl(20)
        }
    }

    Item {
        id: column
        objectName: "infoColumn"
        x: Math.fround(look.unit * 10 + look.sl(176) + look.unit * 14)
        width: Math.max(0, Math.fround(look.width - x - look.unit * 12))
        height: look.height

        // The shown rows at their natural heights, 5 u apart, centred as a
        // group; absent rows take no room and no gap.
        readonly property real spacing: look.len(5)
        readonly property real notice_h: notice.item ? (notice.item as Item).implicitHeight : 0
        readonly property real species_h: species.item ? (species.item as Item).implicitHeight : 0
        readonly property real status_h: status.item ? (status.item as Item).implicitHeight : 0
        readonly property real stats_h: stats.item ? (stats.item as Item).implicitHeight : 0
        readonly property real group_h: look.in_game ? species_h + spacing + status_h + spacing + stats_h : notice_h
        readonly property real group_y: (height - group_h) / 2

        Loader {
            id: notice
            objectName: "notInGame"
            active: !look.in_game
            y: column.group_y
            width: column.width
            sourceComponent: NotInGameNotice {
                px: look.len(13)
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
                px: look.len(16)
                font.weight: 700
                color: "#FFD98A"
            }
        }
        Loader {
            id: status
            objectName: "statusLine"
            active: look.in_game
            y: column.group_y + column.species_h + column.spacing
            width: column.width
            sourceComponent: HudLabel {
                text: HudRules.hex_status_text(look.hud.content.growth_text, look.hud.zone_text,
                                               look.hud.content.party_count)
                px: look.len(10.5)
                color: "#C6CCC8"
            }
        }
        Loader {
            id: stats
            objectName: "statCluster"
            active: look.in_game
            y: column.group_y + column.species_h + column.spacing + column.status_h + column.spacing
            width: column.width
            sourceComponent: HudHexStatCluster {
                hud: look.hud
                unit: look.unit
            }
        }
    }
}
