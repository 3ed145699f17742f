import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The tier the player holds and the storage slots it adds.
Badge {
    objectName: "KemrapassSlotBonusBadge"
    tint: "#F2A93B"
    text: PassRules.tier_badge(AppBridge.pass_tier_name, AppBridge.pass_slots)
}
