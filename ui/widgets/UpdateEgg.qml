import QtQuick
import QtQuick.Shapes
import Morkalin.Items
import Morkalin.Bridge

// The self-update egg: an egg in a progress ring. Idle (progress < 0) it
// offers the update and a press asks for it; while downloading the ring fills
// and the shell cracks; hatched (progress >= 1) a hatchling replaces the egg.
Item {
    id: egg
    property real progress: -1
    property string version
    signal start_update()

    readonly property bool idle: !(progress >= 0)
    readonly property bool hatched: progress >= 1
    readonly property real clamped: Math.min(Math.max(progress, 0), 1)

    width: 40
    height: 40
    implicitWidth: 40
    implicitHeight: 40

    // Its one action, the default, runs the press (Qt Quick would offer
    // it twice, for the role and for the handler).
    readonly property string accessible_actions: "press"
    Accessible.role: Accessible.Button
    Accessible.name: progress >= 0 ? "กำลังอัปเดต" : "อัปเดตเป็น v" + version
    Accessible.onPressAction: egg.press()

    function press() {
        if (progress < 0)
            egg.start_update()
    }

    // 1. ring. The paths are written in their view boxes and scaled as
    // paths, never as items: an item's scale would thin their strokes too.
    VectorShape {
        width: 40; height: 40
        ShapePath {
            scale: Qt.size(0.4, 0.4)
            fillColor: "transparent"
            strokeColor: "#1cffffff"
            strokeWidth: 3
            PathSvg { path: "M 50 4 A 46 46 0 1 1 49.99 4" }
        }
    }
    // 2. progress arc
    Loader {
        objectName: "eggArc"
        active: egg.progress >= 0
        sourceComponent: VectorShape {
            width: 40; height: 40
            ShapePath {
                scale: Qt.size(0.4, 0.4)
                fillColor: "transparent"
                strokeColor: egg.progress >= 1 ? "#3ddc84" : "#ffc65c"
                strokeWidth: 3.5
                PathSvg { path: UiRules.egg_arc_path(egg.progress) }
            }
        }
    }
    // 3. halo
    Loader {
        objectName: "eggHalo"
        active: egg.idle
        x: 4; y: 4
        sourceComponent: VectorShape {
            width: 32; height: 32
            opacity: touch.containsMouse ? 1.0 : 0.6
            ShapePath {
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: 16; centerY: 16; centerRadius: 16
                    focalX: 16; focalY: 16
                    GradientStop { position: 0.0; color: "#55ffc65c" }
                    GradientStop { position: 0.7; color: "#00ffc65c" }
                }
                PathSvg { path: "M 16 0 A 16 16 0 1 1 15.99 0 Z" }
            }
        }
    }
    // 4. egg group, drawn in a 100 x 130 grid scaled onto 20 x 26
    Item {
        objectName: "eggGroup"
        x: 10; y: 7
        width: 20; height: 26
        visible: !egg.hatched

        VectorShape {
            width: 20; height: 26
            ShapePath {
                scale: Qt.size(0.2, 0.2)
                strokeColor: "#6b4f2a"
                strokeWidth: 1
                fillGradient: LinearGradient {
                    // 160 degrees: from the top, slightly left, to the bottom;
                    // in the item's pixels, which the path's scale leaves alone.
                    x1: (50 - 65 * Math.sin(20 * Math.PI / 180)) * 0.2; y1: 0
                    x2: (50 + 65 * Math.sin(20 * Math.PI / 180)) * 0.2; y2: 26
                    GradientStop { position: 0.0; color: "#f6e7c4" }
                    GradientStop { position: 0.6; color: "#d9b77a" }
                    GradientStop { position: 1.0; color: "#a8834a" }
                }
                PathSvg {
                    path: "M 50 3 C 24 3 6 56 6 84 C 6 112 26 127 50 127 C 74 127 94 112 94 84 C 94 56 76 3 50 3 Z"
                }
            }
        }
        Repeater {
            model: [[30, 40, 4], [62, 58, 5], [40, 88, 3.5], [70, 96, 3]]
            Rectangle {
                required property var modelData
                x: modelData[0] * 0.2
                y: modelData[1] * 0.2
                width: modelData[2]
                height: modelData[2]
                radius: modelData[2] / 2
                color: "#908a6a3a"
            }
        }
        Repeater {
            model: [
                { threshold: 0.25, path: "M 20 70 L 32 62 L 40 72 L 50 60" },
                { threshold: 0.55, path: "M 50 60 L 60 70 L 70 58 L 82 68" },
                { threshold: 0.8, path: "M 40 72 L 44 86 M 70 58 L 66 44" }
            ]
            Loader {
                id: crack
                required property int index
                required property var modelData
                objectName: "eggCrack" + index
                active: egg.clamped > modelData.threshold
                sourceComponent: VectorShape {
                    width: 20; height: 26
                    ShapePath {
                        scale: Qt.size(0.2, 0.2)
                        fillColor: "transparent"
                        strokeColor: "#3d2a12"
                        strokeWidth: 1.3
                        PathSvg { path: crack.modelData.path }
                    }
                }
            }
        }
    }
    // 5. hatchling
    Loader {
        objectName: "eggHatchling"
        active: egg.hatched
        anchors.centerIn: parent
        sourceComponent: Text {
            text: "🦖"
            font.pixelSize: 20
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    // 6. badge
    Loader {
        objectName: "eggBadge"
        active: egg.idle
        x: 27; y: -1
        sourceComponent: Rectangle {
            width: 14; height: 14
            radius: 7
            color: "#9b4dff"
            border.width: 2
            border.color: "#0b0d0e"
            Text {
                anchors.centerIn: parent
                text: "↑"
                font.pixelSize: 8
                font.weight: 800
                color: "#ffffff"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    // 7. touch area
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: egg.idle ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: egg.press()
    }
}
