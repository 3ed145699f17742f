import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The notifications page: under the header, the topics card (the topic
// switches and the test button) at a fixed width, and the card of recent
// notifications taking the rest of the row. The topic rows and the recent
// rows are the slots their own components drop into.
Item {
    id: host
    objectName: "NotificationsPageHost"

    // A column of rows that scrolls in its own area, with 14 px bars shown
    // only in a direction that overflows.
    component RowScroller: Flickable {
        id: scroller
        property alias model: rows.model
        property string row_name
        property real row_height: 0
        property real row_spacing: 0
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: Math.max(height, column.height)
        ScrollBar.vertical: ScrollBar {
            implicitWidth: 14
            policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        ScrollBar.horizontal: ScrollBar {
            implicitHeight: 14
            policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        Column {
            id: column
            width: scroller.width
            spacing: scroller.row_spacing
            Repeater {
                id: rows
                delegate: Item {
                    objectName: scroller.row_name
                    width: column.width
                    height: scroller.row_height
                }
            }
        }
    }

    // The page column (20 px padding, 14 px between header and cards) is
    // placed by hand: the header's implicit width follows its own width, which
    // a column layout would read back while setting it.
    PageHeader {
        id: header
        objectName: "notifyHeader"
        x: 20
        y: 20
        width: Math.max(0, host.width - 40)
        height: implicitHeight
        icon: "🔔"
        title: "แจ้งเตือน"
        subtitle: "เลือกเรื่องที่อยากให้เตือน · ขึ้นมุมจอโดยไม่ดึงหน้าต่างขึ้นมาทับเกม"
    }
    RowLayout {
        objectName: "notifyCards"
        x: 20
        y: header.y + header.height + 14
        width: Math.max(0, host.width - 40)
        height: Math.max(0, host.height - 20 - y)
        spacing: 14

        CardFrame {
            objectName: "notifyTopicsCard"
            Layout.preferredWidth: 460
            Layout.minimumWidth: 460
            Layout.maximumWidth: 460
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "topicsContent"
                x: 18
                y: 18
                width: parent.width - 36
                height: parent.height - 36
                spacing: 6

                RowLayout {
                    objectName: "topicsTitleRow"
                    Layout.fillWidth: true
                    // Its title fills the row's height, which would otherwise
                    // make the whole row take the card's spare height.
                    Layout.fillHeight: false
                    Layout.minimumHeight: 28
                    spacing: 0
                    SectionTitle {
                        objectName: "topicsTitle"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        verticalAlignment: Text.AlignVCenter
                        text: "เปิด / ปิดแจ้งเตือน"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    ActionButton {
                        objectName: "notifyTestButton"
                        small: true
                        text: "🔔 ทดสอบ"
                        onClicked: AppBridge.notify_test()
                    }
                }
                Item {
                    objectName: "topicsSpacer"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 4
                }
                RowScroller {
                    objectName: "notifyTopicList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 50
                    model: AppBridge.notify_topic_rows
                    row_name: "NotificationTopicRow"
                    row_height: 30
                    row_spacing: 2
                }
            }
        }
        CardFrame {
            objectName: "notifyRecentCard"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "recentContent"
                x: 18
                y: 18
                width: parent.width - 36
                height: parent.height - 36
                spacing: 10

                SectionTitle {
                    objectName: "recentTitle"
                    Layout.fillWidth: true
                    text: "แจ้งเตือนล่าสุด"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                ReservedSlot {
                    objectName: "recentEmptySlot"
                    name: "NotificationsEmptyNote"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    active: AppBridge.notification_rows.count === 0
                    visible: active
                }
                Loader {
                    objectName: "recentListSlot"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 50
                    active: AppBridge.notification_rows.count > 0
                    visible: active
                    sourceComponent: RowScroller {
                        objectName: "RecentNotificationsList"
                        model: AppBridge.notification_rows
                        row_name: "NotificationRow"
                    }
                }
            }
        }
    }
}
