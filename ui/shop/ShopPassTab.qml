import QtQuick
import Morkalin.Ui

// The shop's pass tab: the pass store in the standard scroll view, as wide
// as the tab and as high as its content needs; a new tab starts at the top.
PageScrollView {
    id: tab
    objectName: "ShopPassTab"
    contentWidth: Math.max(availableWidth, panel.minimum_width)
    contentHeight: Math.max(availableHeight, panel.implicitHeight)

    Item {
        objectName: "passContent"
        x: (tab.contentWidth - width) / 2
        width: tab.availableWidth
        height: tab.contentHeight
        KemrapassShopPanel {
            id: panel
            width: parent.width
            height: implicitHeight
        }
    }
}
