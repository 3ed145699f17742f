import QtQuick
import Morkalin.Bridge

// One shared pin: a 20 px disc in its kind's colour with the kind's glyph,
// centred on the pin's point and shown only while the point is inside the
// area (its edges included). The name tag shows while `show_label` holds.
Item {
    id: marker
    property int kind: 0
    property string label
    property real map_x: 0
    property real map_y: 0
    property bool show_label: false
    property real view_left: 0
    property real view_top: 0
    property real view_span_x: 1
    property real view_span_y: 1
    property real area_width: 0
    property real area_height: 0

    readonly property real bx: Math.fround((map_x - view_left) / view_span_x * area_width)
    readonly property real by: Math.fround((map_y - view_top) / view_span_y * area_height)

    x: bx - 10
    y: by - 10
    width: 0
    height: 0
    // Not-a-number fails every test, so a degenerate view hides the pin.
    visible: bx >= 0 && bx <= area_width && by >= 0 && by <= area_height

    Rectangle {
        objectName: "disc"
        width: 20
        height: 20
        radius: 10
        color: MapRules.pin_kind_color(marker.kind)
        border.width: 2
        border.color: "#111820"

        Text {
            objectName: "glyph"
            x: (20 - width) / 2
            y: (20 - height) / 2
            text: MapRules.pin_kind_glyph(marker.kind)
            textFormat: Text.PlainText
            color: "#101820"
            font.pixelSize: 12
            font.weight: Font.ExtraBold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Loader {
            objectName: "labelLoader"
            active: marker.show_label
            sourceComponent: MapPinLabel {
                objectName: "MapPinLabel"
                text: marker.label
            }
        }
    }
}
