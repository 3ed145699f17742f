import QtQuick

// A thin horizontal bar filled to a fraction; an alert turns the fill red.
Item {
    id: bar
    property real unit: 1
    property real value: 0
    property color bar_color: "white"
    property bool alert: false

    implicitHeight: 6 * unit

    Rectangle {
        anchors.fill: parent
        radius: 3 * bar.unit
        color: "#1FFFFFFF"
        clip: true
        Rectangle {
            objectName: "barFill"
            height: parent.height
            radius: 3 * bar.unit
            width: parent.width * Math.max(0, Math.min(1, bar.value))
            visible: width > 0
            color: bar.alert ? "#FF5A5F" : bar.bar_color
        }
    }
}
