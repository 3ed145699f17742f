import QtQuick
import Morkalin.Bridge

// The "Tab" key hint at the top centre of a round minimap of side `side`:
// bold white with a dark 1.5 px outline all round, a sixteenth of the side
// but never below 9 px (also for a side that is not a number), 3 px below
// the top; a host may give its own size and place instead. The outlined
// text is a picture made once per size; the hint itself is as large as the
// text, the outline reaching past it.
Item {
    id: hint
    property real side: 0
    property string text: "Tab"
    property real px: Math.fround(side * 0.0625) > 9 ? Math.fround(side * 0.0625) : 9
    readonly property real stroke: 1.5
    readonly property real device_scale: UiRules.device_scale()

    implicitWidth: text.length > 0 ? picture.implicitWidth / device_scale - 2 * stroke : 0
    implicitHeight: text.length > 0 ? picture.implicitHeight / device_scale - 2 * stroke : 0
    width: implicitWidth
    height: implicitHeight
    x: (side - width) / 2
    y: 3
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Image {
        id: picture
        objectName: "tabHintPicture"
        x: -hint.stroke
        y: -hint.stroke
        width: implicitWidth / hint.device_scale
        height: implicitHeight / hint.device_scale
        visible: hint.text.length > 0
        source: hint.text.length > 0
                ? "image://outlined/" + hint.px + "/FFFFFF/C0000000/" + hint.stroke + "/" + hint.device_scale + "/"
                  + encodeURIComponent(hint.text)
                : ""
        smooth: true
    }
}
