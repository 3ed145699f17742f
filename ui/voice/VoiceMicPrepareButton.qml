import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// Shown while the voice engine is not ready: its caption is the microphone's
// status, and a click asks for the microphone to be prepared (again).
ActionButton {
    objectName: "VoiceMicPrepareButton"
    kind: "primary"
    text: AppBridge.mic_status_text
    width: Math.max(384, implicitWidth)
    height: 36
    onClicked: AppBridge.mic_prepare()
}
