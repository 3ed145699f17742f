import QtQuick
import Morkalin.Bridge

// A place name as a small dark pill centred on its point. A minor label hides
// while `hide_small` holds (the zoomed-out map page; always on a HUD map).
Item {
    id: row
    property string text
    property color color: "#FFFFFF"
    property real map_x: 0
    property real map_y: 0
    property bool small: false
    property bool hide_small: false
    property real view_left: 0
    property real view_top: 0
    property real view_span_x: 1
    property real view_span_y: 1
    property real area_width: 0
    property real area_height: 0

    readonly property real ax: (map_x - view_left) / view_span_x * area_width
    readonly property real ay: (map_y - view_top) / view_span_y * area_height
    readonly property real pill_width: label.width + 10

    x: ax - pill_width / 2
    y: ay - 9
    width: 0
    height: 0
    // Strict, so a label exactly on a margin (or at a point that is not a
    // number) stays hidden.
    visible: !(small && hide_small) && ax > -80 && ax < area_width + 80 && ay > -20 && ay < area_height + 20

    Rectangle {
        objectName: "pill"
        width: row.pill_width
        height: 18
        radius: 9
        color: "#A0000000"
        border.width: 1
        border.color: Colors.with_alpha(row.color, 0.6)

        Text {
            id: label
            objectName: "text"
            x: (parent.width - width) / 2
            y: (18 - height) / 2
            text: row.text
            textFormat: Text.PlainText
            // One line, no wider than a label on the map can be.
            width: Math.min(implicitWidth, 220)
            maximumLineCount: 1
            elide: Text.ElideRight
            color: "#FFFFFF"
            font.pixelSize: row.small ? 10 : 11
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
