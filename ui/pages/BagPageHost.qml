import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The bag page: a scroll view whose column holds the header with the three
// tabs beside it, then the body of the chosen tab.
PageScrollView {
    id: bag
    objectName: "BagPageHost"

    readonly property real visible_width: availableWidth
    readonly property real body_y: header_row.y + header_row.height + 14
    readonly property bool has_body: dino.active || rewards.active || corpses.active
    readonly property real body_height: dino.active ? dino.height : rewards.active ? rewards.height
                                      : corpses.active ? corpses.height : 0
    contentHeight: column.height

    Item {
        id: column
        objectName: "bagColumn"
        x: (bag.contentWidth - bag.visible_width) / 2
        width: bag.visible_width
        height: Math.max(bag.availableHeight,
                         bag.has_body ? bag.body_y + bag.body_height + 20 : header_row.y + header_row.height + 20)

        Item {
            id: header_row
            objectName: "bagHeaderRow"
            x: 20
            y: 20
            width: Math.max(0, column.width - 40)
            height: Math.max(header.implicitHeight, 32)

            PageHeader {
                id: header
                objectName: "bagHeader"
                width: Math.max(implicitWidth, header_row.width - 12 - 500)
                height: header_row.height
                icon: "🎒"
                title: "กระเป๋า"
                subtitle: "ไดโนที่ฝากไว้ · ซากที่ซื้อ · รางวัล Kemrapass"
            }
            TabStrip {
                objectName: "bagTabs"
                x: header_row.width - 500
                width: 500
                height: header_row.height
                tabs: UiRules.bag_tab_labels(AppBridge.bag_corpse_count, AppBridge.pass_claimable)
                current_index: AppBridge.bag_tab
                onTab_clicked: (index) => {
                    AppBridge.bag_tab = index;
                    AppBridge.bag_select_tab(index);
                }
            }
        }
        // The bodies, in this order; exactly one exists while the tab is 0..2.
        Loader {
            id: dino
            readonly property string name: "DinoStorageTab"
            active: AppBridge.bag_tab === BagTab.Dinos
            x: 20
            y: bag.body_y
            width: header_row.width
            sourceComponent: DinoStorageTab {}
        }
        Loader {
            id: rewards
            readonly property string name: "BagPassRewardsTab"
            active: AppBridge.bag_tab === BagTab.PassRewards
            x: 20
            y: bag.body_y
            width: header_row.width
            sourceComponent: BagPassRewardsTab {}
        }
        Loader {
            id: corpses
            readonly property string name: "CorpseBagTab"
            active: AppBridge.bag_tab === BagTab.Corpses
            x: 20
            y: bag.body_y
            width: header_row.width
            sourceComponent: CorpseBagTab {}
        }
    }
}
