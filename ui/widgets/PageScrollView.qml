import QtQuick
import QtQuick.Controls.Basic

// The standard scroll view of the pages: bars 14 px thick, and content as
// wide as the visible area unless the page sets a content width of its own.
ScrollView {
    id: view
    contentWidth: availableWidth
    clip: true

    ScrollBar.vertical: ScrollBar {
        objectName: "verticalBar"
        parent: view
        x: view.width - width
        y: view.topPadding
        implicitWidth: 14
        height: view.availableHeight
        active: view.ScrollBar.horizontal.active
    }
    ScrollBar.horizontal: ScrollBar {
        objectName: "horizontalBar"
        parent: view
        x: view.leftPadding
        y: view.height - height
        implicitHeight: 14
        width: view.availableWidth
        active: view.ScrollBar.vertical.active
    }
}
