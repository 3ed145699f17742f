import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The coin history or the player's own top-up records, one paged list at a
// time under a two-button switch. The choice is the shop page's: the tab
// reads it in `topups` and asks for a change with `chose`.
CardFrame {
    id: tab
    property bool topups: false
    signal chose(bool topups)

    readonly property real inner_width: Math.max(0, width - 36)
    readonly property var switch_widths: UiRules.share_widths(
        [coins_button.implicitWidth, topups_button.implicitWidth],
        [coins_button.label_width, topups_button.label_width], inner_width, 8)

    Item {
        objectName: "historySwitch"
        x: 18
        y: 18
        width: tab.inner_width
        height: 36
        ActionButton {
            id: coins_button
            objectName: "coinsButton"
            width: tab.switch_widths[0]
            text: "ประวัติเหรียญ"
            kind: tab.topups ? "" : "gold"
            onClicked: tab.chose(false)
        }
        ActionButton {
            id: topups_button
            objectName: "topupsButton"
            x: coins_button.width + 8
            width: tab.switch_widths[1]
            text: "รายการเติมเงิน"
            kind: tab.topups ? "gold" : ""
            onClicked: tab.chose(true)
        }
    }
    Loader {
        objectName: "coinListSlot"
        active: !tab.topups
        x: 18
        y: 18 + 36 + 12
        width: tab.inner_width
        sourceComponent: PagedList {
            objectName: "CoinHistoryList"
            rows: AppBridge.coin_history_rows
            empty_text: "ยังไม่มีรายการเหรียญ"
        }
    }
    Loader {
        objectName: "topupListSlot"
        active: tab.topups
        x: 18
        y: 18 + 36 + 12
        width: tab.inner_width
        sourceComponent: PagedList {
            objectName: "TopUpRecordList"
            rows: AppBridge.topup_history_rows
            empty_text: "ยังไม่มีรายการเติมเงิน"
        }
    }
}
