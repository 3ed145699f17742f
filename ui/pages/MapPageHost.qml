import QtQuick
import Morkalin.Ui

// The map page's host: created by the app frame while the map page is shown
// and destroyed with all of the page's state when another page is chosen.
Item {
    objectName: "MapPageHost"

    MapPage {
        anchors.fill: parent
    }
}
