import QtQuick
import Morkalin.Ui

// "ยังไม่ได้อยู่ในเกม" in grey, one line, shown by a HUD look while the own
// dinosaur is not in the game; the look gives the size and whether it is
// centred or starts at the left.
HudLabel {
    property bool centred: false
    text: "ยังไม่ได้อยู่ในเกม"
    color: "#B6BDB9"
    horizontalAlignment: centred ? Text.AlignHCenter : Text.AlignLeft
}
