import QtQuick
import Morkalin.Bridge

// A label with an on/off switch at the right; the whole row is clickable. A
// click inverts `checked` and then reports the new value; a change from the
// parent only moves the switch.
Item {
    id: row
    property string text
    property bool checked: false
    signal toggled(bool value)

    implicitWidth: label.implicitWidth + 50
    implicitHeight: Math.max(label.implicitHeight + 8, 30)
    height: implicitHeight

    EmojiText {
        id: label
        objectName: "label"
        width: Math.max(0, row.width - 50)
        height: row.height
        text: row.text
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        color: "#F5F1FB"
        font.pixelSize: 13
    }
    Item {
        objectName: "switchBox"
        x: Math.max(0, row.width - 40)
        width: 40
        height: row.height
        Rectangle {
            id: track
            objectName: "track"
            y: Math.max(row.height - 22, 0) / 2
            width: 40
            height: 22
            radius: 11
            color: row.checked ? "#9B4DFF" : "#22FFFFFF"
            Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.Linear } }
            Rectangle {
                objectName: "knob"
                x: row.checked ? 21 : 3
                y: 3
                width: 16
                height: 16
                radius: 8
                color: "#FFFFFF"
                Behavior on x {
                    NumberAnimation {
                        duration: 150
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
                    }
                }
            }
        }
    }
    MouseArea {
        objectName: "touch"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            row.checked = !row.checked;
            row.toggled(row.checked);
        }
    }
}
