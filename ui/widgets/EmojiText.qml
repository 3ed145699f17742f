import QtQuick
import Morkalin.Bridge

// A line of plain text whose first colour emoji is a picture made once (an
// EmojiGlyph) beside text items of what comes before it and the rest:
// the font engine decodes a colour emoji's bitmap again at every layout of
// a text that holds one, and a line that shows it as a picture lays out
// only its words. The parts sit where the whole line laid out as one text
// would put them (UiRules.emoji_cut gives their advances), on the same line
// height. A line that does not fit its width, to be elided or wrapped, and
// any text without a colour emoji is one text item alone. `font`, `color`,
// `elide`, `wrapMode`, `maximumLineCount`, the alignments, `truncated` and
// `lineCount` are a text item's, `text` is what assistive tools read.
Item {
    id: line
    property string text
    property alias font: words.font
    property alias color: words.color
    property alias elide: words.elide
    property alias wrapMode: words.wrapMode
    property alias maximumLineCount: words.maximumLineCount
    property alias verticalAlignment: words.verticalAlignment
    property alias horizontalAlignment: words.horizontalAlignment
    readonly property int textFormat: words.textFormat
    readonly property bool truncated: words.truncated
    readonly property int lineCount: in_parts ? 1 : words.lineCount

    readonly property var cut: UiRules.emoji_cut(text, font)
    readonly property real symbol_width: cut.symbol_width ?? 0
    // In parts while the whole line fits or nothing cuts it: a line that
    // does not fit is elided or wrapped as one text, as a text item would.
    readonly property bool in_parts: symbol_width > 0
        && (cut.width <= width + 0.5 || (words.elide === Text.ElideNone && words.wrapMode === Text.NoWrap))
    // Where the line starts in its width, as a text item aligns it.
    readonly property real start: words.horizontalAlignment === Text.AlignHCenter ? (width - cut.width) / 2
                                : words.horizontalAlignment === Text.AlignRight ? width - cut.width : 0
    // A size given in points is turned back into pixels at the screen's resolution.
    readonly property real pixel_size: font.pixelSize > 0 ? font.pixelSize : font.pointSize / UiRules.pt(1)

    implicitWidth: symbol_width > 0 ? cut.width : words.implicitWidth
    implicitHeight: words.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: words
        objectName: "textPart"
        x: line.in_parts ? line.start + line.cut.tail_x : 0
        width: line.in_parts ? implicitWidth : line.width
        height: line.height
        text: line.in_parts ? line.cut.tail : line.text
        textFormat: Text.PlainText
    }
    EmojiGlyph {
        objectName: "emojiPart"
        visible: line.in_parts
        x: visible ? line.start + line.cut.head_width : 0
        y: words.verticalAlignment === Text.AlignTop ? 0
           : words.verticalAlignment === Text.AlignBottom ? line.height - implicitHeight
           : (line.height - implicitHeight) / 2
        text: visible ? line.cut.symbol : ""
        pixelSize: line.pixel_size
        color: line.color
    }
    // What comes before an emoji in the middle of the line.
    Loader {
        objectName: "headSlot"
        active: line.in_parts && line.cut.head.length > 0
        x: line.start
        height: line.height
        sourceComponent: Text {
            objectName: "headPart"
            height: line.height
            verticalAlignment: words.verticalAlignment
            text: line.cut.head
            textFormat: Text.PlainText
            font: words.font
            color: words.color
        }
    }
}
