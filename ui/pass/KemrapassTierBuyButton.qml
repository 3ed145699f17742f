import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The amber 28 px buy or upgrade button of an offer card: what the tier
// costs now, faded and inert while the pass data is missing or a pass
// request runs. A click asks to buy the offer's id.
ActionButton {
    property var row: ({})

    kind: "gold"
    small: true
    height: 28
    enabled: AppBridge.pass_loaded && !AppBridge.pass_busy && !AppBridge.pass_reloading
    text: KemrapassRules.buy_label(row.cost === undefined ? -1 : row.cost, row.price === undefined ? -1 : row.price)
    onClicked: AppBridge.pass_buy(row.id === undefined ? "" : row.id)
}
