import QtQuick
import Morkalin.Ui

// The five marker layers of a round HUD minimap, in drawing order: icons
// (none in the HUD), zone shapes, place labels, map-layer points and the
// players. Each marker places itself from the view window (map units) and
// the disc's side `size`.
Item {
    id: layers
    required property var hud
    property real size: 0
    property real view_x: 0
    property real view_y: 0
    property real view_w: 1
    property real view_h: 1
}
