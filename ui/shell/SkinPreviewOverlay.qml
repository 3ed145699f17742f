import QtQuick
import Morkalin.Bridge

// One picture (a top-up slip) over the dimmed window, fitted into the window
// less 40 px on every side; a click anywhere or Escape closes it.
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
    // Takes the keys while shown, so Escape closes the viewer rather than
    // reaching what lies under it.
    FocusScope {
        objectName: "viewKeys"
        anchors.fill: parent
        focus: true
        Component.onCompleted: forceActiveFocus()
        Keys.onEscapePressed: (event) => {
            event.accepted = true;
            AppBridge.root_action();
        }
    }
}
