import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The smoothness card: draw the window with the graphics card or in the
// compatibility mode, what runs now, a restart while the stored choice
// waits for one, and the folder with the log to send when reporting a fault.
CardFrame {
    id: section
    objectName: "SettingsPerformanceSection"

    // The narrowest the card gets; below it the settings column scrolls sideways.
    implicitWidth: buttons.implicitWidth + 44

    implicitHeight: column.implicitHeight + 44

    ColumnLayout {
        id: column
        objectName: "performanceColumn"
        x: 22
        y: 22
        width: section.width - 44
        spacing: 12

        SectionTitle {
            objectName: "performanceTitle"
            Layout.fillWidth: true
            text: "ความลื่นของแอป"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ToggleRow {
            objectName: "gpuSwitch"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            text: "ใช้การ์ดจอวาดหน้าต่างแอป (แนะนำ · ลื่นกว่า กิน CPU น้อยกว่า)"
            // Follows the program also after the player's own flip.
            Binding on checked {
                value: AppBridge.gpu_rendering
            }
            onToggled: (on) => {
                AppBridge.gpu_rendering = on;
                AppBridge.set_render_mode(on);
            }
        }
        Text {
            objectName: "rendererStatus"
            Layout.fillWidth: true
            text: AppBridge.render_status_text
            textFormat: Text.PlainText
            font.pointSize: UiRules.pt(12.5)
            color: "#F2A93B"
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MutedText {
            objectName: "rendererHint"
            Layout.fillWidth: true
            font.pixelSize: 12
            text: "ถ้าหน้าต่างแอปดำ ค้าง หรือกระตุก ให้ปิดตัวเลือกนี้ (โหมดเข้ากันได้) · บนเดสก์ท็อปที่มีถาดระบบ สลับได้จากเมนูคลิกขวาที่ไอคอนแอปในถาดเช่นกัน"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            id: buttons
            objectName: "performanceButtons"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            spacing: 10
            Loader {
                objectName: "restartSlot"
                active: AppBridge.render_restart
                visible: active
                sourceComponent: ActionButton {
                    objectName: "RestartNotice"
                    width: implicitWidth
                    height: 36
                    kind: "primary"
                    text: "เปิดแอปใหม่เพื่อใช้ค่านี้"
                    onClicked: AppBridge.restart_app()
                }
            }
            ActionButton {
                objectName: "logFolderButton"
                width: implicitWidth
                height: 36
                text: "เปิดโฟลเดอร์บันทึกการทำงาน (ส่งให้แอดมินตอนแจ้งปัญหา)"
                onClicked: AppBridge.open_log_folder()
            }
        }
    }
}
