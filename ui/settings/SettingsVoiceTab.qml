import QtQuick
import Morkalin.Ui

// The settings page's voice tab: the voice page itself, filling the area
// under the tabs. Everything it shows lives in AppBridge, so it agrees with
// the voice page of the side navigation. The page is taller than the area of
// a small window, so the tab scrolls it, as the other tabs scroll theirs.
PageScrollView {
    id: tab
    objectName: "SettingsVoiceTab"

    contentHeight: Math.max(availableHeight, voice.implicitHeight)

    VoicePage {
        id: voice
        width: tab.availableWidth
        height: voice.implicitHeight
    }
}
