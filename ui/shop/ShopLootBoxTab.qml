import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The loot boxes on offer, side by side from the left (a row wider than the
// tab scrolls sideways inside it), and the 58 px status panel at the bottom
// with the latest opening's headline and detail.
Item {
    id: tab

    Flickable {
        objectName: "boxStrip"
        width: tab.width
        height: box_row.height
        contentWidth: box_row.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        // Boxes that fit take no input of their own, as a plain row.
        interactive: contentWidth > width
        clip: interactive

        Row {
            id: box_row
            objectName: "boxRow"
            spacing: 12
            height: Math.max(0, tab.height - 58 - 8)
            Repeater {
                model: AppBridge.lootbox_rows
                LootBoxCard {
                    objectName: "box" + index
                    width: implicitWidth
                    height: parent.height
                    box_id: model.id
                    name: model.name
                    odds: model.odds
                    price: model.price
                }
            }
        }
    }
    CardFrame {
        id: panel
        objectName: "statusPanel"
        y: tab.height - 58
        width: tab.width
        height: 58
        readonly property real block: headline.implicitHeight + (detail.item ? (detail.item as Item).implicitHeight : 0)

        Text {
            id: headline
            objectName: "headline"
            x: 8
            y: 8 + (42 - panel.block) / 2
            width: Math.max(0, panel.width - 16)
            text: AppBridge.loot_title !== "" ? AppBridge.loot_title
                                              : "เลือกกล่องเพื่อดูรางวัล · ของที่ได้จะเข้ากระเป๋า"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "#F5F1FB"
            font.pixelSize: 14
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Loader {
            id: detail
            objectName: "detailSlot"
            active: AppBridge.loot_detail !== ""
            x: 8
            y: headline.y + headline.implicitHeight
            width: Math.max(0, panel.width - 16)
            sourceComponent: LootBoxStatusDetail {
                objectName: "LootBoxStatusDetail"
                width: Math.max(0, panel.width - 16)
            }
        }
    }
}
