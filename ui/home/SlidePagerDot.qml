import QtQuick

// One dot of the news pager: large and pink for the slide on show, small and
// translucent white otherwise. Only the dot itself takes a click.
Rectangle {
    id: dot
    property int slide: 0
    property int current: 0
    signal picked(int slide)
    readonly property bool active: slide === current
    readonly property real d: active ? 9 : 7

    y: (26 - d) / 2
    width: d
    height: d
    radius: d / 2
    color: active ? "#FF8CC1" : "#90FFFFFF"

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: dot.picked(dot.slide)
    }
}
