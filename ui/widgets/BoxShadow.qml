import QtQuick
import Morkalin.Bridge

// A blurred copy of a rounded outline, drawn below the element it follows.
// Place it as a sibling before the element and bind its geometry to it.
// The blur is a picture made once per outline size and colour; a long box
// takes the picture of a short one and stretches its middle row and column,
// which stand for all the others, so one picture serves every length.
Item {
    id: shadow
    property real blur: 0
    property real radius: 0
    property color color: "#000000"
    // Clear under the element: dimmed with it, a translucent element shows
    // no shadow through itself, as the two dimmed as one would.
    property bool hollow: false
    // Soft pixels that only blend into what lies below: an overlay window
    // cut to what it draws leaves them out where nothing blends them.
    readonly property bool blends_below: true
    visible: blur > 0 && color.a > 0

    BorderImage {
        objectName: "shadowPicture"
        readonly property real margin: UiRules.shadow_margin(shadow.blur)
        readonly property real corner: Math.max(0, Math.min(shadow.radius, Math.min(shadow.width, shadow.height) / 2))
        readonly property int core_w: UiRules.shadow_core(shadow.width, corner, shadow.blur)
        readonly property int core_h: UiRules.shadow_core(shadow.height, corner, shadow.blur)
        readonly property real stretch_w: core_w < shadow.width ? margin + (core_w - 1) / 2 : 0
        readonly property real stretch_h: core_h < shadow.height ? margin + (core_h - 1) / 2 : 0
        x: -margin
        y: -margin
        width: shadow.width + 2 * margin
        height: shadow.height + 2 * margin
        border.left: stretch_w
        border.right: stretch_w
        border.top: stretch_h
        border.bottom: stretch_h
        // The stretched middle is one row and one column of the picture,
        // the same colour wherever it lands: sampling it smoothly would work
        // out every pixel of a card's area again for the same result.
        smooth: false
        source: shadow.visible && shadow.width > 0 && shadow.height > 0
                ? "image://shadow/" + core_w + "x" + core_h + "/" + corner + "/" + shadow.blur + "/"
                  + String(shadow.color).substring(1) + (shadow.hollow ? "/hollow" : "")
                : ""
    }
}
