import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The home page: the hero band, the quick-card row, the news and
// announcements, the event promotion and the trends, and the account card on
// the right. Every region is sized from the page's width and height, and the
// whole tree lives as long as the page; the host scrolls it when its rows
// need more than the height (`needed_height`).
Item {
    id: dashboard
    // The news slide on show; a new dashboard starts on the first.
    property int slide_index: 0

    // The page's adaptive lengths.
    readonly property real header_height: Math.min(0.26 * height, 236)
    readonly property real gap: Math.min(0.018 * height, 16)
    readonly property real bottom_height: Math.min(0.22 * height, 168)
    readonly property real main_width: width - 330
    readonly property int announcements: AppBridge.home_news_rows.count
    // Without announcements the middle row takes what the others leave; with
    // some it is exactly as tall as their panel (or the news stack, if taller)
    // and the rest of the page stays empty below the content row.
    readonly property real middle_height: announcements === 0
                                          ? height - header_height - gap - 16 - 106 - bottom_height
                                          : Math.max(news.minimum_height, announcements_panel.exact_height)
    readonly property real content_height: 74 + 16 + middle_height + 16 + bottom_height
    // Down to the bottom margin below the content row.
    readonly property real needed_height: header_height + gap + content_height + 16
    // The two panels of a row share its width 1.15 : 1 after the 16 px gap.
    readonly property real left_width: (main_width - 16) * 1.15 / 2.15
    readonly property real right_width: main_width - 16 - left_width

    function open_game() { AppBridge.join_game() }
    function open_map() { AppBridge.navigate("map") }
    function open_shop() {
        AppBridge.shop_tab = ShopTab.Corpses
        AppBridge.navigate("shop")
    }
    function open_events() { AppBridge.navigate("events") }
    function open_community() { AppBridge.open_community_invite() }
    function open_slide() {
        if (slide_index === 0) {
            // The section first: the settings page opens on it.
            AppBridge.settings_tab = SettingsTab.Version
            AppBridge.navigate("settings")
        } else if (slide_index === 1) {
            open_events()
        } else {
            AppBridge.navigate("map")
        }
    }
    function open_lootbox_shop() {
        AppBridge.shop_tab = ShopTab.LootBoxes
        AppBridge.navigate("shop")
    }

    HomeHeroBand {
        objectName: "homeHeader"
        x: 24
        width: Math.max(0, dashboard.width - 44)
        height: dashboard.header_height
        page_height: dashboard.height
    }

    Item {
        id: content
        objectName: "homeContent"
        x: 24
        y: dashboard.header_height + dashboard.gap
        width: Math.max(0, dashboard.width - 44)
        height: dashboard.content_height

        Item {
            id: main_column
            objectName: "homeMainColumn"
            width: dashboard.main_width
            height: content.height

            Item {
                id: quick_row
                objectName: "quickCardRow"
                width: main_column.width
                height: 74
                // Cards 2 to 5 start 4 px inside the previous card and share
                // the room after card 1 from their natural widths. When that
                // room is short of them, the four drop their pictograms and
                // share it from their bare titles instead. Only when even the
                // bare titles do not fit does card 1 give up width, down to
                // what its own texts need.
                readonly property var cards: [map_card, shop_card, events_card, community_card]
                readonly property real natural_total: cards.reduce((sum, c) => sum + c.natural_width, 0)
                readonly property real bare_total: cards.reduce((sum, c) => sum + c.bare_width, 0)
                // The four widths together, four 4 px overlaps included.
                readonly property real room: width - 300 + 16
                readonly property bool compact: natural_total > room + 0.01
                readonly property real enter_width: Math.min(300,
                    Math.max(enter_card.natural_width, width + 16 - bare_total))
                readonly property var widths: UiRules.share_widths([32, 32, 32, 32],
                    cards.map(c => compact ? c.bare_width : c.natural_width), width - enter_width + 4, -4)

                HomeEnterCard {
                    id: enter_card
                    objectName: "quickCard1"
                    width: quick_row.enter_width
                    onClicked: dashboard.open_game()
                }
                HomeQuickCard {
                    id: map_card
                    compact: quick_row.compact
                    objectName: "quickCard2"
                    x: enter_card.width - 4
                    width: quick_row.widths[0]
                    icon: "map"
                    title: "ดูแผนที่"
                    subtitle: "Map"
                    onClicked: dashboard.open_map()
                }
                HomeQuickCard {
                    id: shop_card
                    compact: quick_row.compact
                    objectName: "quickCard3"
                    x: map_card.x + map_card.width - 4
                    width: quick_row.widths[1]
                    icon: "cart"
                    title: "ร้านค้า"
                    subtitle: "Shop"
                    onClicked: dashboard.open_shop()
                }
                HomeQuickCard {
                    id: events_card
                    compact: quick_row.compact
                    objectName: "quickCard4"
                    x: shop_card.x + shop_card.width - 4
                    width: quick_row.widths[2]
                    icon: "trophy"
                    title: "กิจกรรม"
                    subtitle: "Event"
                    onClicked: dashboard.open_events()
                }
                HomeQuickCard {
                    id: community_card
                    compact: quick_row.compact
                    objectName: "quickCard5"
                    x: events_card.x + events_card.width - 4
                    width: quick_row.widths[3]
                    icon: "people"
                    title: "ชุมชน"
                    subtitle: "Community"
                    onClicked: dashboard.open_community()
                }
            }

            Item {
                objectName: "homeMiddleRow"
                y: 90
                width: main_column.width
                height: dashboard.middle_height
                HomeNewsCarousel {
                    id: news
                    objectName: "newsCarousel"
                    width: dashboard.left_width
                    height: parent.height
                    slide_index: dashboard.slide_index
                    onSlide_picked: (n) => dashboard.slide_index = n
                    onOpen_slide: dashboard.open_slide()
                }
                HomeAnnouncementsPanel {
                    id: announcements_panel
                    objectName: "announcementsPanel"
                    x: dashboard.left_width + 16
                    width: dashboard.right_width
                    height: parent.height
                }
            }

            Item {
                objectName: "homeBottomRow"
                y: 90 + dashboard.middle_height + 16
                width: main_column.width
                height: dashboard.bottom_height
                HomeEventPromo {
                    objectName: "eventPromo"
                    width: dashboard.left_width
                    height: parent.height
                    onOpen_lootbox_shop: dashboard.open_lootbox_shop()
                }
                HomeTrendsPanel {
                    objectName: "trendsPanel"
                    x: dashboard.left_width + 16
                    width: dashboard.right_width
                    height: parent.height
                }
            }
        }

        HomeAccountCard {
            objectName: "accountCardArea"
            x: dashboard.main_width + 16
            height: content.height
            page_height: dashboard.height
        }
    }
}
