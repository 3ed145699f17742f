import QtQuick
import Morkalin.Ui

// The violet 44 px tile with one emoji that opens a page's title: a soft
// violet glow, a 135 degree gradient and a light border.
Item {
    id: tile
    property string text

    width: 44
    height: 44

    BoxShadow {
        anchors.fill: box
        blur: 12
        radius: 12
        color: "#669B4DFF"
    }
    AngledGradient {
        id: box
        objectName: "iconBox"
        width: 44
        height: 44
        radius: 12
        angle: 135
        stops: [
            GradientStop { position: 0.0; color: "#CC9B4DFF" },
            GradientStop { position: 1.0; color: "#CC5A1FB8" }
        ]
    }
    Rectangle {
        anchors.fill: box
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: "#66D2B0FF"
    }
    // The emoji from its picture: a text holding a colour emoji would have
    // the font engine decode its bitmap at every layout.
    EmojiGlyph {
        objectName: "glyph"
        anchors.fill: box
        text: tile.text
        color: "#F5F1FB"
        pixelSize: 21
    }
}
