import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The scrolling body of the settings page: one column of the sections of
// the chosen tab, 14 px apart. Only the current tab's sections exist; the
// version tab shows two. A section narrower than its content's minimum
// makes the column scroll sideways.
PageScrollView {
    id: sections
    objectName: "SettingsSections"

    readonly property int section: AppBridge.settings_tab
    readonly property real column_min_width: Math.max(hotkeys.min_width, hud_look.min_width, account.min_width,
                                                     version.min_width, performance.min_width)

    contentWidth: Math.max(availableWidth, column_min_width)
    contentHeight: Math.max(availableHeight, column.height)

    Column {
        id: column
        objectName: "sectionColumn"
        width: sections.contentWidth
        spacing: 14

        SectionSlot {
            id: hotkeys
            objectName: "hotkeysSlot"
            active: sections.section === SettingsTab.Keys
            sourceComponent: HotkeysSection {}
        }
        SectionSlot {
            id: hud_look
            objectName: "hudLookSlot"
            active: sections.section === SettingsTab.Hud
            sourceComponent: HudLookSection {}
        }
        SectionSlot {
            id: account
            objectName: "accountSlot"
            active: sections.section === SettingsTab.Account
            sourceComponent: SettingsAccountSection {}
        }
        SectionSlot {
            id: version
            objectName: "versionSlot"
            active: sections.section === SettingsTab.Version
            sourceComponent: SettingsVersionSection {}
        }
        SectionSlot {
            id: performance
            objectName: "performanceSlot"
            active: sections.section === SettingsTab.Version
            sourceComponent: SettingsPerformanceSection {}
        }
    }
}
