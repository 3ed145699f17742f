import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One loot box on offer: its chest, name, tier line, odds and the open
// button. The tier (colour, line, picture width, button kind) follows the
// box id; the card is as wide as its picture, tier line and button need.
CardFrame {
    id: card
    property string box_id
    property string name
    property string odds
    property int price: 0

    readonly property var tier: UiRules.lootbox_tier(box_id)
    readonly property real inner_width: Math.max(0, width - 24)
    readonly property real content_width: Math.max(tier.picture_width, tier_line.implicitWidth,
                                                   open_button.label_width + 30)
    implicitWidth: content_width + 24
    border_color: tier.colour

    LootBoxImage {
        id: picture
        objectName: "picture"
        x: 12
        y: 12
        width: card.tier.picture_width
        height: 72
        key: card.box_id
    }
    Text {
        id: name_line
        objectName: "nameLine"
        x: 12
        y: picture.y + 72 + 6
        width: card.inner_width
        text: card.name
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        // Words wrap; a word longer than the card breaks, and a name past
        // two lines ends in "…".
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: "#F5F1FB"
        font.pixelSize: 16
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        id: tier_line
        objectName: "tierLine"
        x: 12
        y: name_line.y + name_line.implicitHeight + 6
        width: card.inner_width
        text: card.tier.line
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        color: card.tier.colour
        font.pixelSize: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "oddsLine"
        x: 12
        y: tier_line.y + tier_line.implicitHeight + 6
        width: card.inner_width
        height: Math.max(implicitHeight, open_button.y - 6 - y)
        text: card.odds
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: "#BCB1CF"
        font.pixelSize: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    ActionButton {
        id: open_button
        objectName: "openButton"
        x: 12
        y: card.height - 12 - 36
        width: Math.max(card.inner_width, label_width + 30)
        kind: card.tier.kind
        text: UiRules.lootbox_open_text(card.price)
        // An offer without a price cannot be opened.
        enabled: !AppBridge.lootbox_spinning && !AppBridge.shop_reloading && card.price >= 0
        onClicked: AppBridge.lootbox_open(card.box_id)
    }
}
