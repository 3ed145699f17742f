import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The version card: the program and its version, the automatic check, a
// check now, the last check's outcome and, while a newer version is offered,
// the egg that installs it.
CardFrame {
    id: section
    objectName: "SettingsVersionSection"

    // The narrowest the card gets; below it the settings column scrolls sideways.
    implicitWidth: check.implicitWidth + 44

    implicitHeight: column.implicitHeight + 44

    ColumnLayout {
        id: column
        objectName: "versionColumn"
        x: 22
        y: 22
        width: section.width - 44
        spacing: 14

        Text {
            objectName: "versionTitle"
            Layout.fillWidth: true
            text: "MORKALIN VOICE"
            font.pixelSize: 14
            font.weight: 800
            color: "#F2A93B"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "versionLine"
            Layout.fillWidth: true
            text: "เวอร์ชัน " + AppBridge.app_version
            textFormat: Text.PlainText
            font.pixelSize: 28
            font.weight: 800
            color: "#F5F1FB"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MutedText {
            objectName: "versionNote"
            Layout.fillWidth: true
            text: "ตรวจหาเวอร์ชันใหม่อัตโนมัติทุก 5 นาที"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            objectName: "checkRow"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            ActionButton {
                id: check
                objectName: "checkButton"
                width: implicitWidth
                height: 36
                text: "ตรวจหาอัปเดต"
                onClicked: AppBridge.update_check()
            }
        }
        Loader {
            objectName: "statusSlot"
            active: AppBridge.update_status_text !== ""
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
            sourceComponent: VersionStatusLine {}
        }
        Loader {
            objectName: "eggSlot"
            active: AppBridge.update_available
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
            sourceComponent: UpdateEggTree {}
        }
    }
}
