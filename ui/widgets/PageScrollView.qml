import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// The standard scroll view of the pages: bars 14 px thick, and content as
// wide as the visible area unless the page sets a content width of its own.
// Built on the template, so these two are the view's only bars: the style's
// own view would keep its pair beside them, unattached, and show a handle
// under the pointer with nothing to scroll. A page whose assistive view
// holds its content alone turns parts_accessible off.
T.ScrollView {
    id: view
    property bool parts_accessible: true
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    contentWidth: availableWidth
    clip: true
    Accessible.ignored: !parts_accessible

    ScrollBar.vertical: ScrollBar {
        objectName: "verticalBar"
        parent: view
        x: view.width - width
        y: view.topPadding
        implicitWidth: 14
        height: view.availableHeight
        active: view.ScrollBar.horizontal.active
        Accessible.ignored: !view.parts_accessible
    }
    ScrollBar.horizontal: ScrollBar {
        objectName: "horizontalBar"
        parent: view
        x: view.leftPadding
        y: view.height - height
        implicitHeight: 14
        width: view.availableWidth
        active: view.ScrollBar.vertical.active
        Accessible.ignored: !view.parts_accessible
    }
}
