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
    readonly property real track_height: PassRules.track_height(host.tier_index)
    readonly property real row_y: title.y + title.height + 8
    implicitHeight: row_y + track_height + 14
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
        y: card.row_y
        width: 78
        height: card.track_height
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
    Flickable {
        id: track
        objectName: "passTrack"
        x: 14 + 86
        y: card.row_y
        width: Math.max(50, card.inner - 86)
        height: card.track_height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
        contentWidth: levels.count * 86
        // The tallest column: its badge and a box per held track, 6 px apart.
        contentHeight: Math.max(height, 22 + 4 * 6 + 46 * (card.host.tier_index + 1))

        // Opens at the level before the player's and follows the level until
        // the player scrolls; never past the last column.
        readonly property real opening_x: PassRules.track_offset(AppBridge.pass_level, levels.count, width)
        property bool moved: false
        function place() {
            if (!moved)
                contentX = opening_x;
        }
        onOpening_xChanged: place()
        onContentWidthChanged: place()
        onMovementStarted: moved = true
        Component.onCompleted: place()

        ScrollBar.horizontal: ScrollBar {
            objectName: "trackBar"
            implicitHeight: 14
            policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            onPressedChanged: if (pressed) track.moved = true
        }

        Row {
            objectName: "passLevelRow"
            height: track.contentHeight
            spacing: 6
            Repeater {
                id: levels
                model: AppBridge.pass_level_rows
                KemrapassLevelTrack {
                    required property int index
                    required property var rewards
                    required property int level
                    required property bool reached
                    objectName: "passLevel" + index
                    height: track.contentHeight
                    cells: rewards
                    level_number: level
                    level_reached: reached
                    tier_index: card.host.tier_index
                }
            }
        }
    }
}
