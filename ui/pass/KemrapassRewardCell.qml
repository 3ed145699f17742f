import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// What one track gives at one level: tinted by the track, green once
// claimed, brighter on reached levels, dimmed while locked; "·" for nothing.
// Tracks above the player's tier take no height.
Rectangle {
    id: box
    property int track
    property var cell
    property bool reached
    property int tier_index
    readonly property bool shown: tier_index >= track
    readonly property bool has_reward: cell ? cell.has_reward : false
    readonly property bool claimed: cell ? cell.claimed : false
    readonly property color track_color: track < PassTiers.tier_colors.length
                                         ? PassTiers.tier_colors[track] : "#00000000"
    // A track without a colour stays invisible rather than turning black.
    function tinted(alpha) {
        return track_color.a > 0 ? Colors.with_alpha(track_color, alpha) : "#00000000";
    }

    width: 80
    height: shown ? 46 : 0
    visible: shown
    opacity: cell && cell.unlocked ? 1 : 0.4
    radius: 8
    color: !has_reward ? "transparent" : claimed ? "#1F3DDC84" : tinted(reached ? 0.2 : 0.08)
    border.width: has_reward ? 1 : 0
    border.color: claimed ? "#993DDC84" : tinted(0.6)

    Loader {
        objectName: "rewardContentSlot"
        anchors.fill: parent
        active: box.shown && box.has_reward
        sourceComponent: KemrapassRewardContent {
            cell: box.cell
        }
    }
    Loader {
        objectName: "rewardEmptySlot"
        anchors.fill: parent
        active: box.shown && !box.has_reward
        sourceComponent: Item {
            Text {
                objectName: "rewardEmpty"
                x: (80 - width) / 2
                y: (parent.height - height) / 2
                text: "·"
                textFormat: Text.PlainText
                color: "#30FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
