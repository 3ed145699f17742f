import QtQuick
import QtQuick.Shapes
import Morkalin.Items
import Morkalin.Bridge

// One glyph of the system's icon font, drawn here as vector shapes since the
// font is not on every system: people (U+E716), signal (U+E701), clock
// (U+E823), chevron down (U+E70D) and chevron right (U+E76C). It is measured
// like a text of its font size.
Item {
    id: glyphItem
    property string glyph
    property color color: "#F5F1FB"
    property real pixelSize: 13

    implicitWidth: Math.ceil(pixelSize)
    implicitHeight: Math.ceil(metrics.height)

    Accessible.role: Accessible.StaticText
    Accessible.name: glyph

    FontMetrics {
        id: metrics
        font.pointSize: UiRules.pt(glyphItem.pixelSize)
    }

    readonly property string pathText: {
        switch (glyph) {
        case "\uE716": // people
            return "M6 6.5 m-2.6 0 a2.6 2.6 0 1 0 5.2 0 a2.6 2.6 0 1 0 -5.2 0 "
                 + "M1 15 C1 11.5 3 10 6 10 C9 10 11 11.5 11 15 "
                 + "M11 4.2 m-2.1 0 a2.1 2.1 0 1 0 4.2 0 a2.1 2.1 0 1 0 -4.2 0 "
                 + "M12 9 C14 9.2 15.2 10.6 15.2 13.5"
        case "\uE701": // signal
            return "M2 14 L2 12 M6 14 L6 9 M10 14 L10 6 M14 14 L14 2"
        case "\uE823": // clock
            return "M8 8 m-6.5 0 a6.5 6.5 0 1 0 13 0 a6.5 6.5 0 1 0 -13 0 M8 4 L8 8 L11 10"
        case "\uE70D": // chevron down
            return "M2.5 5.5 L8 11 L13.5 5.5"
        case "\uE76C": // chevron right
            return "M5.5 2.5 L11 8 L5.5 13.5"
        default:
            return ""
        }
    }

    VectorShape {
        id: drawing
        // The glyph's 16 x 16 drawing at the font size.
        readonly property real k: glyphItem.pixelSize / 16
        width: glyphItem.pixelSize
        height: glyphItem.pixelSize
        anchors.centerIn: parent
        ShapePath {
            strokeColor: glyphItem.color
            strokeWidth: 1.4 * drawing.k
            scale: Qt.size(drawing.k, drawing.k)
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: glyphItem.pathText }
        }
    }
}
