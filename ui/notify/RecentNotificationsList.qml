import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The recent notifications, newest first, 6 px apart. A new notification
// refills the rows in place, so the scroll offset stays where it was.
NotifyRowScroller {
    objectName: "RecentNotificationsList"
    model: AppBridge.notification_rows
    row_spacing: 6
    delegate: NotificationRow {
        width: parent ? parent.width : 0
        time: model.time
        message: model.text
    }
}
