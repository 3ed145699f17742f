import QtQuick
import Morkalin.Bridge

// One place name on the hex HUD's map: a dark rounded box centred on the
// name's point, sized by the HUD scale.
Rectangle {
    id: label
    property string text
    property real px: 0
    property real py: 0
    property real s: 0.75

    x: px - width / 2
    y: py - 7 * s
    width: name.implicitWidth + 8 * s
    height: 14 * s
    radius: 7 * s
    color: "#A8000000"

    Text {
        id: name
        objectName: "hexLabelText"
        x: (label.width - implicitWidth) / 2
        y: (label.height - implicitHeight) / 2
        text: label.text
        textFormat: Text.PlainText
        color: "#FFFFFF"
        font.pointSize: UiRules.pt(9 * label.s)
        font.weight: 500
        Accessible.role: Accessible.StaticText
        Accessible.name: label.text
    }
}
