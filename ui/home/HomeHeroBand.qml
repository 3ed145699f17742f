import QtQuick
import QtQuick.Shapes
import Morkalin.Items
import Morkalin.Bridge

// The top band of the home page: the logo, the "MORKALIN" wordmark, the
// "V O I C E" row between two pink rules and the tagline. Every size follows
// the page height; the width only decides how much of the text column shows.
Item {
    id: band
    property real page_height: 720

    readonly property real s: 0.82 * height
    // Fonts need a size above zero, also before the page has its height.
    readonly property real wordmark_size: Math.max(1, Math.min(0.098 * page_height, 92))
    readonly property real voice_size: Math.max(1, Math.min(0.036 * page_height, 34))
    readonly property real tagline_size: Math.max(1, Math.min(0.018 * page_height, 17))

    Image {
        objectName: "homeLogo"
        y: (band.height - band.s) / 2
        width: band.s
        height: band.s
        source: "image://asset/pictures/logo.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
        Accessible.role: Accessible.Graphic
    }

    Item {
        id: column
        objectName: "heroTextColumn"
        readonly property real preferred: Math.max(wordmark.implicitWidth, voice_row.preferred,
                                                   40 + tagline.implicitWidth)
        x: band.s + 6
        width: Math.max(0, Math.min(preferred, band.width - band.s - 6))
        height: band.height
        clip: true
        readonly property real block: wordmark.height + 2 + voice_row.height + 2 + tagline.height
        readonly property real block_top: (height - block) / 2

        // The wordmark: a gradient fill over a 2 px pink outline outside the
        // glyphs. The hidden text gives its size and its accessible name.
        Text {
            id: wordmark
            objectName: "heroWordmark"
            y: column.block_top
            width: column.width
            text: "MORKALIN"
            font.pointSize: UiRules.pt(band.wordmark_size)
            font.weight: Font.ExtraBold
            font.italic: true
            font.letterSpacing: -1
            color: "transparent"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        FontMetrics {
            id: wordmark_metrics
            font: wordmark.font
        }
        VectorShape {
            id: wordmark_shape
            y: column.block_top
            width: column.width
            height: wordmark.height
            readonly property real glyph_top: wordmark_metrics.ascent
                                              + wordmark_metrics.tightBoundingRect(wordmark.text).y
            ShapePath {
                strokeColor: "#E01F6C"
                strokeWidth: 4
                fillColor: "#E01F6C"
                joinStyle: ShapePath.RoundJoin
                PathText {
                    y: wordmark_shape.glyph_top
                    text: wordmark.text
                    font: wordmark.font
                }
            }
            ShapePath {
                strokeColor: "transparent"
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: 0
                    y1: 0
                    x2: 0
                    y2: wordmark.height
                    GradientStop { position: 0.0; color: "#FFFFFF" }
                    GradientStop { position: 0.45; color: "#F2E3E9" }
                    GradientStop { position: 0.6; color: "#C09CA9" }
                    GradientStop { position: 1.0; color: "#FAF0F4" }
                }
                PathText {
                    y: wordmark_shape.glyph_top
                    text: wordmark.text
                    font: wordmark.font
                }
            }
        }

        Item {
            id: voice_row
            objectName: "heroVoiceRow"
            readonly property real preferred: 150 + 70 + 12 + voice_text.implicitWidth + 12 + 70
            y: wordmark.y + wordmark.height + 2
            width: column.width
            height: voice_text.implicitHeight
            Rectangle {
                x: 150
                y: (voice_row.height - 2) / 2
                width: 70
                height: 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#00FF4D9B" }
                    GradientStop { position: 1.0; color: "#FFFF4D9B" }
                }
            }
            Text {
                id: voice_text
                objectName: "heroVoiceText"
                x: 232
                height: voice_row.height
                text: "V O I C E"
                color: "#FF8CC1"
                font.pointSize: UiRules.pt(band.voice_size)
                font.weight: Font.ExtraBold
                font.italic: true
            }
            Rectangle {
                x: 232 + voice_text.implicitWidth + 12
                y: (voice_row.height - 2) / 2
                width: 70
                height: 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#FFFF4D9B" }
                    GradientStop { position: 1.0; color: "#00FF4D9B" }
                }
            }
        }
        Text {
            id: tagline
            objectName: "heroTagline"
            x: 40
            y: voice_row.y + voice_row.height + 2
            width: column.width
            text: "—   S U R V I V A L    C O M M U N I T Y   —"
            color: "#F5E1E9"
            font.pointSize: UiRules.pt(band.tagline_size)
            font.weight: Font.Medium
        }
    }
}
