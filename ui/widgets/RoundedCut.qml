import QtQuick

// The layer effect that cuts an item to a rounded outline: the corners are
// worked out per pixel, so unlike a mask item no second offscreen pass is
// drawn. `corner` is the radius; half the shorter side makes a circle or a
// pill. Given a picture as `source`, it draws the part `crop` names (all of
// it by default) cut the same way.
ShaderEffect {
    property variant source
    property real corner: 0
    readonly property size area: Qt.size(width, height)
    property rect crop: Qt.rect(0, 0, 1, 1)
    readonly property real top_corner: Math.min(corner, Math.min(width, height) / 2)
    readonly property real bottom_corner: top_corner
    fragmentShader: "qrc:/shaders/roundedpicture.frag.qsb"
}
