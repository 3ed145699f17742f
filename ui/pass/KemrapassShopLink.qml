import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// For a pass holder: the way to compare and upgrade tiers in the shop.
Item {
    objectName: "KemrapassShopLink"
    height: 36
    ActionButton {
        objectName: "passShopLinkButton"
        width: implicitWidth
        kind: "ghost"
        text: "ดูแพสและอัปเกรดในร้านค้า"
        onClicked: AppBridge.navigate("events")
    }
}
