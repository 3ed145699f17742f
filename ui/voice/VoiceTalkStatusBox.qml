import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// How to talk and what the microphone does: "hold <key> to talk" while
// push-to-talk waits, otherwise the talk status line. Green while sending,
// red while the microphone is off.
Rectangle {
    id: box
    objectName: "VoiceTalkStatusBox"
    readonly property bool hint: AppBridge.ptt_status_text === ""
    readonly property int state_code: AppBridge.ptt_state

    width: 384
    height: 54
    radius: 10
    border.width: 1
    color: state_code === 1 ? "#293DDC84" : state_code === 2 ? "#29E5484D" : "#CC241938"
    border.color: state_code === 1 ? "#3DDC84" : state_code === 2 ? "#E5484D" : "#3DB48CFF"

    component HintText: Text {
        height: 54
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        color: "#F5F1FB"
        font.pixelSize: 15
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Row {
        id: parts
        objectName: "talkParts"
        x: (box.width - width) / 2
        height: 54
        spacing: 8
        Loader {
            active: box.hint
            visible: active
            sourceComponent: HintText {
                objectName: "VoiceHoldLabel"
                text: "กดค้าง"
            }
        }
        Loader {
            y: 16
            active: box.hint
            visible: active
            sourceComponent: KeyCap {
                objectName: "VoiceHoldKey"
                key_name: AppBridge.ptt_key
            }
        }
        Loader {
            active: box.hint
            visible: active
            sourceComponent: HintText {
                objectName: "VoiceToTalkLabel"
                text: "เพื่อพูด"
            }
        }
        Loader {
            active: !box.hint
            visible: active
            sourceComponent: HintText {
                objectName: "VoiceTalkStatusLabel"
                text: AppBridge.ptt_status_text
                font.weight: 600
            }
        }
    }
}
