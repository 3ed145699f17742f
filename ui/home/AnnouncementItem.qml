import QtQuick
import Morkalin.Bridge

// One announcement line, 41 px: a dot, the text, the "ใหม่" badge for new
// ones and the time at the right end; a hairline above every line but the
// first.
Item {
    id: line
    property string title
    property string time
    property bool is_new: false
    property int index: 0

    height: 41
    readonly property real title_end: width - (is_new ? 152 : 102)

    Loader {
        objectName: "announcementSeparator"
        active: line.index > 0
        width: line.width
        height: 1
        sourceComponent: Rectangle {
            color: "#1FB48CFF"
        }
    }
    Rectangle {
        objectName: "announcementDot"
        y: 17
        width: 7
        height: 7
        radius: 3.5
        color: "#C18CFF"
    }
    Text {
        objectName: "announcementTitle"
        x: 17
        width: Math.max(0, line.title_end - 17)
        height: 41
        text: line.title
        textFormat: Text.PlainText
        color: "#F5F1FB"
        font.pointSize: UiRules.pt(13.5)
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
    }
    Loader {
        objectName: "announcementBadge"
        active: line.is_new
        x: line.width - 142
        y: 10.5
        width: 40
        height: 20
        sourceComponent: Rectangle {
            radius: 6
            color: "#9B4DFF"
            Text {
                anchors.centerIn: parent
                text: "ใหม่"
                color: "#FFFFFF"
                font.pixelSize: 11
                font.weight: Font.Bold
            }
        }
    }
    Text {
        objectName: "announcementTime"
        x: line.width - 92
        width: 92
        height: 41
        text: line.time
        textFormat: Text.PlainText
        color: "#BCB1CF"
        font.pointSize: UiRules.pt(12.5)
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
    }
}
