import QtQuick
import Morkalin.Ui

// The settings page's voice tab: the voice page itself, filling the area
// under the tabs. Everything it shows lives in AppBridge, so it agrees with
// the voice page of the side navigation.
Item {
    objectName: "SettingsVoiceTab"

    VoicePage {
        width: parent.width
        height: implicitHeight
    }
}
