import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The notifications page: under the header, the topics card (the topic
// switches and the test button) at a fixed width, and the card of recent
// notifications taking the rest of the row.
Item {
    id: host
    objectName: "NotificationsPageHost"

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
    // The topics card keeps its 460 px, the recent card takes the rest of
    // the row, 14 px after it. Placed by bindings, not a layout, so the rows
    // inside have their widths as they are made and each text is laid out
    // once, not first at no width.
    Item {
        objectName: "notifyCards"
        x: 20
        y: header.y + header.height + 14
        width: Math.max(0, host.width - 40)
        height: Math.max(0, host.height - 20 - y)

        CardFrame {
            id: topics_card
            objectName: "notifyTopicsCard"
            width: 460
            height: parent.height

            ColumnLayout {
                objectName: "topicsContent"
                x: 18
                y: 18
                // From the card, not the card's content area: that one is
                // anchored, and anchors give it its size only after the rows
                // are made.
                width: topics_card.width - 36
                height: topics_card.height - 36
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
                NotifyRowScroller {
                    objectName: "notifyTopicList"
                    // The width the layout gives, already as the rows are made.
                    width: parent.width
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 50
                    model: AppBridge.notify_topic_rows
                    row_spacing: 2
                    delegate: NotificationTopicRow {
                        width: parent ? parent.width : 0
                        topic_key: model.id
                        text: model.text
                        topic_on: model.on
                    }
                }
            }
        }
        CardFrame {
            id: recent_card
            objectName: "notifyRecentCard"
            x: 460 + 14
            width: Math.max(0, parent.width - x)
            height: parent.height

            ColumnLayout {
                objectName: "recentContent"
                x: 18
                y: 18
                width: recent_card.width - 36
                height: recent_card.height - 36
                spacing: 10

                SectionTitle {
                    objectName: "recentTitle"
                    Layout.fillWidth: true
                    text: "แจ้งเตือนล่าสุด"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Loader {
                    objectName: "recentEmptySlot"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    active: AppBridge.notification_rows.count === 0
                    visible: active
                    sourceComponent: NotificationsEmptyNote {}
                }
                Loader {
                    objectName: "recentListSlot"
                    width: parent.width
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 50
                    active: AppBridge.notification_rows.count > 0
                    visible: active
                    sourceComponent: RecentNotificationsList {}
                }
            }
        }
    }
}
