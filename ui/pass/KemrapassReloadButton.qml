import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// Asks for the pass data again after a failed request; each click is one
// more request.
ActionButton {
    text: "โหลด Kemrapass ใหม่"
    height: 36
    onClicked: AppBridge.shop_refresh()
}
