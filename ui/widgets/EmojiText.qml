import QtQuick
import Morkalin.Bridge

// One line of plain text whose opening colour emoji is a picture made once
// (an EmojiGlyph) and the rest a text item just after it: the font engine
// decodes a colour emoji's bitmap again at every layout of a text that holds
// one, and a line that shows it as a picture lays out only the rest. Both
// sit where the whole line laid out as one text would put them (the emoji's
// advance, then the rest on the same line height). Any other text is the
// text item alone. Given a height, the line sits in its middle, as a text
// centred vertically; `font` and `color` are the text's, `text` is what
// assistive tools read.
Item {
    id: line
    property string text
    property alias font: words.font
    property alias color: words.color
    readonly property int textFormat: words.textFormat

    readonly property string symbol: UiRules.leading_symbol(text)
    // A size given in points is turned back into pixels at the screen's resolution.
    readonly property real pixel_size: font.pixelSize > 0 ? font.pixelSize : font.pointSize / UiRules.pt(1)
    readonly property real symbol_width: symbol.length > 0 ? UiRules.colour_emoji_advance(symbol, pixel_size) : 0

    implicitWidth: symbol_width + words.implicitWidth
    implicitHeight: words.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    EmojiGlyph {
        objectName: "emojiPart"
        visible: line.symbol_width > 0
        text: visible ? line.symbol : ""
        y: (line.height - implicitHeight) / 2
        pixelSize: line.pixel_size
        color: line.color
    }
    Text {
        id: words
        objectName: "textPart"
        x: line.symbol_width
        height: line.height
        verticalAlignment: Text.AlignVCenter
        text: line.symbol_width > 0 ? line.text.substring(line.symbol.length) : line.text
        textFormat: Text.PlainText
    }
}
