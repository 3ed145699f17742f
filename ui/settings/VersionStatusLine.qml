import QtQuick
import Morkalin.Bridge

// The outcome of the last update check the player started.
Text {
    objectName: "VersionStatusLine"
    text: AppBridge.update_status_text
    textFormat: Text.PlainText
    color: "#F5F1FB"
    wrapMode: Text.WordWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
