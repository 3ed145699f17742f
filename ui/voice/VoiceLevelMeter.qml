import QtQuick
import Morkalin.Ui
import Morkalin.Bridge

// How loud the microphone is now: a thin bar filling from green through
// amber to red, rounded as its track is.
Rectangle {
    id: track
    objectName: "VoiceLevelMeter"
    width: 384
    height: 8
    radius: 4
    color: "#12FFFFFF"

    Rectangle {
        objectName: "meterFill"
        width: Math.max(0, Math.min(AppBridge.mic_level, 1)) * track.width
        height: 8
        radius: Math.min(4, width / 2)
        visible: width > 0
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#3DDC84" }
            GradientStop { position: 0.8; color: "#F2A93B" }
            GradientStop { position: 1.0; color: "#E5484D" }
        }
    }
}
