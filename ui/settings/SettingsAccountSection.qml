import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The account card: who is signed in, the service address (edited in
// AppBridge as typed, stored only by the save button) and sign-out. The save
// stores the hotkey picks as well, so it stays off while they clash.
CardFrame {
    id: section
    objectName: "SettingsAccountSection"

    readonly property bool save_enabled: AppBridge.hotkey_status === ""
    // The narrowest the card gets; below it the settings column scrolls sideways.
    implicitWidth: Math.max(160, save.implicitWidth + sign_out.implicitWidth + 10) + 44

    implicitHeight: column.implicitHeight + 44

    ColumnLayout {
        id: column
        objectName: "accountColumn"
        x: 22
        y: 22
        width: section.width - 44
        spacing: 14

        SectionTitle {
            objectName: "accountTitle"
            Layout.fillWidth: true
            text: "บัญชีและการเชื่อมต่อ"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "accountLine"
            Layout.fillWidth: true
            text: AppBridge.account_name
            textFormat: Text.PlainText
            color: "#F5F1FB"
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MutedText {
            objectName: "addressLabel"
            Layout.fillWidth: true
            text: "ที่อยู่เซิร์ฟเวอร์ Morkalin"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PageTextField {
            id: field
            objectName: "addressField"
            Layout.fillWidth: true
            Layout.minimumWidth: 160
            Layout.preferredHeight: Math.max(32, implicitHeight)
            Accessible.role: Accessible.EditableText
            Accessible.name: text
            // Shows what the program stores; every edit goes back at once.
            Binding on text {
                value: AppBridge.site_url
            }
            onTextEdited: AppBridge.site_url = text
        }
        Row {
            objectName: "accountButtons"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            spacing: 10
            ActionButton {
                id: save
                objectName: "accountSave"
                width: implicitWidth
                height: 36
                kind: "primary"
                text: "บันทึกการเชื่อมต่อ"
                enabled: section.save_enabled
                onClicked: AppBridge.settings_action()
            }
            ActionButton {
                id: sign_out
                objectName: "accountSignOut"
                width: implicitWidth
                height: 36
                text: "ออกจากระบบ"
                onClicked: AppBridge.account_action()
            }
        }
    }
}
