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
        currentIndex: -1
        model: AppBridge.pass_level_rows
        // The gap after the last column: the row is N × 86 px wide.
        footer: Item { width: track.count > 0 ? 6 : 0; height: 1 }

        // Opens at the level before the player's and follows the level until
        // the player scrolls; never past the last column.
        readonly property real opening_x: PassRules.track_offset(AppBridge.pass_level, count, width)
        property bool moved: false
        // The offset counts from the first column, which need not stand at 0:
        // when the columns arrive into a track already laid out, the view
        // makes those around the wanted place first and guesses where the
        // first one stands (originX), a guess it keeps.
        function place() {
            if (!moved)
                contentX = originX + opening_x;
        }
        onOpening_xChanged: place()
        onContentWidthChanged: place()
        onOriginXChanged: place()
        onMovementStarted: moved = true
        // Until the view is complete it fills no further than its first
        // column: complete, it moves to the player's level, and the columns
        // it would have made at its start are not made just to be dropped.
        property bool opened: false
        displayMarginEnd: opened ? 0 : -width
        Component.onCompleted: {
            place();
            opened = true;
        }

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
