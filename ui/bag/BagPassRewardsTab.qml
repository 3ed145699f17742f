import QtQuick
import Morkalin.Ui

// The bag's third tab: the season pass rewards page, as wide as the column.
Item {
    id: tab
    objectName: "BagPassRewardsTab"
    implicitHeight: page.height
    height: implicitHeight

    KemrapassPage {
        id: page
        width: Math.max(0, tab.width)
    }
}
