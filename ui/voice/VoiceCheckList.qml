import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The voice self-test lines, 3 px apart; no lines take no height.
Column {
    objectName: "VoiceCheckList"
    width: 384
    spacing: 3
    Repeater {
        model: AppBridge.voice_check_rows
        delegate: VoiceCheckLine {
            objectName: "VoiceCheckLine"
            width: 384
            line: model.text
            ok: model.ok
        }
    }
}
