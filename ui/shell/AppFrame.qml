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
