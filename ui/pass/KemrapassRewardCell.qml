import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// What one track gives at one level: tinted by the track, green once
// claimed, brighter on reached levels, dimmed while locked; its icon over
// its caption (the label, "✓ รับแล้ว" once claimed, or the label behind a
// padlock on a locked track); "·" for nothing. Only the tracks the player
// holds get a box (KemrapassLevelTrack). A season shows four dozen boxes at
// once, so a box is its frame, the icon's picture and the caption, and
// nothing round them.
Rectangle {
    id: box
    property int track
    property var cell
    property bool reached
    readonly property bool has_reward: cell ? cell.has_reward : false
    readonly property bool claimed: cell ? cell.claimed : false
    readonly property color track_color: track < PassTiers.tier_colors.length
                                         ? PassTiers.tier_colors[track] : "#00000000"
    // A track without a colour stays invisible rather than turning black.
    function tinted(alpha) {
        return track_color.a > 0 ? Colors.with_alpha(track_color, alpha) : "#00000000";
    }
    readonly property real device_scale: UiRules.device_scale()
    readonly property real stack: icon.height + caption.implicitHeight

    width: 80
    height: 46
    opacity: cell && cell.unlocked ? 1 : 0.4
    radius: 8
    color: !has_reward ? "transparent" : claimed ? "#1F3DDC84" : tinted(reached ? 0.2 : 0.08)
    border.width: has_reward ? 1 : 0
    border.color: claimed ? "#993DDC84" : tinted(0.6)

    // The reward's emoji from its picture (as an EmojiGlyph draws it),
    // centred over the caption.
    Image {
        id: icon
        objectName: "rewardIcon"
        readonly property string text: box.has_reward ? box.cell.icon : ""
        visible: text.length > 0
        x: 3 + (74 - width) / 2
        y: 3 + (46 - 6 - box.stack) / 2
        width: implicitWidth / box.device_scale
        height: implicitHeight / box.device_scale
        source: text.length > 0
                ? "image://emoji/14/ffffff/" + box.device_scale + "/" + encodeURIComponent(text) : ""
        smooth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        id: caption
        objectName: "rewardCaption"
        visible: box.has_reward
        x: 3
        y: icon.y + icon.height
        width: 74
        text: box.has_reward ? PassRules.reward_caption(box.cell.claimed, box.cell.unlocked, box.cell.label) : ""
        textFormat: Text.PlainText
        font.pointSize: UiRules.pt(9.5)
        color: "#F5F1FB"
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Loader {
        objectName: "rewardEmptySlot"
        anchors.fill: parent
        active: !box.has_reward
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
