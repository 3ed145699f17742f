import QtQuick
import Morkalin.Bridge

// A line of plain text whose colour emoji are pictures made once (an
// EmojiGlyph each) beside text items of the words between them: the font
// engine decodes a colour emoji's bitmap again at every layout of a text
// that holds one, and a line that shows them as pictures lays out only its
// words. The parts sit where the whole line laid out as one text would put
// them (UiRules.emoji_cut gives their places), on the same line height. A
// line that does not fit its width and wraps, opening with its only emoji
// (a note, say), shows that emoji as a picture at the start of its first
// line and wraps the words after it, the first line going on where the
// whole text's would after the emoji. A line to be elided, any other line
// that does not fit and any text without a colour emoji is one text item
// alone. `font`, `color`, `elide`, `wrapMode`, `maximumLineCount`, the
// alignments, `truncated` and `lineCount` are a text item's, `text` is what
// assistive tools read.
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
    readonly property bool truncated: opening_wrap && wrapped.item ? (wrapped.item as Text).truncated : words.truncated
    readonly property int lineCount: in_parts ? 1 : opening_wrap && wrapped.item ? (wrapped.item as Text).lineCount : words.lineCount

    readonly property var cut: UiRules.emoji_cut(text, font)
    readonly property real symbol_width: cut.symbol_width ?? 0
    // In parts while the whole line fits or nothing cuts it: a line that
    // does not fit is elided or wrapped as one text, as a text item would.
    readonly property bool in_parts: symbol_width > 0
        && (cut.width <= width + 0.5 || (words.elide === Text.ElideNone && words.wrapMode === Text.NoWrap))
    // A wrapping line that opens with its only emoji, aligned to the top left.
    readonly property bool opening_wrap: symbol_width > 0 && !in_parts && cut.head.length === 0
        && cut.middle.length === 0 && words.wrapMode !== Text.NoWrap && words.elide === Text.ElideNone
        && words.horizontalAlignment === Text.AlignLeft && words.verticalAlignment === Text.AlignTop
    // The height of a wrapping line's first line, which its emoji is
    // centred on.
    property real wrap_line_height: 0
    // Where the line starts in its width, as a text item aligns it.
    readonly property real start: words.horizontalAlignment === Text.AlignHCenter ? (width - cut.width) / 2
                                : words.horizontalAlignment === Text.AlignRight ? width - cut.width : 0
    // A size given in points is turned back into pixels at the screen's resolution.
    readonly property real pixel_size: font.pixelSize > 0 ? font.pixelSize : font.pointSize / UiRules.pt(1)

    // Where a picture of the line's height `h` sits, as a text item aligns the line.
    function glyph_y(h) {
        return words.verticalAlignment === Text.AlignTop ? 0
             : words.verticalAlignment === Text.AlignBottom ? height - h
             : (height - h) / 2
    }

    implicitWidth: symbol_width > 0 ? cut.width : words.implicitWidth
    implicitHeight: opening_wrap && wrapped.item ? (wrapped.item as Text).implicitHeight : words.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: words
        objectName: "textPart"
        x: line.in_parts ? line.start + line.cut.tail_x : 0
        width: line.in_parts ? implicitWidth : line.width
        height: line.height
        visible: !line.opening_wrap
        text: line.in_parts ? line.cut.tail : line.opening_wrap ? "" : line.text
        textFormat: Text.PlainText
    }
    // The words after the opening emoji of a wrapping line, the first line
    // of them starting after it.
    Loader {
        id: wrapped
        objectName: "wrapSlot"
        active: line.opening_wrap
        width: line.width
        sourceComponent: Text {
            objectName: "wrapPart"
            text: line.cut.tail
            textFormat: Text.PlainText
            font: words.font
            color: words.color
            wrapMode: words.wrapMode
            maximumLineCount: words.maximumLineCount
            onLineLaidOut: (laid) => {
                if (laid.number === 0) {
                    laid.x = line.cut.tail_x;
                    laid.width = Math.max(0, laid.width - line.cut.tail_x);
                    line.wrap_line_height = laid.height;
                }
            }
        }
    }
    // The first emoji: an EmojiGlyph's picture without the item round it,
    // since every line has one, shown or not.
    Image {
        objectName: "emojiPart"
        // What the picture shows, for assistive tools as for an EmojiGlyph.
        readonly property string text: visible ? line.cut.symbol : ""
        readonly property real device_scale: UiRules.device_scale()
        visible: line.in_parts || line.opening_wrap
        x: line.in_parts ? line.start + line.cut.head_width : 0
        y: line.in_parts ? line.glyph_y(height)
           : line.opening_wrap ? (line.wrap_line_height - height) / 2 : 0
        width: implicitWidth / device_scale
        height: implicitHeight / device_scale
        source: text.length > 0
                ? "image://emoji/" + line.pixel_size + "/" + String(line.color).substring(1) + "/" + device_scale + "/"
                  + encodeURIComponent(text)
                : ""
        smooth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        // Hidden, it shows nothing to read: the line's own name says it all.
        Accessible.ignored: !visible
    }
    // What comes before the first emoji, and in the rare line with more
    // than one the words and emoji after it up to the last.
    Loader {
        objectName: "headSlot"
        active: line.in_parts && (line.cut.head.length > 0 || line.cut.middle.length > 0)
        x: line.start
        height: line.height
        sourceComponent: line.in_parts && line.cut.middle.length > 0 ? head_and_middle : head_only
    }
    Component {
        id: head_only
        Text {
            objectName: "headPart"
            height: line.height
            verticalAlignment: words.verticalAlignment
            text: line.cut.head
            textFormat: Text.PlainText
            font: words.font
            color: words.color
        }
    }
    Component {
        id: head_and_middle
        Item {
            height: line.height
            Text {
                objectName: "headPart"
                height: line.height
                verticalAlignment: words.verticalAlignment
                text: line.cut.head
                textFormat: Text.PlainText
                font: words.font
                color: words.color
            }
            Repeater {
                model: line.cut.middle
                delegate: Text {
                    required property var modelData
                    objectName: "middlePart"
                    x: modelData.text_x
                    height: line.height
                    verticalAlignment: words.verticalAlignment
                    text: modelData.text
                    textFormat: Text.PlainText
                    font: words.font
                    color: words.color
                }
            }
            Repeater {
                model: line.cut.middle
                delegate: EmojiGlyph {
                    required property var modelData
                    objectName: "middleEmojiPart"
                    x: modelData.symbol_x
                    y: line.glyph_y(implicitHeight)
                    text: modelData.symbol
                    pixelSize: line.pixel_size
                    color: line.color
                }
            }
        }
    }
}
