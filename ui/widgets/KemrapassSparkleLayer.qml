import QtQuick
import QtQuick.Shapes
import Morkalin.Items

// The sparkles over a top-tier pass card: a faint ring, eight dots turning on
// an ellipse inside it and three four-pointed stars bobbing across it. All
// motion comes from `phase` (5 degrees a step); the layer has no timer and
// takes no input.
Item {
    id: sparkles
    property int phase: 0

    readonly property real turn: phase * 5 * 0.017453292519943295
    readonly property real pulse: (Math.sin(turn) + 1) * 0.5

    Item {
        objectName: "ringLayer"
        x: sparkles.width * 0.59
        y: 5
        width: sparkles.width * 0.38
        height: Math.max(0, sparkles.height - 10)
        opacity: 0.10 + 0.16 * sparkles.pulse
        VectorShape {
            anchors.fill: parent
            ShapePath {
                strokeColor: "#E1C4F0"
                strokeWidth: 1
                fillColor: "transparent"
                PathAngleArc {
                    centerX: sparkles.width * 0.38 * 0.5
                    centerY: Math.max(0, sparkles.height - 10) * 0.5
                    radiusX: sparkles.width * 0.38 * 0.47
                    radiusY: Math.max(0, sparkles.height - 10) * 0.47
                    startAngle: 0
                    sweepAngle: 360
                }
            }
        }
    }
    Repeater {
        model: [0, 1, 2, 3, 4, 5, 6, 7]
        Item {
            required property real modelData
            required property int index
            objectName: "orbitDot" + index
            readonly property bool key_dot: Math.abs(modelData) < 1e-6 || Math.abs(modelData - 4) < 1e-6
            readonly property real size: key_dot ? 4 : 2
            readonly property real angle: (modelData * 45 + sparkles.phase * 5) * 0.017453292519943295
            x: sparkles.width * (0.78 + 0.17 * Math.cos(angle)) - size / 2
            y: sparkles.height * (0.5 + 0.42 * Math.sin(angle)) - size / 2
            width: size
            height: size
            opacity: sparkles.pulse * 0.22 + 0.45
            Rectangle {
                anchors.fill: parent
                radius: parent.size / 2
                color: parent.key_dot ? "#FFE6B2" : "#E4C5F7"
            }
        }
    }
    Repeater {
        model: [0, 1, 2]
        Item {
            objectName: "sparkleStar" + index
            x: sparkles.width * (0.64 + 0.11 * modelData)
            y: sparkles.height * ((Math.sin((modelData * 120 + sparkles.phase * 5) * 0.017453292519943295) + 1)
                               * 0.5 * 0.55 + 0.18)
            width: 8
            height: 8
            opacity: sparkles.pulse * 0.3 + 0.22
            VectorShape {
                anchors.fill: parent
                ShapePath {
                    fillColor: "#FFEAC8"
                    strokeColor: "transparent"
                    scale: Qt.size(0.08, 0.08)
                    PathSvg { path: "M 50 0 L 61 39 L 100 50 L 61 61 L 50 100 L 39 61 L 0 50 L 39 39 Z" }
                }
            }
        }
    }
}
