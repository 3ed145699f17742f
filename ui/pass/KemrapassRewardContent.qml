import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The reward's icon over its caption: the label, "✓ รับแล้ว" once claimed,
// or the label behind a padlock on a locked track.
Item {
    id: content
    property var cell
    readonly property real stack: icon.implicitHeight + caption.implicitHeight
    EmojiGlyph {
        id: icon
        objectName: "rewardIcon"
        x: 3
        y: 3 + (content.height - 6 - content.stack) / 2
        width: 74
        text: content.cell ? content.cell.icon : ""
        pixelSize: 14
        color: "#FFFFFF"
    }
    Text {
        id: caption
        objectName: "rewardCaption"
        x: 3
        y: icon.y + icon.implicitHeight
        width: 74
        text: content.cell ? PassRules.reward_caption(content.cell.claimed, content.cell.unlocked, content.cell.label) : ""
        textFormat: Text.PlainText
        font.pointSize: UiRules.pt(9.5)
        color: "#F5F1FB"
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
