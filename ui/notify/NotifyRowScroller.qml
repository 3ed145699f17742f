import QtQuick
import QtQuick.Controls.Basic

// A column of rows that scrolls in its own area, with 14 px bars shown only
// in a direction that overflows. The rows keep their own heights. A shown
// vertical bar has its own lane at the right, beside the rows, not over
// them (narrower rows only grow taller, so the bar stays shown).
Flickable {
    id: scroller
    property alias model: rows.model
    property alias delegate: rows.delegate
    property real row_spacing: 0
    readonly property real lane: vertical_bar.policy === ScrollBar.AlwaysOn ? vertical_bar.width : 0

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: column.width
    contentHeight: Math.max(height, column.height)
    ScrollBar.vertical: ScrollBar {
        id: vertical_bar
        objectName: "verticalBar"
        implicitWidth: 14
        policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }
    ScrollBar.horizontal: ScrollBar {
        objectName: "horizontalBar"
        implicitHeight: 14
        policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }
    Column {
        id: column
        objectName: "rowColumn"
        width: Math.max(0, scroller.width - scroller.lane)
        spacing: scroller.row_spacing
        Repeater {
            id: rows
        }
    }
}
