import QtQuick

// A picture that covers its box (scaled uniformly, the overflow cut off) with
// rounded corners, drawn in one pass without an offscreen copy.
Item {
    id: box
    property alias source: picture.source
    property real top_corner: 0
    property real bottom_corner: 0

    Image {
        id: picture
        objectName: "picture"
        visible: false
        cache: true
        Accessible.role: Accessible.Graphic
    }
    ShaderEffect {
        anchors.fill: parent
        visible: picture.status === Image.Ready
        readonly property real scale_up: Math.max(box.width / Math.max(1, picture.sourceSize.width),
                                                  box.height / Math.max(1, picture.sourceSize.height))
        readonly property real shown_w: Math.min(1, box.width / Math.max(1, picture.sourceSize.width * scale_up))
        readonly property real shown_h: Math.min(1, box.height / Math.max(1, picture.sourceSize.height * scale_up))
        property variant source: picture
        property size area: Qt.size(width, height)
        property rect crop: Qt.rect((1 - shown_w) / 2, (1 - shown_h) / 2, shown_w, shown_h)
        property real top_corner: box.top_corner
        property real bottom_corner: box.bottom_corner
        fragmentShader: "qrc:/shaders/roundedpicture.frag.qsb"
    }
}
