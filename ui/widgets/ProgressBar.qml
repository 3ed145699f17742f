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
    // The fill is cut to the rounded track.
    layer.enabled: true
    layer.effect: RoundedCut { corner: bar.height / 2 }

    Rectangle {
        objectName: "fill"
        height: bar.height
        width: bar.width * bar.fraction
        radius: bar.height / 2
        color: bar.fill_color
        Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.Linear } }
    }
}
