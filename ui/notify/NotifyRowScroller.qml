import QtQuick
import QtQuick.Controls.Basic

// A column of rows that scrolls in its own area, with 14 px bars shown only
// in a direction that overflows. The rows keep their own heights.
Flickable {
    id: scroller
    property alias model: rows.model
    property alias delegate: rows.delegate
    property real row_spacing: 0

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: width
    contentHeight: Math.max(height, column.height)
    ScrollBar.vertical: ScrollBar {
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
        width: scroller.width
        spacing: scroller.row_spacing
        Repeater {
            id: rows
        }
    }
}
