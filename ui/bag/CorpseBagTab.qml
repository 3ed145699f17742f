import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The bag's second tab: the corpses the player owns, five to a row, each of
// which spawns where the dinosaur stands; under the card, a link to the shop.
Item {
    id: tab
    objectName: "CorpseBagTab"
    readonly property real inner: Math.max(0, width - 36)
    implicitHeight: column.implicitHeight + 36 + 14 + 28
    height: implicitHeight

    CardFrame {
        id: card
        objectName: "corpseBagCard"
        width: tab.width
        height: Math.max(0, tab.height - 42)

        Column {
            id: column
            objectName: "corpseBagColumn"
            x: 18
            y: 18
            width: tab.inner
            spacing: 10

            Item {
                id: header
                objectName: "corpseBagHeader"
                width: parent.width
                readonly property real hint_width: Math.max(0, Math.min(hint.implicitWidth, width - title.implicitWidth))
                height: Math.max(title.implicitHeight, hint.contentHeight)
                SectionTitle {
                    id: title
                    objectName: "corpseBagTitle"
                    width: header.width - header.hint_width
                    height: header.height
                    verticalAlignment: Text.AlignVCenter
                    text: "🎒 กระเป๋าซาก"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                MutedText {
                    id: hint
                    objectName: "corpseBagHint"
                    x: header.width - header.hint_width
                    width: header.hint_width
                    height: header.height
                    verticalAlignment: Text.AlignVCenter
                    text: "กดเพื่อเสกตรงที่ไดโนคุณยืน (ต้องอยู่ในเกม)"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Loader {
                objectName: "corpseBagNoteSlot"
                width: parent.width
                active: AppBridge.corpse_bag_empty
                visible: active
                sourceComponent: CorpseBagEmptyNote {}
            }
            CorpseBagGrid {
                objectName: "corpseBagGrid"
                width: parent.width
                visible: count > 0
            }
        }
    }
    ActionButton {
        objectName: "corpseShopLink"
        y: tab.height - 28
        width: implicitWidth
        kind: "ghost"
        small: true
        text: "🛒 ซื้อซากเพิ่มที่ร้านค้า →"
        // The shop opens on whichever tab it showed last.
        onClicked: AppBridge.navigate("shop")
    }
}
