import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The window's own caption strip: dragging moves the window, a double click
// toggles maximise, and the three buttons sit flush at the right end.
Item {
    id: bar
    height: 34

    MouseArea {
        objectName: "dragArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onPressed: AppBridge.window_drag()
        onDoubleClicked: AppBridge.window_toggle_maximize()
    }

    Row {
        anchors.right: parent.right
        height: parent.height
        TitleBarButton {
            objectName: "minButton"
            height: bar.height
            kind: "min"
            onClicked: AppBridge.window_minimize()
        }
        TitleBarButton {
            objectName: "maxButton"
            height: bar.height
            kind: AppBridge.window_maximized ? "restore" : "max"
            onClicked: AppBridge.window_toggle_maximize()
        }
        TitleBarButton {
            objectName: "closeButton"
            height: bar.height
            kind: "close"
            danger: true
            onClicked: AppBridge.window_hide()
        }
    }
}
