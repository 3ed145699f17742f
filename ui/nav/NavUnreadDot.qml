import QtQuick

// The small violet dot beside the announcements entry: there is something in
// the list. A 20 px wide cell of the tile's row; the dot sits at its left.
Item {
    implicitWidth: 20
    implicitHeight: 8

    Rectangle {
        objectName: "nav_unread_circle"
        x: 0
        y: 20
        width: 8
        height: 8
        radius: 4
        color: "#C18CFF"
    }
}
