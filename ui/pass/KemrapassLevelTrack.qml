import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One level of the track: its badge (outlined at the player's level, warm
// once reached) over one reward box per track the player holds, 6 px
// apart; the tracks above the player's tier get no box. Its size need
// counts the gap next to every track's box, also one not made.
Item {
    id: column
    property var cells: []
    property int level_number
    property bool level_reached
    property int tier_index
    readonly property int cell_count: cells ? cells.length : 0
    width: 80
    implicitHeight: 22 + 6 * cell_count + 46 * Math.max(0, Math.min(cell_count, tier_index + 1))

    Rectangle {
        id: badge
        objectName: "levelBadge"
        width: 80
        height: 22
        radius: 11
        border.color: "#F2A93B"
        border.width: column.level_number === AppBridge.pass_level ? 2 : 0
        color: column.level_reached ? "#40F2A93B" : "#0CFFFFFF"
        Text {
            objectName: "levelLabel"
            x: (80 - width) / 2
            y: (22 - height) / 2
            text: "เลเวล " + column.level_number
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: 700
            color: column.level_reached ? "#FFC65C" : "#BCB1CF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Column {
        y: 22 + 6
        spacing: 6
        Repeater {
            model: column.cells ? column.cells.slice(0, Math.max(0, Math.min(column.cell_count, column.tier_index + 1)))
                                : []
            KemrapassRewardCell {
                required property int index
                required property var modelData
                objectName: "rewardCell" + index
                track: index
                cell: modelData
                reached: column.level_reached
            }
        }
    }
}
