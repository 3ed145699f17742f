import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// A statistic of the top bar: icon and caption on one line, the value large
// under them, both centred. The content keeps 36 px on each side, less
// where the bar is short of room.
Item {
    id: stat
    property string icon
    property string caption
    property string value
    // A text the block keeps room for beside the value's own width: a value
    // that changes often keeps the block, and all the bar after it, in place
    // while it stays within that text's width.
    property string steady_value

    // Widths of the content: the caption row (glyph 14 + 6 + caption) or the
    // value, whichever is wider.
    readonly property real contentMin: Math.max(captionText.implicitWidth + 20, valueText.implicitWidth,
                                                steadyText.implicitWidth)
    readonly property real contentPreferred: contentMin
    implicitWidth: contentPreferred + 72
    implicitHeight: captionRow.height + valueText.implicitHeight

    // Centred: a bar short of room takes some of the side margins away.
    Item {
        id: content
        width: Math.max(stat.width - 72, stat.contentMin)
        x: (stat.width - width) / 2
        height: stat.height

        Item {
            id: pair
            width: parent.width
            height: captionRow.height + valueText.implicitHeight
            anchors.verticalCenter: parent.verticalCenter

            Row {
                id: captionRow
                objectName: "captionRow"
                spacing: 6
                anchors.horizontalCenter: parent.horizontalCenter
                height: Math.max(glyph.implicitHeight, captionText.implicitHeight)
                IconGlyph {
                    id: glyph
                    glyph: stat.icon
                    width: 14
                    height: captionRow.height
                    pixelSize: 12
                    color: "#E6DDF2"
                }
                Text {
                    id: captionText
                    objectName: "caption"
                    height: captionRow.height
                    verticalAlignment: Text.AlignVCenter
                    text: stat.caption
                    textFormat: Text.PlainText
                    font.pointSize: UiRules.pt(12.5)
                    color: "#E6DDF2"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Text {
                id: valueText
                objectName: "value"
                y: captionRow.height
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: stat.value
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: 700
                color: "#FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    Text {
        id: steadyText
        visible: false
        text: stat.steady_value
        textFormat: Text.PlainText
        font: valueText.font
    }
}
