import QtQuick
import Morkalin.Bridge

// An invisible band along an edge or corner of the frameless window; a left
// press asks the shell to start the system resize from there.
MouseArea {
    property string edge
    acceptedButtons: Qt.LeftButton
    cursorShape: UiRules.resize_cursor(edge)
    onPressed: AppBridge.window_resize(edge)
}
