import QtQuick
import Morkalin.Bridge

// One page host of the app frame: exists only while `page` names it (and, for
// the admin centre, while the player is an admin). Leaving the page destroys
// the host with everything inside it.
Loader {
    property string pageId
    property bool allowed: true
    property Component component
    anchors.fill: parent
    active: allowed && AppBridge.page === pageId
    sourceComponent: component
}
