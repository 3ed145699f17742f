import QtQuick
import Morkalin.Bridge

// A picture that covers its box (scaled uniformly, the overflow cut off) with
// rounded corners: the cut picture is made once per source, size and corners
// (at the screen's pixel ratio), so a frame only copies it.
Item {
    id: box
    property url source
    property real top_corner: 0
    property real bottom_corner: 0

    readonly property real scale_up: UiRules.device_scale()
    readonly property int pixel_w: Math.ceil(width * scale_up)
    readonly property int pixel_h: Math.ceil(height * scale_up)
    readonly property string asset: "image://asset/"

    Image {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        readonly property string plain: String(box.source)
        source: plain.startsWith(box.asset) && box.pixel_w > 0 && box.pixel_h > 0
                ? box.asset + "cover/" + box.pixel_w + "x" + box.pixel_h + "/" + box.top_corner * box.scale_up + "/"
                  + box.bottom_corner * box.scale_up + "/" + plain.substring(box.asset.length)
                : ""
        cache: true
        Accessible.role: Accessible.Graphic
    }
}
