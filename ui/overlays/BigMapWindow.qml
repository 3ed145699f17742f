import QtQuick
import Qt5Compat.GraphicalEffects
import Morkalin.Ui

// The round map disc shown while the map key is held. It grows and fades in
// when `is_open` turns true and back when it turns false; program code sizes
// it, fills it and makes the window click-through.
OverlayFrameWindow {
    id: root

    property real window_w: 1920
    property real window_h: 1080
    property real open_size: 760
    property real open_x: 0
    property real open_y: 0
    property real closed_size: 200
    property real closed_x: 0
    property real closed_y: 0
    property bool is_open: false
    property string map_crop
    property var label_rows: null
    property var marker_rows: null
    property bool heading_visible: false
    property real heading: 0
    property string zone_name

    property real disc_size: is_open ? open_size : closed_size
    property real disc_x: is_open ? open_x : closed_x
    property real disc_y: is_open ? open_y : closed_y
    readonly property real disc_scale: disc_size / Math.max(open_size, 1)

    Behavior on disc_size { NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
    Behavior on disc_x { NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
    Behavior on disc_y { NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }

    title: "Map"
    fixed_w: window_w
    fixed_h: window_h

    Item {
        id: disc
        objectName: "bigMapDisc"
        x: root.disc_x
        y: root.disc_y
        width: root.disc_size
        height: root.disc_size
        opacity: root.is_open ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 160 } }

        // The picture and the rows are cut to the circle; the rings, the
        // arrow, the letter and the pill are drawn over them.
        Item {
            id: clipped
            anchors.fill: parent
            layer.enabled: true
            layer.effect: OpacityMask {
                maskSource: Rectangle {
                    width: clipped.width
                    height: clipped.height
                    radius: width / 2
                }
            }

            Image {
                objectName: "bigMapPicture"
                anchors.fill: parent
                source: root.map_crop
                fillMode: Image.Stretch
                cache: false
                Accessible.role: Accessible.Graphic
            }
            Repeater {
                model: root.label_rows
                delegate: OutlinedLabel {
                    text: model.text
                    font.weight: 600
                    font.pixelSize: Math.max(1, (model.small ? 11 : 13) * root.disc_scale)
                    x: model.x * root.disc_scale - width / 2
                    y: model.y * root.disc_scale - height / 2
                }
            }
            Repeater {
                model: root.marker_rows
                delegate: Rectangle {
                    readonly property real k: root.disc_scale
                    x: model.x * k - 12 * k
                    y: model.y * k - 12 * k
                    width: 24 * k
                    height: 24 * k
                    radius: 12 * k
                    color: "#B0000000"
                    border.width: 2
                    border.color: model.color
                    Text {
                        text: model.glyph
                        textFormat: Text.PlainText
                        color: "#FFFFFF"
                        font.pixelSize: Math.max(1, 12 * parent.k)
                        anchors.centerIn: parent
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 5
                border.color: "#F00A0D0C"
            }
            Rectangle {
                x: 3
                y: 3
                width: parent.width - 6
                height: parent.height - 6
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: "#FFD98A"
            }
        }

        Loader {
            objectName: "bigMapHeading"
            active: root.heading_visible
            readonly property real side: root.disc_size / 18
            x: (root.disc_size - side) / 2
            y: (root.disc_size - side) / 2
            width: side
            height: side
            sourceComponent: HeadingArrowMarker {
                heading: root.heading
                size: root.disc_size / 18
            }
        }

        OutlinedLabel {
            objectName: "bigMapNorth"
            text: "N"
            font.weight: 700
            font.pixelSize: Math.max(root.disc_size / 34, 10)
            x: (root.disc_size - width) / 2
            y: root.disc_size * 0.12
        }

        Loader {
            objectName: "bigMapZonePill"
            active: root.zone_name !== ""
            sourceComponent: Rectangle {
                x: (root.disc_size - width) / 2
                y: 24
                width: zoneLabel.implicitWidth + 24
                height: 26
                radius: 13
                color: "#C00A1C22"
                border.width: 1
                border.color: "#A07CECFF"
                OutlinedLabel {
                    id: zoneLabel
                    text: root.zone_name
                    font.pixelSize: 14
                    font.weight: 600
                    anchors.centerIn: parent
                }
            }
        }
    }
}
