import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// "ประกาศสำคัญ": the header with the link to the notifications page and the
// announcement lines below it.
HomePanel {
    id: panel
    readonly property int rows: AppBridge.home_news_rows.count
    // With lines listed the panel is exactly as tall as they are.
    readonly property real exact_height: 66 + 45 * rows

    Item {
        objectName: "announcementsHeader"
        x: 17
        y: 17
        width: Math.max(0, panel.width - 36)
        height: 30
        NamedIcon {
            y: 4
            width: 26
            height: 22
            icon: "megaphone"
            tint: "#FF8CC1"
        }
        Text {
            x: 36
            width: Math.max(0, link.x - 10 - x)
            height: 30
            text: "ประกาศสำคัญ"
            color: "#FFFFFF"
            font.pixelSize: 18
            font.weight: Font.Bold
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            id: link
            objectName: "announcementsLink"
            x: parent.width - implicitWidth
            height: 30
            text: "ดูทั้งหมด ›"
            color: "#CFB1BC"
            font.pointSize: UiRules.pt(12.5)
            verticalAlignment: Text.AlignVCenter
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: AppBridge.navigate("notify")
            }
        }
    }
    AnnouncementList {
        objectName: "AnnouncementList"
        x: 17
        y: 17 + 30 + 4
        width: Math.max(0, panel.width - 36)
    }
}
