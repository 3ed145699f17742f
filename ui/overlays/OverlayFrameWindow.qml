import QtQuick

// What every window over the game is: transparent, frameless, above other
// windows, taking no focus, and fixed at `fixed_w` x `fixed_h`. Program code
// adds the mouse pass-through once it is shown.
Window {
    property real fixed_w: 0
    property real fixed_h: 0

    color: "transparent"
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    width: fixed_w
    height: fixed_h
    minimumWidth: fixed_w
    maximumWidth: fixed_w
    minimumHeight: fixed_h
    maximumHeight: fixed_h
}
