import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The hours the dinosaur has grown, and those Prime and Elder ask for.
MutedText {
    objectName: "ProgressionHoursNote"
    text: AppBridge.dino_stage_text
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
