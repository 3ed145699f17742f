import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The 270 px side card "บัญชีของคุณ": the player's name over the banner, the
// two currencies and the bag button at the bottom.
Item {
    id: account
    property real page_height: 720

    readonly property real banner_height: Math.min(0.27 * page_height, 190)
    readonly property real shade_height: Math.min(0.28 * page_height, 200)
    readonly property real column_top: Math.min(0.21 * page_height, 150)
    // The two currencies, rebuilt whenever one of their sources changes.
    readonly property var currency_rows: [
        { icon: "dna", label: "DNA", colour: "#FF6BC8",
          value: UiRules.home_coin_value(AppBridge.coin_balance_text) },
        { icon: "bone", label: "BONE", colour: "#6BC2F2",
          value: UiRules.home_pass_points(AppBridge.pass_xp, AppBridge.pass_xp_per_level, AppBridge.pass_level) }
    ]
    width: 270

    BoxShadow {
        anchors.fill: parent
        radius: 18
        blur: 22
        color: "#55FF4D9B"
    }
    HomePanel {
        objectName: "accountCard"
        anchors.fill: parent
        radius: 18
        border_width: 1.5
        border_color: "#FF6CB0"
        angle: 170
        top_color: "#F2391824"
        bottom_color: "#F21E0C12"

        HomeRoundedPicture {
            objectName: "accountBanner"
            // The card's own rectangle: its corner is concentric with the
            // outline inside the border, which cuts the outer 1.5 px.
            x: -1.5
            y: -1.5
            width: 270
            height: account.banner_height
            source: "image://asset/pictures/home-account-banner.jpg"
            top_corner: 18
        }
        Rectangle {
            x: -1.5
            y: -1.5
            width: 270
            height: account.shade_height
            gradient: Gradient {
                GradientStop { position: 0.4; color: "#001E0C12" }
                GradientStop { position: 1.0; color: "#FF30141C" }
            }
        }
        Column {
            objectName: "accountColumn"
            x: 16 - 1.5
            y: account.column_top - 1.5
            width: 238
            spacing: 10
            Text {
                width: 238
                text: "บัญชีของคุณ"
                color: "#FBF1F5"
                font.pixelSize: 13
            }
            Text {
                objectName: "accountName"
                width: 238
                text: AppBridge.player_name
                textFormat: Text.PlainText
                color: "#FFFFFF"
                font.pixelSize: 21
                font.weight: Font.ExtraBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Repeater {
                model: 2
                delegate: CurrencyTile {
                    objectName: "CurrencyTile"
                    readonly property var row: account.currency_rows[index]
                    icon: row.icon
                    label: row.label
                    accent: row.colour
                    value: row.value
                    index: model.index
                }
            }
        }
        Rectangle {
            objectName: "bagButton"
            x: 16 - 1.5
            y: account.height - 16 - 50 - 1.5
            width: 238
            height: 50
            radius: 12
            color: bag_touch.containsMouse ? "#33FF4D9B" : "#14FF4D9B"
            border.width: 1.5
            border.color: bag_touch.containsMouse ? "#FF8CC1" : "#FF4D9B"
            Item {
                x: (238 - width) / 2
                width: 22 + 10 + bag_label.implicitWidth
                height: 50
                NamedIcon {
                    y: 14
                    width: 22
                    height: 22
                    icon: "bag"
                }
                Text {
                    id: bag_label
                    objectName: "bagLabel"
                    x: 32
                    height: 50
                    text: UiRules.home_bag_label(AppBridge.bag_corpse_count)
                    color: "#FFFFFF"
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    verticalAlignment: Text.AlignVCenter
                }
            }
            MouseArea {
                id: bag_touch
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: AppBridge.navigate("bag")
            }
        }
    }
}
