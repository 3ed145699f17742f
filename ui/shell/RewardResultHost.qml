import QtQuick

// Host of the reward result panel over the whole window; the panel itself
// comes with the shop's loot-box pages and drops in here.
Item {
    objectName: "LootRewardResultPanel"
    anchors.fill: parent
}
