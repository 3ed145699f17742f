import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The settings page: header, the six tabs, and below them either the voice
// page or the other sections. The skin tab opens the skin editor and is
// never shown selected; the chip order is not the section order (UiRules).
Item {
    id: settings
    objectName: "SettingsPageHost"

    readonly property real inner_width: Math.max(0, width - 40)
    readonly property real area_y: strip.y + strip.height + 14
    readonly property real area_height: Math.max(0, height - 20 - area_y)

    PageHeader {
        id: header
        objectName: "settingsHeader"
        x: 20
        y: 20
        width: settings.inner_width
        height: implicitHeight
        icon: "⚙️"
        title: "ตั้งค่าโปรแกรม"
        subtitle: "ปุ่มลัด · หน้าตา HUD · บัญชี · เวอร์ชันและความลื่น"
    }
    TabStrip {
        id: strip
        objectName: "settingsTabs"
        x: 20
        y: header.y + header.height + 14
        width: settings.inner_width
        tabs: ["🎙️ เสียง", "ปุ่มลัด", "หน้าตา HUD", "🎨 สกิน 3D", "บัญชี", "เวอร์ชัน / ความลื่น"]
        current_index: UiRules.settings_chip_for_section(AppBridge.settings_tab)
        onTab_clicked: (index) => {
            const section = UiRules.settings_section_for_chip(index);
            if (section < 0)
                AppBridge.navigate("skin");
            else
                AppBridge.settings_tab = section;
        }
    }
    Loader {
        objectName: "settingsVoiceSlot"
        active: AppBridge.settings_tab === SettingsTab.Voice
        x: 20
        y: settings.area_y
        width: settings.inner_width
        height: settings.area_height
        sourceComponent: SettingsVoiceTab {}
    }
    Loader {
        objectName: "settingsSectionsSlot"
        active: AppBridge.settings_tab !== SettingsTab.Voice
        x: 20
        y: settings.area_y
        width: Math.max(50, settings.inner_width)
        height: Math.max(50, settings.area_height)
        sourceComponent: SettingsSections {}
    }
}
