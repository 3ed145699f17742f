import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The in-game help page's slot: the help tools panel over the whole page
// area, made afresh each time the page is shown.
Item {
    id: host
    objectName: "HelpPageHost"

    HelpToolsPanel {
        anchors.fill: parent
    }
}
