import QtQuick
import Morkalin.Bridge

// One pill of a TabStrip: its label centred, the selected look or the hover
// fill, and a click that reports its index.
Item {
    id: chip
    property string text
    property bool selected: false
    signal clicked()
    readonly property real label_width: label.implicitWidth

    implicitWidth: label.implicitWidth
    implicitHeight: 32
    height: 32

    Rectangle {
        id: pill
        objectName: "pill"
        anchors.fill: parent
        radius: 8
        border.width: 1
        color: chip.selected ? "#389B4DFF" : touch.containsMouse ? "#10FFFFFF" : "#CC241938"
        border.color: chip.selected ? "#9B4DFF" : "#3DB48CFF"
    }
    EmojiText {
        id: label
        objectName: "label"
        x: (chip.width - width) / 2
        y: (32 - height) / 2
        width: implicitWidth
        height: implicitHeight
        text: chip.text
        color: "#F5F1FB"
        font.pointSize: UiRules.pt(12.5)
    }
    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.clicked()
    }
}
