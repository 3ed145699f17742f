import QtQuick
import Morkalin.Bridge

// A 24 px pill with a short label, tinted with its colour (green when
// `success`); 10 px of tint on each side of the label.
Rectangle {
    id: badge
    property string text
    property color tint: "#BCB1CF"
    property bool success: false
    readonly property color base: success ? "#3DDC84" : tint
    // Only the exact opaque default switches the label to the light text.
    readonly property bool defaultTint: Qt.colorEqual(tint, "#BCB1CF")

    implicitWidth: label.implicitWidth + 20
    implicitHeight: 24
    width: implicitWidth
    height: 24
    radius: 12
    color: Colors.with_alpha(base, 0.14)
    border.width: 1
    border.color: Colors.with_alpha(base, 0.35)

    Text {
        id: label
        objectName: "badgeLabel"
        x: (badge.width - width) / 2
        y: (24 - height) / 2
        text: badge.text
        textFormat: Text.PlainText
        font.pointSize: UiRules.pt(11.5)
        font.weight: 600
        color: badge.success ? "#3DDC84" : (badge.defaultTint ? "#F5F1FB" : badge.tint)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
