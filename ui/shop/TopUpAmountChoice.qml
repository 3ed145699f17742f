import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One coin package: its price, the coins it gives and its bonus, amber while
// chosen. A click asks for the package's QR; a closed top-up or a package
// without its numbers does not react.
Item {
    id: choice
    property int row_index: -1
    property int baht: -1
    property int coins: -1
    property string bonus
    readonly property bool selected: AppBridge.topup_package_index === row_index
    readonly property bool usable: TopUpRules.package_usable(AppBridge.promptpay_set, baht, coins)
    readonly property real natural_width: Math.max(price.implicitWidth, coin.implicitWidth,
                                                   bonus_slot.item ? (bonus_slot.item as Item).implicitWidth : 0)

    height: 66

    Rectangle {
        objectName: "face"
        anchors.fill: parent
        radius: 10
        color: choice.selected ? "#29F2A93B" : touch.containsMouse ? "#10FFFFFF" : "#CC241938"
        border.width: choice.selected ? 2 : 1
        border.color: choice.selected ? "#F2A93B" : "#22B48CFF"
    }
    Column {
        objectName: "lines"
        width: choice.width
        y: (66 - height) / 2
        Text {
            id: price
            objectName: "priceLine"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: TopUpRules.price_line(choice.baht)
            maximumLineCount: 1
            color: "#F5F1FB"
            font.pixelSize: 15
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: coin
            objectName: "coinLine"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: TopUpRules.coin_line(choice.coins)
            maximumLineCount: 1
            color: "#F2A93B"
            font.pointSize: UiRules.pt(12.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Loader {
            id: bonus_slot
            objectName: "bonusSlot"
            active: choice.bonus !== ""
            width: parent.width
            sourceComponent: TopUpBonusLabel {
                objectName: "TopUpBonusLabel"
                width: choice.width
                text: choice.bonus
            }
        }
    }
    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        enabled: choice.usable
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: AppBridge.topup_select_package(choice.row_index)
    }
}
