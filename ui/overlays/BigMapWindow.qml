import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The round map disc shown while the map key is held. It grows and fades in
// when `view.is_open` turns true and back when it turns false; program code sizes
// it, fills it and makes the window click-through.
OverlayFrameWindow {
    id: root

    // The disc's geometry, picture, rows and heading, written whole by
    // program code.
    property bigMapView view

    // How far the disc is open, 0 to 1. Only opening and closing animate:
    // geometry written while the disc rests takes effect at once, so a grow
    // always starts from the closed place that was set before it, never from
    // wherever an earlier write was still gliding.
    property real opening: view.is_open ? 1 : 0
    Behavior on opening { NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }

    readonly property real disc_size: view.closed_size + (view.open_size - view.closed_size) * opening
    readonly property real disc_x: view.closed_x + (view.open_x - view.closed_x) * opening
    readonly property real disc_y: view.closed_y + (view.open_y - view.closed_y) * opening
    readonly property real disc_scale: disc_size / Math.max(view.open_size, 1)

    title: "Map"
    fixed_w: view.window_w
    fixed_h: view.window_h

    Item {
        id: disc
        objectName: "bigMapDisc"
        x: root.disc_x
        y: root.disc_y
        width: root.disc_size
        height: root.disc_size
        opacity: root.view.is_open ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 160 } }

        // The picture and the rows are cut to the circle, whose edge the
        // dark ring covers; the rings, the arrow, the letter and the pill
        // are drawn over them.
        DiscClip {
            id: clipped
            anchors.fill: parent

            Image {
                objectName: "bigMapPicture"
                anchors.fill: parent
                source: root.view.map_crop
                fillMode: Image.Stretch
                cache: false
                Accessible.role: Accessible.Graphic
            }
            Repeater {
                model: root.view.label_rows
                delegate: OutlinedLabel {
                    text: model.text
                    font.weight: 600
                    font.pixelSize: Math.max(1, (model.small ? 11 : 13) * root.disc_scale)
                    x: model.x * root.disc_scale - width / 2
                    y: model.y * root.disc_scale - height / 2
                }
            }
            Repeater {
                model: root.view.marker_rows
                delegate: Rectangle {
                    readonly property real k: root.disc_scale
                    readonly property string glyph: model.glyph
                    x: model.x * k - 12 * k
                    y: model.y * k - 12 * k
                    width: 24 * k
                    height: 24 * k
                    radius: 12 * k
                    color: "#B0000000"
                    border.width: 2
                    border.color: model.color
                    Text {
                        text: parent.glyph
                        textFormat: Text.PlainText
                        color: "#FFFFFF"
                        font.pixelSize: Math.max(1, 12 * parent.k)
                        anchors.centerIn: parent
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
        // Over the cut, so the ring draws the disc's smooth edge.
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

        Loader {
            objectName: "bigMapHeading"
            active: root.view.heading_visible
            readonly property real side: root.disc_size / 18
            x: (root.disc_size - side) / 2
            y: (root.disc_size - side) / 2
            width: side
            height: side
            sourceComponent: HeadingArrowMarker {
                heading: root.view.heading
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
            active: root.view.zone_name !== ""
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
                    text: root.view.zone_name
                    font.pixelSize: 14
                    font.weight: 600
                    anchors.centerIn: parent
                }
            }
        }
    }
}
