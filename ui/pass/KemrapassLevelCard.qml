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
    required property var host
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
    // Columns are made as they scroll into view, so a long season costs no
    // more to open than the columns on screen.
    ListView {
        id: track
        objectName: "passTrack"
        x: 14 + 86
        y: card.row_y
        width: Math.max(50, card.inner - 86)
        height: card.track_height
        clip: true
        orientation: ListView.Horizontal
        // Only the columns on screen: each is a handful of texts, quick to
        // make as it scrolls in.
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        spacing: 6
        model: AppBridge.pass_level_rows
        // The gap after the last column: the row is N × 86 px wide.
        footer: Item { width: track.count > 0 ? 6 : 0; height: 1 }

        // Opens at the level before the player's and follows the level until
        // the player scrolls; never past the last column.
        readonly property real opening_x: PassRules.track_offset(AppBridge.pass_level, count, width)
        property bool moved: false
        function place() {
            if (!moved)
                contentX = opening_x;
        }
        onOpening_xChanged: place()
        onContentWidthChanged: place()
        // While the track settles its width, the scroll bar writes back the
        // place it had worked out for the old width; until the player
        // scrolls, the bound place wins once the change is through.
        onContentXChanged: if (!moved && Math.abs(contentX - opening_x) > 0.5) replace.restart()
        onMovementStarted: moved = true
        PlainTimer {
            id: replace
            interval: 0
            onTriggered: track.place()
        }
        Component.onCompleted: place()

        ScrollBar.horizontal: ScrollBar {
            objectName: "trackBar"
            implicitHeight: 14
            policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            onPressedChanged: if (pressed) track.moved = true
        }

        delegate: KemrapassLevelTrack {
            required property int index
            required property var rewards
            required property int level
            required property bool reached
            objectName: "passLevel" + index
            height: track.height
            cells: rewards
            level_number: level
            level_reached: reached
            tier_index: card.host.tier_index
        }
    }
}
