import QtQuick
import Morkalin.Bridge

// One line of plain text whose opening colour emoji is a picture made once
// (an EmojiGlyph) and the rest a text item just after it: the font engine
// decodes a colour emoji's bitmap again at every layout of a text that holds
// one, and a line that shows it as a picture lays out only the rest. Both
// sit where the whole line laid out as one text would put them (the emoji's
// advance, then the rest on the same line height). Any other text is the
// text item alone. Given a height, the line sits in its middle, as a text
// centred vertically. With an `elide` mode, a line given less width than its
// own is laid out as one text cut as that text would cut it (the emoji's
// cost comes back only while it is cut). `font` and `color` are the text's,
// `text` is what assistive tools read.
Item {
    id: line
    property string text
    property alias font: words.font
    property alias color: words.color
    property int elide: Text.ElideNone
    readonly property int textFormat: words.textFormat
    readonly property bool truncated: whole.item ? (whole.item as Text).truncated : false

    readonly property string symbol: UiRules.leading_symbol(text)
    // A size given in points is turned back into pixels at the screen's resolution.
    readonly property real pixel_size: font.pixelSize > 0 ? font.pixelSize : font.pointSize / UiRules.pt(1)
    readonly property real symbol_width: symbol.length > 0 ? UiRules.colour_emoji_advance(symbol, pixel_size) : 0
    // The line's own width, read from its parts: a binding that reads this
    // item's implicitWidth while it changes is taken for a loop.
    readonly property real natural_width: symbol_width + words.implicitWidth
    readonly property bool cut: elide !== Text.ElideNone && width < natural_width - 0.01

    implicitWidth: natural_width
    implicitHeight: words.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    EmojiGlyph {
        objectName: "emojiPart"
        visible: line.symbol_width > 0
        opacity: line.cut ? 0 : 1
        text: line.symbol_width > 0 ? line.symbol : ""
        y: (line.height - implicitHeight) / 2
        pixelSize: line.pixel_size
        color: line.color
    }
    Text {
        id: words
        objectName: "textPart"
        opacity: line.cut ? 0 : 1
        x: line.symbol_width
        // Its own height, in the middle of the line's: a text given the
        // line's height would lay itself out again whenever that changes.
        y: (line.height - implicitHeight) / 2
        text: line.symbol_width > 0 ? line.text.substring(line.symbol.length) : line.text
        textFormat: Text.PlainText
    }
    Loader {
        id: whole
        objectName: "wholeLine"
        active: line.cut
        width: line.width
        height: line.height
        sourceComponent: Text {
            text: line.text
            font: line.font
            color: line.color
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            elide: line.elide
            wrapMode: Text.NoWrap
            maximumLineCount: 1
        }
    }
}
