import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The HUD look card: the seven looks in lines of three, the screen corner,
// the size, moving and showing the HUD, and the performance figures. Every
// value is the program's; every change goes back through AppBridge, and the
// card follows what the program publishes after storing it.
CardFrame {
    id: section
    objectName: "HudLookSection"

    // The narrowest the card gets; below it the settings column scrolls sideways.
    implicitWidth: 150 + 36

    implicitHeight: column.implicitHeight + 36

    ColumnLayout {
        id: column
        objectName: "hudLookColumn"
        x: 18
        y: 18
        width: section.width - 36
        spacing: 12

        SectionTitle {
            objectName: "hudLookTitle"
            Layout.fillWidth: true
            text: "หน้าตา HUD ทับเกม"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Repeater {
            // The program cuts the looks into groups of three.
            model: Math.ceil(AppBridge.hud_style_rows.count / 3)
            HudStyleList {
                required property int index
                Layout.fillWidth: true
                Layout.preferredHeight: 128
                group: index
            }
        }
        Text {
            objectName: "cornerLabel"
            Layout.fillWidth: true
            text: "วางที่มุมจอ"
            font.pixelSize: 12
            color: "#BCB1CF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        TabStrip {
            objectName: "cornerChips"
            Layout.fillWidth: true
            equal_widths: true
            tabs: ["↖ ซ้ายบน", "↗ ขวาบน", "↙ ซ้ายล่าง", "↘ ขวาล่าง"]
            current_index: AppBridge.hud_corner_index >= 0 && AppBridge.hud_corner_index <= 3
                           ? AppBridge.hud_corner_index : -1
            onTab_clicked: (index) => AppBridge.hud_set_corner(index)
        }
        RowLayout {
            objectName: "sizeRow"
            Layout.fillWidth: true
            spacing: 10
            Text {
                objectName: "sizeLabel"
                Layout.fillHeight: true
                text: "ขนาด"
                font.pixelSize: 12
                color: "#BCB1CF"
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Slider {
                id: slider
                objectName: "sizeSlider"
                Layout.fillWidth: true
                Layout.minimumHeight: 20
                from: 60
                to: 160
                // A drag moves the value continuously (a step would round
                // it); the arrow keys and assistive technology step by 5.
                stepSize: 0
                readonly property real key_step: 5
                Accessible.role: Accessible.Slider
                Keys.onPressed: (event) => {
                    const step = event.key === Qt.Key_Left || event.key === Qt.Key_Down ? -key_step
                               : event.key === Qt.Key_Right || event.key === Qt.Key_Up ? key_step : 0;
                    if (step === 0)
                        return;
                    value = Math.min(to, Math.max(from, value + step));
                    AppBridge.hud_scale_percent = value;
                    event.accepted = true;
                }
                Keys.onReleased: (event) => {
                    if ([Qt.Key_Left, Qt.Key_Down, Qt.Key_Right, Qt.Key_Up].indexOf(event.key) >= 0 && !event.isAutoRepeat)
                        AppBridge.hud_option_b(UiRules.hud_scale_step(value));
                }
                // Follows the program except while the player holds it.
                Binding on value {
                    when: !slider.pressed
                    value: AppBridge.hud_scale_percent
                }
                // A move that is no press (assistive technology setting or
                // stepping the value) is over at once, as a release.
                onMoved: {
                    AppBridge.hud_scale_percent = value;
                    if (!pressed)
                        AppBridge.hud_option_b(UiRules.hud_scale_step(value));
                }
                onPressedChanged: if (!pressed) AppBridge.hud_option_b(UiRules.hud_scale_step(value))
            }
            Text {
                objectName: "sizeValue"
                Layout.preferredWidth: 48
                Layout.fillHeight: true
                text: UiRules.hud_scale_text(AppBridge.hud_scale_percent)
                font.weight: 600
                color: "#F5F1FB"
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Row {
            objectName: "hudButtons"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            spacing: 8
            ActionButton {
                objectName: "dragButton"
                width: implicitWidth
                height: 36
                kind: "primary"
                text: AppBridge.hud_drag_mode ? "✅ เสร็จ (บันทึกตำแหน่ง)" : "✋ ลากย้ายตำแหน่ง HUD"
                onClicked: AppBridge.hud_move_toggle()
            }
            ActionButton {
                objectName: "showButton"
                width: implicitWidth
                height: 36
                text: "👁️ เปิด/ปิด HUD"
                onClicked: AppBridge.hud_show()
            }
        }
        Loader {
            objectName: "dragHintSlot"
            active: AppBridge.hud_drag_mode
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
            sourceComponent: HudDragHint {}
        }
        ToggleRow {
            objectName: "perfSwitch"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            text: "แสดงสถิติประสิทธิภาพบน HUD (สำหรับเช็คความลื่น)"
            // Follows the program also after the player's own flip.
            Binding on checked {
                value: AppBridge.hud_dev
            }
            onToggled: (on) => AppBridge.hud_dev_set(on)
        }
    }
}
