import QtQuick

// What every window over the game is: transparent, frameless, above other
// windows, taking no focus, and fixed at `fixed_w` x `fixed_h`. Program code
// adds the mouse pass-through once it is shown.
Window {
    property real fixed_w: 0
    property real fixed_h: 0

    color: "transparent"
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    // A window has whole pixels: the nearest, as program code logs and
    // places it (a plain assignment would cut 244.7 to 244).
    readonly property int whole_w: Math.round(fixed_w)
    readonly property int whole_h: Math.round(fixed_h)
    width: whole_w
    height: whole_h
    minimumWidth: whole_w
    maximumWidth: whole_w
    minimumHeight: whole_h
    maximumHeight: whole_h
}
