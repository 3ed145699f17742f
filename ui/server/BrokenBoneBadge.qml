import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The broken-bone meter of the status card, red while a bone is broken past 0.
MeterRow {
    objectName: "BrokenBoneBadge"
    label: "🦴 กระดูกหัก"
    bar_color: "#D9D2C3"
    value: AppBridge.dino_bone_break
    alert: DinoRules.bone_warns(AppBridge.dino_bone_break)
}
