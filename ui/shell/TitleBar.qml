import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The window's own caption strip: dragging moves the window, a double click
// toggles maximise, and the three buttons sit flush at the right end.
Item {
    id: bar
    height: 34

    // The move is handed to the window manager only once the pressed pointer
    // has moved: a move begun on the press takes the pointer, and the window
    // manager then takes the clicks of a double click too.
    MouseArea {
        objectName: "dragArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        property point press_at
        property bool moving: false

        onPressed: mouse => {
            press_at = Qt.point(mouse.x, mouse.y);
            moving = false;
        }
        onPositionChanged: mouse => {
            const far = Qt.styleHints.startDragDistance;
            if (moving || (Math.abs(mouse.x - press_at.x) <= far && Math.abs(mouse.y - press_at.y) <= far))
                return;
            moving = true;
            AppBridge.window_drag();
        }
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
