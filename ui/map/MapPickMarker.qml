import QtQuick

// The amber "+" on the point picked for a new pin, drawn wherever it falls.
Rectangle {
    id: pick
    property real map_x: 0
    property real map_y: 0
    property real view_left: 0
    property real view_top: 0
    property real view_span_x: 1
    property real view_span_y: 1
    property real area_width: 0
    property real area_height: 0

    readonly property real bx: Math.fround((map_x - view_left) / view_span_x * area_width)
    readonly property real by: Math.fround((map_y - view_top) / view_span_y * area_height)

    x: bx - 12
    y: by - 12
    width: 24
    height: 24
    radius: 12
    color: "#151A22"
    border.width: 2
    border.color: "#F2A93B"

    Text {
        objectName: "plus"
        x: (24 - width) / 2
        y: (24 - height) / 2
        text: "+"
        color: "#F2A93B"
        font.pixelSize: 20
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
