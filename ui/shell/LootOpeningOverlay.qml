import QtQuick
import Morkalin.Ui

// The loot-box opening layer: the shop's opening panel over the whole
// window.
LootOpeningPanel {
    anchors.fill: parent
}
