import QtQuick
import Morkalin.Bridge

// The message of the last pass action once the data is loaded: red after a
// failure, green otherwise.
Text {
    text: AppBridge.pass_status
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    font.pixelSize: 13
    color: AppBridge.pass_status_bad ? "#FF5A64" : "#3DDC84"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
