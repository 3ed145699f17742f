import QtQuick

// One of the eight dots that circle the reel while the box spins.
Rectangle {
    property color accent
    width: 4
    height: 4
    radius: 2
    color: accent
}
