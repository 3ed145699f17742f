import QtQuick
import QtQuick.Window

// One of the built-in white pictograms, picked by its lower-case name and
// painted in `tint`. Unknown names show the house. The pictures are SVG, so
// they are rasterised at the size shown (times the screen's pixel ratio)
// instead of being scaled down from a large bitmap.
Image {
    id: iconImage
    property string icon
    // Some pages call the picture's name `name`; both set the same value.
    property alias name: iconImage.icon
    property color tint: "#FFFFFF"

    readonly property var knownNames: ["home", "game", "map", "megaphone", "cart", "bag", "trophy",
        "people", "gear", "mic", "palette", "lifebuoy", "shield", "bell", "help", "user", "dna",
        "bone", "coin", "play"]
    readonly property string shownName: knownNames.indexOf(icon) >= 0 ? icon : "home"
    // Without a size of its own the element takes the pictures' drawing size.
    readonly property real renderSide: (width > 0 && height > 0 ? Math.min(width, height) : 96)
                                       * Screen.devicePixelRatio

    readonly property string tintName: Qt.rgba(tint.r, tint.g, tint.b, 1).toString().substring(1)
    source: "image://asset/tint/" + tintName + "/icons/" + shownName + ".svg"
    sourceSize: Qt.size(Math.ceil(renderSide), Math.ceil(renderSide))
    fillMode: Image.PreserveAspectFit
    smooth: true
    // The tint's alpha scales the glyph's own alpha; its colour replaces white.
    opacity: tint.a

    Accessible.role: Accessible.Graphic
}
