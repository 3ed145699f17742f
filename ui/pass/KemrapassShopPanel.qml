import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The season pass store: a header with the view-my-pass button, the offer
// cards side by side, the state notes and the membership note, stacked 12 px
// apart. Cells are placed by hand so that the empty cards row keeps its
// place; absent notes take no room.
Item {
    id: panel
    objectName: "KemrapassShopPanel"

    readonly property real header_height: Math.max(36, title_column.implicitHeight)
    readonly property real cards_y: header_height + 12
    readonly property real loading_y: cards_y + cards.height + 12
    readonly property real status_y: loading_y + (loading.item ? (loading.item as Item).height + 12 : 0)
    readonly property real reload_y: status_y + (status.item ? (status.item as Item).height + 12 : 0)
    readonly property real note_y: reload_y + (reload.item ? 36 + 12 : 0)
    readonly property real minimum_width: my_pass.implicitWidth
    implicitHeight: note_y + note.height

    Item {
        objectName: "panelHeader"
        width: panel.width
        height: panel.header_height

        Column {
            id: title_column
            objectName: "titleColumn"
            width: Math.max(0, panel.width - my_pass.width)
            spacing: 4
            SectionTitle {
                objectName: "panelTitle"
                width: parent.width
                text: "KEMRAPASS · เลือกแพสของคุณ"
                font.pixelSize: 21
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            MutedText {
                objectName: "panelSubtitle"
                width: parent.width
                text: "ใช้เหรียญในบัญชี · อัปเกรดจ่ายเฉพาะส่วนต่างตามราคาที่เซิร์ฟเวอร์แจ้ง"
                font.pixelSize: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        ActionButton {
            id: my_pass
            objectName: "myPassButton"
            x: panel.width - width
            width: implicitWidth
            height: 36
            text: "ดู Kemrapass ของฉัน"
            onClicked: {
                AppBridge.bag_tab = BagTab.PassRewards;
                AppBridge.navigate("bag");
            }
        }
    }

    Item {
        id: cards
        objectName: "tierCardsRow"
        y: panel.cards_y
        width: panel.width
        // Every row is an offer: the program keeps only the tiers that get a card.
        readonly property int offers: tier_repeater.count
        readonly property real card_width: offers > 0 ? Math.max(0, (width - 10 * (offers - 1)) / offers) : 0
        height: offers > 0 ? 310 : 0

        Repeater {
            id: tier_repeater
            model: AppBridge.pass_tier_rows
            KemrapassTierList {
                objectName: "KemrapassTierList" + index
                card_width: cards.card_width
            }
        }
    }

    Loader {
        id: loading
        objectName: "loadingSlot"
        active: !AppBridge.pass_loaded
        y: panel.loading_y
        width: panel.width
        sourceComponent: KemrapassShopLoading {
            objectName: "KemrapassShopLoading"
            width: panel.width
        }
    }
    Loader {
        id: status
        objectName: "statusSlot"
        active: AppBridge.pass_loaded && AppBridge.pass_status !== ""
        y: panel.status_y
        width: panel.width
        sourceComponent: KemrapassShopStatusNote {
            objectName: "KemrapassShopStatusNote"
            width: panel.width
        }
    }
    Loader {
        id: reload
        objectName: "reloadSlot"
        active: AppBridge.pass_status_bad
        y: panel.reload_y
        sourceComponent: KemrapassReloadButton {
            objectName: "KemrapassReloadButton"
            width: Math.max(panel.width, label_width + 30)
        }
    }
    MutedText {
        id: note
        objectName: "membershipNote"
        y: panel.note_y
        width: panel.width
        text: "สิทธิ์สมาชิกใช้กับซีซันปัจจุบัน · เลเวลซีซันแยกจากระดับแพส"
        font.pixelSize: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
