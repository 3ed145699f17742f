import QtQuick
import Morkalin.Bridge

// A raised push button: its fill is the base colour brightened at the top and
// darkened at the bottom; hover and press shift the base.
Rectangle {
    id: button
    property string label
    property color base: "#3A2D52"
    signal clicked()

    readonly property color shown: touch.pressed ? Colors.darker(base, 0.2)
                                 : touch.containsMouse ? Colors.brighter(base, 0.12) : base
    implicitWidth: Math.max(96, text.implicitWidth + 32)
    implicitHeight: 36
    radius: 10
    gradient: Gradient {
        GradientStop { position: 0.0; color: Colors.brighter(button.shown, 0.1) }
        GradientStop { position: 0.55; color: button.shown }
        GradientStop { position: 1.0; color: Colors.darker(button.shown, 0.08) }
    }
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: button.clicked()

    Text {
        id: text
        anchors.centerIn: parent
        text: button.label
        textFormat: Text.PlainText
        color: "#F5F1FB"
        font.pixelSize: 14
        font.weight: 600
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
