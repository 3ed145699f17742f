import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The shop: a header with the balance and the bag shortcut, the tab strip,
// the notice bar and the body of the open tab. Rows are stacked by hand: the
// notice bar keeps its place in the stack while the pass tab hides it.
Item {
    id: shop
    objectName: "ShopPageHost"

    // Which list the history tab shows (true: the top-up records); kept
    // across tab changes while the page lives.
    property bool history_topups: false
    readonly property real inner_width: Math.max(0, width - 40)
    readonly property bool notice_shown: AppBridge.shop_tab !== ShopTab.Pass
    readonly property real strip_y: header.y + header.height + 10
    readonly property real notice_y: strip_y + strip.height + 10
    readonly property real body_y: notice_y + notice_box.height + 10

    Item {
        id: header
        objectName: "shopHeader"
        x: 20
        y: 20
        width: shop.inner_width
        height: Math.max(44, 36, title_column.implicitHeight, coins.implicitHeight)

        Loader {
            objectName: "shopHeaderIconSlot"
            active: true
            y: (header.height - 44) / 2
            width: 44
            height: 44
            sourceComponent: EmojiTile {
                objectName: "ShopHeaderIcon"
                text: "🛒"
            }
        }
        Column {
            id: title_column
            objectName: "shopTitleColumn"
            x: 44 + 12
            y: (header.height - height) / 2
            width: Math.max(0, coins.x - 12 - x)
            spacing: 1
            Text {
                objectName: "shopTitle"
                width: parent.width
                text: "ร้านค้า"
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "#F5F1FB"
                font.pixelSize: 25
                font.weight: 800
                font.italic: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Loader {
                objectName: "shopSubtitleSlot"
                active: true
                width: parent.width
                sourceComponent: Text {
                    objectName: "ShopSubtitle"
                    text: "ซื้อซาก · กล่องสุ่ม · รับเหรียญรายวัน · Kemrapass"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: "#BCB1CF"
                    font.pointSize: UiRules.pt(12.5)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        Text {
            id: coins
            objectName: "shopCoins"
            x: bag_button.x - 12 - width
            width: implicitWidth
            height: header.height
            verticalAlignment: Text.AlignVCenter
            text: UiRules.shop_coin_line(AppBridge.coin_balance_text)
            textFormat: Text.PlainText
            color: "#FFC65C"
            font.pixelSize: 20
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ActionButton {
            id: bag_button
            objectName: "shopBagButton"
            x: header.width - width
            y: (header.height - 36) / 2
            width: implicitWidth
            text: "🎒 กระเป๋า"
            onClicked: {
                AppBridge.bag_tab = BagTab.Corpses;
                AppBridge.navigate("bag");
            }
        }
    }

    // The tab buttons: the open tab gold, the others plain; they share the
    // row 8 px apart, none narrower than its label + 30.
    Item {
        id: strip
        objectName: "shopTabs"
        x: 20
        y: shop.strip_y
        width: shop.inner_width
        height: 36
        readonly property int current_index: AppBridge.shop_tab
        readonly property var labels: ["ซาก", "กล่องสุ่ม", "รายวัน", "เติมเหรียญ", "ประวัติ", "Kemrapass"]
        readonly property var label_widths: {
            const out = [];
            for (let i = 0; i < tab_buttons.count; ++i) {
                const b = tab_buttons.itemAt(i);
                out.push(b ? b.label_width : 0);
            }
            return out;
        }
        readonly property var widths: UiRules.share_widths(label_widths.map(w => w + 30), label_widths, width, 8)

        Repeater {
            id: tab_buttons
            model: strip.labels
            ActionButton {
                required property int index
                required property string modelData
                objectName: "tab" + index
                x: {
                    let at = 0;
                    for (let i = 0; i < index && i < strip.widths.length; ++i)
                        at += strip.widths[i] + 8;
                    return at;
                }
                // A number even for a removed entry (index −1): see CompassStatLine.
                width: strip.widths[index] ?? implicitWidth
                height: 36
                text: modelData
                kind: index === AppBridge.shop_tab ? "gold" : ""
                onClicked: {
                    AppBridge.shop_tab = index;
                    if (index === ShopTab.Pass)
                        AppBridge.shop_refresh();
                }
            }
        }
    }

    // No size of its own: hiding it leaves the box's cell where it is.
    Item {
        objectName: "shopNotice"
        visible: shop.notice_shown
        Rectangle {
            id: notice_box
            objectName: "shopNoticeBox"
            x: 20
            y: shop.notice_y
            width: shop.inner_width
            height: shop.notice_shown ? 40 : 0
            radius: 9
            color: AppBridge.shop_error ? "#60602622" : "#4057451C"
            Text {
                objectName: "shopNoticeText"
                x: 12
                y: (notice_box.height - height) / 2
                width: Math.max(0, shop.width - 64)
                text: AppBridge.corpse_bag_hint
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: AppBridge.shop_error ? "#FF5A64" : "#F5F1FB"
                font.pixelSize: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    // The tab bodies, in the order the page declares them (the pass tab
    // before the history tab); at most one exists.
    Item {
        objectName: "shopBody"
        x: 20
        y: shop.body_y
        width: shop.inner_width
        height: Math.max(0, shop.height - 20 - shop.body_y)

        ReservedSlot {
            name: "ShopCorpseTab"
            active: AppBridge.shop_tab === ShopTab.Corpses
            anchors.fill: parent
            sourceComponent: ShopCorpseTab { objectName: "ShopCorpseTab" }
        }
        ReservedSlot {
            name: "ShopLootBoxTab"
            active: AppBridge.shop_tab === ShopTab.LootBoxes
            anchors.fill: parent
            sourceComponent: ShopLootBoxTab { objectName: "ShopLootBoxTab" }
        }
        ReservedSlot {
            name: "ShopDailyTab"
            active: AppBridge.shop_tab === ShopTab.Daily
            anchors.fill: parent
            sourceComponent: ShopDailyTab { objectName: "ShopDailyTab" }
        }
        ReservedSlot {
            name: "ShopTopUpTab"
            active: AppBridge.shop_tab === ShopTab.TopUp
            anchors.fill: parent
            sourceComponent: ShopTopUpTab { objectName: "ShopTopUpTab" }
        }
        ReservedSlot {
            name: "ShopPassTab"
            active: AppBridge.shop_tab === ShopTab.Pass
            anchors.fill: parent
            sourceComponent: ShopPassTab { objectName: "ShopPassTab" }
        }
        ReservedSlot {
            name: "ShopHistoryTab"
            active: AppBridge.shop_tab === ShopTab.History
            anchors.fill: parent
            sourceComponent: ShopHistoryTab {
                objectName: "ShopHistoryTab"
                topups: shop.history_topups
                onChose: (topups) => shop.history_topups = topups
            }
        }
    }
}
