import QtQuick
import Morkalin.Bridge

// The second line of the loot-box status panel: what the latest opening is
// waiting for or put into the bag. One line, never wrapped.
Text {
    text: AppBridge.loot_detail
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.NoWrap
    color: "#BCB1CF"
    font.pixelSize: 11
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
