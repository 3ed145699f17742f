import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The home page: the dashboard over the whole page area, built afresh on each
// visit. The dashboard lays itself out for the area's size; when its rows
// need more height than that (announcements listed on a short window), the
// page scrolls rather than cut its bottom off.
Item {
    id: host
    objectName: "HomePageHost"

    PageScrollView {
        id: view
        objectName: "homeScroll"
        anchors.fill: parent
        contentHeight: Math.max(host.height, slot.item ? (slot.item as HomeDashboard).needed_height : 0)

        Loader {
            id: slot
            objectName: "homeDashboardSlot"
            width: host.width
            height: host.height
            sourceComponent: HomeDashboard {
                objectName: "HomeDashboard"
            }
        }
    }
}
