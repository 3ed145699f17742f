import QtQuick
import QtQuick.Shapes
import Morkalin.Items
import Morkalin.Bridge
import Morkalin.Ui

// The tier-coloured face behind a pass tier's content: a dark rounded panel
// with a diagonal gradient, a radial glow on its right, an inner frame, a
// feather drawing and a small sparkle, all tinted by the tier. It takes no
// input; the host's elements drawn over it do.
Item {
    id: face
    property real tier_number: 1

    readonly property color accent: KemrapassRules.face_accent(tier_number)
    readonly property var stops: KemrapassRules.face_stops(tier_number)

    function tint(alpha_byte) {
        return Qt.rgba(accent.r, accent.g, accent.b, alpha_byte / 255);
    }

    AngledGradient {
        id: base
        objectName: "faceBase"
        anchors.fill: parent
        angle: 110
        radius: 12
        stops: [
            GradientStop { position: face.stops[0].position; color: face.stops[0].color },
            GradientStop { position: face.stops[1].position; color: face.stops[1].color },
            GradientStop { position: face.stops[2].position; color: face.stops[2].color }
        ]
    }
    Item {
        objectName: "faceClip"
        anchors.fill: parent

        // Cut to the face's rounded shape by painting the glow over that
        // shape only (see KemrapassGlow).
        KemrapassGlow {
            objectName: "faceGlow"
            x: face.width * 0.38
            y: -0.2 * face.height
            width: face.width * 0.62
            height: face.height * 1.4
            shape: Qt.rect(-x, -y, face.width, face.height)
            shape_radius: 12
            inner: face.tint(0x2E)
            middle: face.tint(0x0F)
            middle_at: 0.44
            outer: "transparent"
            outer_at: 0.75
        }
        Rectangle {
            objectName: "faceFrame"
            x: 6
            y: 6
            width: Math.max(0, face.width - 12)
            height: Math.max(0, face.height - 12)
            radius: 10
            color: "transparent"
            border.width: 1
            border.color: face.tint(0x59)
        }
        VectorShape {
            objectName: "faceFeather"
            x: face.width * 0.68
            y: face.height * 0.07
            width: face.width * 0.27
            height: face.height * 0.86
            ShapePath {
                strokeColor: face.tint(0x4C)
                strokeWidth: 1
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                scale: Qt.size(face.width * 0.27 / 100, face.height * 0.86 / 100)
                PathSvg {
                    path: "M 45 95 C 98 73 91 21 57 3 M 50 90 Q 15 78 29 68 Q 43 68 55 79 M 65 73 Q 23 58 38 49 Q 55 50 69 62 M 76 51 Q 39 34 53 26 Q 69 28 78 40 M 81 28 Q 63 11 68 7"
                }
            }
        }
        VectorShape {
            objectName: "faceSparkle"
            x: face.width * 0.51
            y: face.height * 0.12
            width: 15
            height: 15
            ShapePath {
                strokeColor: "transparent"
                fillColor: face.tint(0x61)
                scale: Qt.size(0.15, 0.15)
                PathSvg { path: "M 50 0 L 60 40 L 100 50 L 60 60 L 50 100 L 40 60 L 0 50 L 40 40 Z" }
            }
        }
    }
}
