import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The hotkeys card: the push-to-talk key and the three in-game keys, the
// clash warning while two actions share a key, and the save button, which
// stays off while there is a clash. Picks live in AppBridge until saved.
CardFrame {
    id: section
    objectName: "HotkeysSection"

    readonly property bool save_enabled: AppBridge.hotkey_status === ""
    readonly property var row_labels: ["เปิด / ปิด HUD", "เปิด / ปิดหน้าต่างแอป", "กดค้างดูแผนที่"]
    // The narrowest the card gets; below it the settings column scrolls sideways.
    implicitWidth: Math.max(ptt.min_width, save.implicitWidth) + 44

    implicitHeight: column.implicitHeight + 44

    ColumnLayout {
        id: column
        objectName: "hotkeysColumn"
        x: 22
        y: 22
        width: section.width - 44
        spacing: 14

        SectionTitle {
            objectName: "hotkeysTitle"
            Layout.fillWidth: true
            text: "ปุ่มควบคุมระหว่างเล่นเกม"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MutedText {
            objectName: "hotkeysHint"
            Layout.fillWidth: true
            text: "เลือกปุ่มที่ถนัด แล้วกดบันทึกด้านล่าง"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        KeyBindingRow {
            id: ptt
            objectName: "pttRow"
            Layout.fillWidth: true
            label: "กดค้างเพื่อพูด"
            index: -1
        }
        Repeater {
            model: section.row_labels
            delegate: KeyBindingRow {
                Layout.fillWidth: true
                label: model.modelData
                index: model.index
            }
        }
        Loader {
            objectName: "warningSlot"
            active: AppBridge.hotkey_status !== ""
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
            sourceComponent: HotkeyClashWarning {
                warning: AppBridge.hotkey_status
            }
        }
        Item {
            objectName: "saveRow"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            ActionButton {
                id: save
                objectName: "hotkeysSave"
                width: implicitWidth
                height: 36
                kind: "primary"
                text: "บันทึกปุ่มลัด"
                enabled: section.save_enabled
                onClicked: AppBridge.settings_action()
            }
        }
    }
}
