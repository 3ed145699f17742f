import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The home page: the dashboard over the whole page area, built afresh on each
// visit.
Item {
    id: host
    objectName: "HomePageHost"

    Loader {
        objectName: "homeDashboardSlot"
        anchors.fill: parent
        sourceComponent: HomeDashboard {
            objectName: "HomeDashboard"
        }
    }
}
