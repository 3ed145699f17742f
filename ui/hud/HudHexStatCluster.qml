import QtQuick

// The hex HUD's stats: one hexagon tile per stat row in a two-line
// honeycomb, as high as two staggered lines of tiles whatever the count.
// `hud` is the HUD window, `unit` the look's 1.4 × scale.
Item {
    id: cluster
    required property var hud
    property real unit: 1.05

    readonly property real cell_pitch: Math.fround(unit * 44 + unit * 5)

    implicitHeight: Math.fround(unit * 44 * 1.1547 * 1.75)

    Repeater {
        id: tiles
        model: cluster.hud.stat_rows
        HudHexStatTile {
            objectName: "statTile" + index
            required property var model
            record: model
            count: tiles.count
            unit: cluster.unit
            pitch: cluster.cell_pitch
        }
    }
}
