import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One size-filter chip of the corpse shop: gold while its filter is active.
ActionButton {
    property int filter: 0
    small: true
    width: implicitWidth
    kind: AppBridge.corpse_filter === filter ? "gold" : ""
    onClicked: AppBridge.shop_set_corpse_filter(filter)
}
