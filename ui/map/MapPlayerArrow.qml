import QtQuick
import Morkalin.Ui

// The local player: the heading arrow centred on the point.
HeadingArrowMarker {
    property real px: 0
    property real py: 0
    x: px - width / 2
    y: py - height / 2
    width: size
    height: size
}
