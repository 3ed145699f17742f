import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The signed-in content below the title bar: the top status bar and the page
// area, which holds exactly the host of the current page (or nothing).
Item {
    id: frame

    TopStatusBar {
        id: topBar
        objectName: "topStatusBar"
        width: frame.width
    }

    Item {
        id: pageArea
        objectName: "pageArea"
        y: 70
        width: frame.width
        height: Math.max(0, frame.height - 70)
        // The home page is kept as a finished picture while it does not
        // change, so the clock's tick above it redraws only the bar. Only
        // there: a change inside a kept picture costs the window a second
        // frame, which pages that animate (the pass, the shop's reels) or
        // redraw under a drag (the map) would pay on every step.
        layer.enabled: AppBridge.page === "home"
        layer.smooth: false

        PageSlot { pageId: "home"; component: Component { HomePageHost {} } }
        PageSlot { pageId: "dino"; component: Component { ServerPageHost {} } }
        PageSlot { pageId: "map"; component: Component { MapPageHost {} } }
        PageSlot { pageId: "voice"; component: Component { VoicePageHost {} } }
        PageSlot { pageId: "skin"; component: Component { SkinEditorPage {} } }
        PageSlot { pageId: "shop"; component: Component { ShopPageHost {} } }
        PageSlot { pageId: "bag"; component: Component { BagPageHost {} } }
        PageSlot { pageId: "notify"; component: Component { NotificationsPageHost {} } }
        PageSlot { pageId: "settings"; component: Component { SettingsPageHost {} } }
        PageSlot { pageId: "help"; component: Component { HelpPageHost {} } }
        PageSlot { pageId: "admin"; allowed: AppBridge.is_admin; component: Component { AdminPageHost {} } }
    }
}
