import QtQuick
import Morkalin.Bridge

// Rounds the corners of the box it fills without drawing the box into a
// picture of its own: four squares of `corner` pixels draw the window's
// backdrop again outside each arc. A layer would cost the window a second
// frame for every change inside the box. This holds only where the backdrop
// is all there is behind the box, and it must be the box's last child.
// Without a backdrop (a window that shows none) the corners stay square.
Item {
    id: corners
    property real corner: 0
    readonly property Item backdrop: Backdrop.picture
    readonly property real side: Math.min(corner, Math.min(width, height) / 2)
    // Where the box lies on the backdrop, worked out again whenever either
    // resizes; the boxes that use this do not move otherwise.
    property point origin: Qt.point(0, 0)

    function place() {
        if (backdrop)
            origin = mapToItem(backdrop, 0, 0)
    }
    anchors.fill: parent
    visible: backdrop !== null && side > 0
    onWidthChanged: place()
    onHeightChanged: place()
    onBackdropChanged: place()
    Component.onCompleted: place()
    Connections {
        target: corners.backdrop
        function onWidthChanged() { corners.place() }
        function onHeightChanged() { corners.place() }
    }

    component Corner: ShaderEffect {
        // The arc's centre in the square: 0 or `side` along each axis.
        property bool at_right: false
        property bool at_bottom: false
        readonly property size area: Qt.size(width, height)
        readonly property vector4d crop: corners.backdrop
            ? Qt.vector4d((corners.origin.x + x) / corners.backdrop.width, (corners.origin.y + y) / corners.backdrop.height,
                width / corners.backdrop.width, height / corners.backdrop.height)
            : Qt.vector4d(0, 0, 1, 1)
        readonly property point centre: Qt.point(at_right ? 0 : width, at_bottom ? 0 : height)
        readonly property real corner: corners.side
        property variant source: corners.backdrop
        x: at_right ? corners.width - width : 0
        y: at_bottom ? corners.height - height : 0
        width: corners.side
        height: corners.side
        fragmentShader: "qrc:/shaders/backdropcorner.frag.qsb"
    }

    Corner { objectName: "topLeftCorner" }
    Corner { objectName: "topRightCorner"; at_right: true }
    Corner { objectName: "bottomLeftCorner"; at_bottom: true }
    Corner { objectName: "bottomRightCorner"; at_right: true; at_bottom: true }
}
