import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One currency of the account card, 238 x 58: the tinted icon, the name over
// the amount and the violet "+" that opens the shop where more can be had
// (coin top-up for the first tile, the season pass for the second).
Rectangle {
    id: tile
    property string icon
    property string label
    property color accent: "#FFFFFF"
    property string value
    property int index: 0

    width: 238
    height: 58
    radius: 12
    color: "#0AFFFFFF"
    border.width: 1
    border.color: "#26B48CFF"

    NamedIcon {
        objectName: "currencyIcon"
        x: 12
        y: 14
        width: 30
        height: 30
        icon: tile.icon
        tint: tile.accent
    }
    Column {
        x: 52
        width: 132
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "currencyLabel"
            width: parent.width
            text: tile.label
            textFormat: Text.PlainText
            color: "#BCB1CF"
            font.pixelSize: 11
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "currencyValue"
            width: parent.width
            text: tile.value
            textFormat: Text.PlainText
            color: "#FFFFFF"
            font.pixelSize: 17
            font.weight: Font.Bold
            wrapMode: Text.NoWrap
        }
    }
    Rectangle {
        objectName: "currencyPlus"
        x: 194
        y: 12
        width: 34
        height: 34
        radius: 9
        color: plus_touch.containsMouse ? "#B77BFF" : "#9B4DFF"
        Text {
            anchors.centerIn: parent
            text: "+"
            color: "#FFFFFF"
            font.pixelSize: 20
            font.weight: Font.Bold
        }
        MouseArea {
            id: plus_touch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                if (tile.index !== 0) {
                    AppBridge.navigate("events")
                } else {
                    AppBridge.shop_tab = ShopTab.TopUp
                    AppBridge.navigate("shop")
                }
            }
        }
    }
}
