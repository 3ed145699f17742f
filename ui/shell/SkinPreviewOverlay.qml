import QtQuick
import Morkalin.Bridge

// One picture (a top-up slip) over the dimmed window, fitted into the window
// less 40 px on every side; a click anywhere closes it.
Rectangle {
    anchors.fill: parent
    color: "#D8000000"

    Image {
        objectName: "viewPicture"
        anchors.fill: parent
        anchors.margins: 40
        source: AppBridge.skin_preview_image
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        Accessible.role: Accessible.Graphic
    }
    MouseArea {
        objectName: "closeArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: AppBridge.root_action()
    }
}
