import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The product card of one corpse offer; a click asks to buy it. A blank
// slot (no id) keeps its place but is invisible and inert, and so is an offer
// without a price.
Item {
    id: card
    property string corpse_id
    property string name
    property string size
    property int price: 0
    readonly property bool buyable: corpse_id !== "" && price >= 0
    signal buy(string corpse_id)

    height: 206
    opacity: corpse_id !== "" ? 1 : 0

    readonly property real inner_width: Math.max(0, width - 16)
    readonly property real block_height: 96 + name_line.implicitHeight + size_line.implicitHeight
                                         + price_line.implicitHeight
    readonly property real block_y: 8 + (206 - 16 - block_height) / 2

    Rectangle {
        objectName: "cardBody"
        anchors.fill: parent
        radius: 10
        border.width: 1
        border.color: UiRules.corpse_border_colour(card.size)
        color: touch.containsMouse ? "#10FFFFFF" : "#CC241938"

        CarcassImage {
            objectName: "picture"
            x: 8
            y: card.block_y
            width: card.inner_width
            height: 96
            key: card.corpse_id
        }
        Text {
            id: name_line
            objectName: "nameLine"
            x: 8
            y: card.block_y + 96
            width: card.inner_width
            text: card.name
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            // Words wrap; a word longer than the card breaks, and a name
            // past two lines ends in "…", so the picture keeps its place.
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: "#F5F1FB"
            font.pixelSize: 13
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: size_line
            objectName: "sizeLine"
            x: 8
            y: name_line.y + name_line.implicitHeight
            width: card.inner_width
            text: UiRules.corpse_size_line(card.size)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            color: "#BCB1CF"
            font.pixelSize: 11
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: price_line
            objectName: "priceLine"
            x: 8
            y: size_line.y + size_line.implicitHeight
            width: card.inner_width
            text: UiRules.corpse_price_line(card.price)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            color: "#F2A93B"
            font.pointSize: UiRules.pt(12.5)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MouseArea {
            id: touch
            objectName: "touch"
            anchors.fill: parent
            enabled: card.buyable && !AppBridge.shop_reloading
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: card.buy(card.corpse_id)
        }
    }
}
