import QtQuick
import Morkalin.Bridge

// The pass logic's last message beside the claim button: red for a failure.
Text {
    objectName: "KemrapassErrorLine"
    text: AppBridge.pass_status
    textFormat: Text.PlainText
    font.pixelSize: 12
    color: AppBridge.pass_status_bad ? "#FF5A64" : "#BCB1CF"
    verticalAlignment: Text.AlignVCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
