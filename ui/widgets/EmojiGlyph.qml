import QtQuick
import Morkalin.Bridge

// A short text, an emoji above all, drawn from a picture made once for each
// text, size and colour. Sized as a plain text of the application font
// would be, so it takes a text's place; given more room it stays in the
// middle, as a centred text does. Its `text` is what assistive tools read.
Item {
    id: glyph
    property string text
    property real pixelSize: 13
    property color color: "#FFFFFF"

    // Read once: a screen attachment per glyph would cost thousands of
    // connections on a map full of them.
    readonly property real device_scale: UiRules.device_scale()

    implicitWidth: text.length > 0 ? picture.implicitWidth / device_scale : 0
    implicitHeight: text.length > 0 ? picture.implicitHeight / device_scale : 0

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Image {
        id: picture
        objectName: "emojiPicture"
        x: (glyph.width - width) / 2
        y: (glyph.height - height) / 2
        width: glyph.implicitWidth
        height: glyph.implicitHeight
        visible: glyph.text.length > 0
        source: glyph.text.length > 0
                ? "image://emoji/" + glyph.pixelSize + "/" + String(glyph.color).substring(1) + "/" + glyph.device_scale + "/"
                  + encodeURIComponent(glyph.text)
                : ""
        smooth: true
        cache: true
    }
}
