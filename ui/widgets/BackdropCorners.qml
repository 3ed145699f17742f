import QtQuick

// Rounds the corners of the box it fills without drawing the box into a
// picture of its own: four squares of `corner` pixels draw the window's
// backdrop again outside each arc. A layer would cost the window a second
// frame for every change inside the box. This holds only where the backdrop
// is all there is behind the box, and it must be the box's last child.
// Without a backdrop (a window that shows none) the corners stay square.
Item {
    id: corners
    property real corner: 0
    readonly property real side: Math.min(corner, Math.min(width, height) / 2)

    anchors.fill: parent
    visible: side > 0

    component Corner: BackdropPatch {
        property bool at_right: false
        property bool at_bottom: false
        x: at_right ? corners.width - width : 0
        y: at_bottom ? corners.height - height : 0
        width: corners.side
        height: corners.side
        arc_centre: Qt.point(at_right ? 0 : width, at_bottom ? 0 : height)
        arc_radius: corners.side
    }

    Corner { objectName: "topLeftCorner" }
    Corner { objectName: "topRightCorner"; at_right: true }
    Corner { objectName: "bottomLeftCorner"; at_bottom: true }
    Corner { objectName: "bottomRightCorner"; at_right: true; at_bottom: true }
}
