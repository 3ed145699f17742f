import QtQuick
import Morkalin.Ui

// The reward result layer: the shop's panel over the whole window, title
// bar included.
LootRewardResultPanel {
    objectName: "LootRewardResultPanel"
    anchors.fill: parent
}
