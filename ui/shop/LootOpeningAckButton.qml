import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// "รับทราบ" once the answer is in: as wide as the card's content, never
// narrower than its label.
ActionButton {
    property real content_width
    width: Math.max(content_width, label_width + 30)
    height: 36
    kind: "gold"
    text: "รับทราบ"
    onClicked: AppBridge.lootbox_ack_opening()
}
