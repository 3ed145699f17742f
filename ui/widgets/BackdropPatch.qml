import QtQuick
import Morkalin.Bridge

// Draws the window's backdrop again where this item lies, pixel for pixel:
// with an arc, it rounds a box's corner (`BackdropCorners`). The part of the
// backdrop, cut by the arc, is a picture made once per place and window
// size. Nothing is drawn while no main window shows a backdrop.
Image {
    id: patch
    // Inside the arc nothing is drawn, outside it the backdrop, smoothed
    // along it; no arc for a radius of 0. The centre is in this item's pixels.
    property point arc_centre: Qt.point(0, 0)
    property real arc_radius: 0
    // False to draw nothing (while what it lies under is not there).
    property bool shown: true
    // The window's backdrop Image, with the picture_id it names it by.
    readonly property var backdrop: Backdrop.picture
    // Where this item lies on the backdrop, worked out again whenever either
    // moves or resizes within its parent.
    property point origin: Qt.point(0, 0)

    function place() {
        if (backdrop)
            origin = mapToItem(backdrop, 0, 0)
    }
    onXChanged: place()
    onYChanged: place()
    onWidthChanged: place()
    onHeightChanged: place()
    onBackdropChanged: place()
    Component.onCompleted: place()
    Connections {
        target: patch.backdrop
        function onWidthChanged() { patch.place() }
        function onHeightChanged() { patch.place() }
    }

    visible: shown && backdrop !== null && width > 0 && height > 0
    smooth: false
    source: visible ? "image://asset/patch/" + Math.round(origin.x) + "," + Math.round(origin.y) + ","
                      + Math.round(width) + "," + Math.round(height) + "/" + arc_centre.x + "," + arc_centre.y
                      + "," + arc_radius + "/" + backdrop.picture_id
                    : ""
}
