import QtQuick
import Morkalin.Ui

// The glyph inside a full-size point marker, centred, at half the disc's
// size. Drawn from its picture: the island's thousands of points share a
// handful of emoji, laid out once.
EmojiGlyph {
    property real size: 18
    x: (size - width) / 2
    y: (size - height) / 2
    color: "#FFFFFF"
    pixelSize: size * 0.5
}
