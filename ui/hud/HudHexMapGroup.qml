import QtQuick
import Morkalin.Bridge

// One marker group on the hex HUD's map: a dark disc with a thin ring in the
// group's colour and its icon text in white, centred on the group's point
// (`px`, `py` in the map block's pixels) and sized by the HUD scale `s`; the
// ring stays 1.5 px at every scale and a wide icon overhangs the disc.
Rectangle {
    id: group
    property string icon
    property color ring_color: "transparent"
    property real px: 0
    property real py: 0
    property real s: 0.75

    readonly property real side: Math.fround(s * 16)
    x: px - Math.fround(s * 8)
    y: py - Math.fround(s * 8)
    width: side
    height: side
    radius: side / 2
    color: "#B8000000"
    border.width: 1.5
    border.color: ring_color

    Text {
        id: glyph
        objectName: "groupIcon"
        x: (group.side - implicitWidth) / 2
        y: (group.side - implicitHeight) / 2
        text: group.icon
        textFormat: Text.PlainText
        color: "#FFFFFF"
        font.pointSize: UiRules.pt(Math.fround(group.s * 8))
        Accessible.role: Accessible.StaticText
        Accessible.name: group.icon
    }
}
