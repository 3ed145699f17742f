import QtQuick
import Morkalin.Bridge

// A pill with a short label, tinted with its colour (green when `success`).
Rectangle {
    id: badge
    property string text
    property color tint: "#BCB1CF"
    property bool success: false
    readonly property color base: success ? "#3DDC84" : tint
    readonly property bool defaultTint: Qt.colorEqual(tint, "#BCB1CF")

    implicitWidth: Math.max(24, label.implicitWidth + 20)
    implicitHeight: Math.max(22, label.implicitHeight + 8)
    radius: 12
    color: Colors.with_alpha(base, 0.14)
    border.width: 1
    border.color: Colors.with_alpha(base, 0.35)

    Text {
        id: label
        objectName: "badgeLabel"
        anchors.centerIn: parent
        text: badge.text
        textFormat: Text.PlainText
        font.pointSize: UiRules.pt(11.5)
        font.weight: 600
        color: badge.success ? "#3DDC84" : (badge.defaultTint ? "#F5F1FB" : badge.tint)
    }
}
