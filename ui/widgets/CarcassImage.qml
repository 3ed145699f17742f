import QtQuick
import Morkalin.Bridge

// A corpse in its cryo-capsule, chosen by species key (the tyrannosaurus for
// any other key) and scaled to fit its box. The pictures are compiled in and
// decoded once through the image cache.
Image {
    property string key
    source: UiRules.carcass_source(key)
    fillMode: Image.PreserveAspectFit
    cache: true
    Accessible.role: Accessible.Graphic
}
