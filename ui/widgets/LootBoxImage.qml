import QtQuick
import Morkalin.Bridge

// A loot-box chest: "big" and "medium" have their own, every other key shows
// the small box. Scaled to fit its box, compiled in, decoded once.
Image {
    property string key
    source: UiRules.lootbox_source(key)
    fillMode: Image.PreserveAspectFit
    cache: true
    Accessible.role: Accessible.Graphic
}
