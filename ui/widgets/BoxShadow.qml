import QtQuick

// A blurred copy of a rounded outline, drawn below the element it follows.
// Place it as a sibling before the element and bind its geometry to it.
// The blur is worked out in one shader pass into a texture of the shadow's
// own size, kept while the outline keeps its size and colour: a frame then
// only copies it, instead of working the blur out for every pixel again. An
// outline that changes its size all the time sets `cached` false: a new
// texture each time would cost a second frame for every change.
Item {
    id: shadow
    property real blur: 0
    property real radius: 0
    property color color: "#000000"
    property bool cached: true
    visible: blur > 0 && color.a > 0

    ShaderEffect {
        readonly property real margin: Math.ceil(shadow.blur)
        x: -margin
        y: -margin
        width: shadow.width + 2 * margin
        height: shadow.height + 2 * margin
        property color color: shadow.color
        property size area: Qt.size(width, height)
        property size half_box: Qt.size(shadow.width / 2, shadow.height / 2)
        property real corner: Math.max(0, Math.min(shadow.radius, Math.min(shadow.width, shadow.height) / 2))
        property real sigma: Math.max(0.5, shadow.blur / 4)
        fragmentShader: "qrc:/shaders/boxshadow.frag.qsb"
        layer.enabled: shadow.cached
        layer.smooth: false // drawn pixel for pixel
    }
}
