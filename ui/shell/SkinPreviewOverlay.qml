import QtQuick
import Morkalin.Bridge

// The skin preview picture over the dimmed window; a click closes it.
Rectangle {
    anchors.fill: parent
    color: "#D8000000"

    Image {
        anchors.fill: parent
        anchors.margins: 40
        source: AppBridge.skin_preview_image
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    MouseArea {
        anchors.fill: parent
        onClicked: AppBridge.root_action()
    }
}
