import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One topic of the notifications page: its label and switch. A click stores
// the new state; the switch follows the stored row from then on.
ToggleRow {
    id: row
    objectName: "NotificationTopicRow"
    property string topic_key
    property bool topic_on

    // A binding element, since the click assigns `checked` itself.
    Binding on checked {
        value: row.topic_on
    }
    onToggled: (value) => AppBridge.notify_setting(row.topic_key, value)
}
