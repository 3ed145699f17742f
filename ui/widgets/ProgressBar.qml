import QtQuick
import Morkalin.Ui

// A rounded track with a fill of clamp(value, 0, 1) of its width, eased over
// 250 ms; a value that is not a number fills the bar.
Rectangle {
    id: bar
    property real value: 0
    property color fill_color: "#9B4DFF"
    readonly property real fraction: isNaN(value) ? 1 : Math.max(Math.min(value, 1), 0)

    implicitHeight: 8
    radius: height / 2
    color: "#14FFFFFF"

    Rectangle {
        objectName: "fill"
        height: bar.height
        width: bar.width * bar.fraction
        // Rounded as the track is; shorter than it is high, a narrower pill.
        radius: Math.min(bar.height, width) / 2
        color: bar.fill_color
        Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.Linear } }
    }
}
