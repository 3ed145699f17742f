import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The top bar's offer of an update: the egg, then what it is doing and the
// version on offer; after a failed try, why it failed, until the egg is
// pressed again.
Item {
    id: notice
    // The updater's line at rest is the reason the last try failed.
    readonly property bool failed: AppBridge.update_progress < 0 && AppBridge.update_version_text !== ""
    readonly property real textMin: Math.max(first.implicitWidth, second.implicitWidth)
    implicitWidth: textMin + 46
    // The least it is drawn in: a failure's reason may be cut short.
    readonly property real minimum_width: 46 + (failed ? first.implicitWidth : textMin)
    height: 70

    UpdateEgg {
        objectName: "egg"
        x: 0
        y: 15
        progress: AppBridge.update_progress
        version: AppBridge.update_latest_version
        onStart_update: AppBridge.update_start()
    }
    Column {
        x: 46
        // A reason longer than the bar has room for is cut short; the bar
        // gives the notice all the room it has for it.
        width: notice.failed ? Math.max(0, notice.width - 46) : Math.max(notice.width - 46, notice.textMin)
        anchors.verticalCenter: parent.verticalCenter
        Text {
            id: first
            objectName: "progressLine"
            width: parent.width
            text: UiRules.update_progress_label(AppBridge.update_progress)
            textFormat: Text.PlainText
            color: AppBridge.update_progress >= 1 ? "#3DDC84" : "#FFC65C"
            font.pointSize: UiRules.pt(11.5)
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: second
            objectName: "versionLine"
            width: parent.width
            text: notice.failed ? AppBridge.update_version_text : "v" + AppBridge.update_latest_version
            textFormat: Text.PlainText
            color: notice.failed ? "#FF5A64" : "#BCB1CF"
            elide: Text.ElideRight
            font.pixelSize: 10
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
