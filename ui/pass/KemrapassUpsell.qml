import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// For a player without a pass: what a pass gives, and the way to the shop's
// pass tab.
CardFrame {
    id: card
    objectName: "KemrapassUpsell"
    readonly property real inner: Math.max(0, width - 40)
    height: 154

    Column {
        x: 20
        y: 20
        width: card.inner
        spacing: 8
        SectionTitle {
            objectName: "passUpsellTitle"
            width: parent.width
            text: "คุณยังไม่มี Kemrapass"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MutedText {
            objectName: "passUpsellText"
            width: parent.width
            text: "เลือกซื้อแพสในร้านค้าเพื่อปลดล็อกสิทธิ์และรางวัลเพิ่มเติม"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ActionButton {
            objectName: "passUpsellButton"
            width: Math.max(card.inner, implicitWidth)
            kind: "gold"
            text: "ไปซื้อ Kemrapass ในร้านค้า"
            onClicked: AppBridge.navigate("events")
        }
    }
}
