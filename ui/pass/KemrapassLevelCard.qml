import QtQuick
import QtQuick.Controls.Basic
import Morkalin.Bridge
import Morkalin.Ui

// The reward track of the season: the track names on the left and one
// column per level in a row that scrolls sideways, opened at the player's
// level; a lane per track the player holds.
CardFrame {
    id: card
    objectName: "KemrapassLevelCard"
    required property Item host
    readonly property real inner: Math.max(0, width - 28)
    readonly property real track_height: (host.tier_index + 1) * 52 + 28 + 16
    implicitHeight: 14 + title.implicitHeight + 8 + track_height + 14
    height: implicitHeight

    SectionTitle {
        id: title
        objectName: "passLevelCardTitle"
        x: 14
        y: 14
        width: card.inner
        text: "🏆 รางวัลแต่ละเลเวล"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Column {
        objectName: "passTrackLabels"
        x: 14
        y: title.y + title.height + 8
        width: 78
        topPadding: 28
        spacing: 6
        Repeater {
            model: PassTiers.tier_names
            KemrapassTrackLabel {
                required property int index
                required property string modelData
                track: index
                name: modelData
                tier_index: card.host.tier_index
            }
        }
    }
    ScrollView {
        id: track
        objectName: "passTrack"
        x: 14 + 86
        y: title.y + title.height + 8
        width: Math.max(50, card.inner - 86)
        height: card.track_height
        contentWidth: levels.count * 86
        contentHeight: Math.max(height, 22 + 46 * (card.host.tier_index + 1) + 24)
        clip: true
        ScrollBar.vertical.policy: ScrollBar.AlwaysOff
        ScrollBar.horizontal.policy: contentWidth > width ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff

        // Opens at the level before the player's, never past the last column.
        readonly property real opening_x: UiRules.pass_track_offset(AppBridge.pass_level, levels.count, width)
        Binding {
            target: track.contentItem
            property: "contentX"
            value: track.opening_x
            when: !track.moved
            restoreMode: Binding.RestoreNone
        }
        property bool moved: false
        Connections {
            target: track.contentItem
            function onMovingChanged() { if (track.contentItem.moving) track.moved = true; }
        }

        Item {
            width: levels.count * 86
            height: track.contentHeight
            Repeater {
                id: levels
                model: AppBridge.pass_level_rows
                KemrapassLevelTrack {
                    required property int index
                    required property var rewards
                    required property int level
                    required property bool reached
                    objectName: "passLevel" + index
                    x: index * 86
                    cells: rewards
                    level_number: level
                    level_reached: reached
                    tier_index: card.host.tier_index
                }
            }
        }
    }
}
