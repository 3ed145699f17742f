import QtQuick
import Qt5Compat.GraphicalEffects

// A blurred copy of a rounded outline, drawn below the element it follows.
// Place it as a sibling before the element and bind its geometry to it.
RectangularGlow {
    property real blur: 0
    property real radius: 0
    glowRadius: blur / 2
    spread: 0
    cornerRadius: radius + glowRadius
    visible: blur > 0 && color.a > 0
}
