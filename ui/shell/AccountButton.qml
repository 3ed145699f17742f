import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The round account button of the top bar; it opens the settings page on its
// account section.
Item {
    id: button
    width: 50
    height: 50

    BoxShadow {
        anchors.fill: body
        blur: 14
        radius: 25
        color: "#90000000"
    }
    Rectangle {
        id: body
        objectName: "body"
        anchors.fill: parent
        radius: 25
        color: "#E61A1228"
        border.width: AppBridge.premium_shell ? 2 : 1
        border.color: AppBridge.premium_shell ? "#E6BE79" : "#88D2B0FF"
    }
    NamedIcon {
        x: 12
        y: 12
        width: 26
        height: 26
        name: "user"
    }
    MouseArea {
        objectName: "touch"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            AppBridge.settings_tab = SettingsTab.Account
            AppBridge.navigate("settings")
        }
    }
}
