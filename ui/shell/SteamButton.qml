import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The Steam sign-in button; never disabled, a click while waiting asks again.
Item {
    id: button
    width: 260
    height: 36

    readonly property color base: touch.pressed ? Colors.darker("#9B4DFF", 0.2)
                                : touch.containsMouse ? Colors.brighter("#9B4DFF", 0.12) : "#9B4DFF"
    property color shown: base
    Behavior on shown { ColorAnimation { duration: 120 } }

    // Its one action, the default, runs the press (Qt Quick would offer
    // it twice, for the role and for the handler).
    readonly property string accessible_actions: "press"
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: AppBridge.steam_login()

    BoxShadow {
        anchors.fill: body
        blur: touch.containsMouse ? 16 : 8
        radius: 10
        color: "#739B4DFF"
    }
    Rectangle {
        id: body
        objectName: "body"
        anchors.fill: parent
        radius: 10
        gradient: Gradient {
            GradientStop { position: 0.0; color: Colors.brighter(button.shown, 0.1) }
            GradientStop { position: 0.55; color: button.shown }
            GradientStop { position: 1.0; color: Colors.darker(button.shown, 0.08) }
        }
    }
    Text {
        id: label
        objectName: "label"
        anchors.centerIn: parent
        text: AppBridge.steam_login_pending ? "เปิดหน้า Steam อีกครั้ง" : "เข้าสู่ระบบด้วย Steam"
        textFormat: Text.PlainText
        font.pointSize: UiRules.pt(13.5)
        font.weight: 600
        color: "#F5F1FB"
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: AppBridge.steam_login()
    }
}
