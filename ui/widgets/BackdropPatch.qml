import QtQuick
import Morkalin.Bridge

// Draws the window's backdrop again where this item lies, pixel for pixel.
// Under a box that is kept as a finished picture, it makes that picture
// opaque, so the window copies it instead of blending it over the backdrop;
// with an arc, it rounds a box's corner (`BackdropCorners`). Nothing is drawn
// while no main window shows a backdrop.
ShaderEffect {
    id: patch
    // Inside the arc nothing is drawn, outside it the backdrop, smoothed
    // along it; no arc for a radius of 0. The centre is in this item's pixels.
    property point arc_centre: Qt.point(0, 0)
    property real arc_radius: 0
    // False to draw nothing (while what it lies under is not there).
    property bool shown: true
    readonly property Item backdrop: Backdrop.picture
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
    readonly property size area: Qt.size(width, height)
    readonly property vector4d crop: backdrop && backdrop.width > 0 && backdrop.height > 0
        ? Qt.vector4d(origin.x / backdrop.width, origin.y / backdrop.height, width / backdrop.width,
            height / backdrop.height)
        : Qt.vector4d(0, 0, 1, 1)
    property variant source: backdrop
    fragmentShader: "qrc:/shaders/backdrop.frag.qsb"
}
