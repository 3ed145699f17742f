import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The top bar's offer of an update: the egg, then what it is doing and the
// version on offer.
Item {
    id: notice
    readonly property real textMin: Math.max(first.implicitWidth, second.implicitWidth)
    implicitWidth: textMin + 46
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
        width: Math.max(notice.width - 46, notice.textMin)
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
            text: "v" + AppBridge.update_latest_version
            textFormat: Text.PlainText
            color: "#BCB1CF"
            font.pixelSize: 10
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
