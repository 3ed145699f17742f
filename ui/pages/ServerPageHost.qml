import QtQuick
import Morkalin.Ui

// The server page's host: created by the app frame while the page is "dino"
// and destroyed when it changes, so each visit starts the panel afresh.
Item {
    objectName: "ServerPageHost"

    SocialPanel {
        width: parent.width
        height: parent.height
    }
}
