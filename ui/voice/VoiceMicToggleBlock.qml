import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The microphone on/off button and, in the rest of the row, the
// push-to-talk switch.
Item {
    id: block
    objectName: "VoiceMicToggleBlock"
    width: 384
    height: Math.max(36, ptt.height)

    ActionButton {
        id: mic
        objectName: "micToggleButton"
        kind: AppBridge.mic_muted ? "danger" : ""
        text: AppBridge.mic_muted ? "🎙️ เปิดไมค์" : "🔇 ปิดไมค์"
        width: implicitWidth
        height: 36
        onClicked: AppBridge.mic_mute_toggle()
    }
    ToggleRow {
        id: ptt
        objectName: "pttToggle"
        x: mic.width + 12
        width: Math.max(0, block.width - mic.width - 12)
        text: "กดค้างเพื่อพูด"
        onToggled: (value) => {
            AppBridge.ptt_mode = value;
            AppBridge.voice_prefs_changed(value);
        }
        // Kept by a binding element: a click assigns `checked`, which would
        // end a plain binding.
        Binding on checked {
            value: AppBridge.ptt_mode
        }
    }
}
