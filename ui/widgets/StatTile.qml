import QtQuick
import Morkalin.Bridge

// One key-value line: a muted caption at the left and the value at the right
// edge, green while `ok`.
Item {
    id: tile
    property string label
    property string value
    property bool ok: false

    implicitWidth: caption.implicitWidth + shown.implicitWidth
    implicitHeight: 22
    height: 22

    EmojiText {
        id: caption
        objectName: "caption"
        width: Math.max(0, tile.width - shown.width)
        height: 22
        text: tile.label
        verticalAlignment: Text.AlignVCenter
        color: "#BCB1CF"
        font.pointSize: UiRules.pt(12.5)
    }
    Text {
        id: shown
        objectName: "value"
        x: tile.width - width
        width: implicitWidth
        height: 22
        text: tile.value
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        color: tile.ok ? "#3DDC84" : "#F5F1FB"
        font.pointSize: UiRules.pt(12.5)
        font.weight: 600
    }
}
