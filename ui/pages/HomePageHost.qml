import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The home page: the dashboard over the whole page area, with the children
// that follow the bridge (slide dots, announcement rows or their empty note,
// trend cards, currency tiles) as the slots their components drop into.
Item {
    id: host
    objectName: "HomePageHost"

    Loader {
        objectName: "homeDashboardSlot"
        anchors.fill: parent
        sourceComponent: Item {
            id: dashboard
            objectName: "HomeDashboard"
            // The news block's slide; a new dashboard starts on the first.
            property int slide_index: 0

            Repeater {
                model: 3
                delegate: Item {
                    objectName: "SlidePagerDot"
                }
            }
            Item {
                objectName: "AnnouncementList"
                Repeater {
                    model: AppBridge.home_news_rows
                    delegate: Item {
                        objectName: "AnnouncementItem"
                    }
                }
                ReservedSlot {
                    objectName: "announcementEmptySlot"
                    name: "announcementEmptyNote"
                    active: AppBridge.home_news_rows.count === 0
                }
            }
            Repeater {
                model: AppBridge.home_species_rows
                delegate: Item {
                    objectName: "TopSpeciesCard"
                }
            }
            // The account card's two currencies (DNA and BONE).
            Repeater {
                model: 2
                delegate: Item {
                    objectName: "CurrencyTile"
                }
            }
        }
    }
}
