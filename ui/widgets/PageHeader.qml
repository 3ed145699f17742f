import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// Title block of a page: the emoji the page passes in a violet box, then the
// italic title with an optional one-line subtitle under it, then whatever the
// page puts in `trailing` (a badge, say), each 12 px apart and centred on the
// row's height.
Item {
    id: header
    property string title
    property string subtitle
    property string icon // an emoji; empty for no box
    property alias trailing: trail.data

    readonly property real text_x: icon !== "" ? 56 : 0
    // The room the trailing items take with their gap; none without them.
    readonly property real trail_width: trail.width > 0 ? trail.width + 12 : 0
    implicitWidth: text_x + Math.max(title_text.implicitWidth, sub.item ? (sub.item as Item).implicitWidth : 0)
                   + trail_width
    implicitHeight: Math.max(icon !== "" ? 44 : 0, column.implicitHeight, trail.height)

    Loader {
        objectName: "pageHeaderIcon"
        active: header.icon !== ""
        y: (header.height - 44) / 2
        width: 44
        height: 44
        sourceComponent: EmojiTile {
            text: header.icon
        }
    }
    Column {
        id: column
        objectName: "pageHeaderText"
        x: header.text_x
        y: (header.height - height) / 2
        width: Math.max(0, header.width - x - header.trail_width)
        spacing: 1
        Text {
            id: title_text
            objectName: "pageTitle"
            width: parent.width
            text: header.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#F5F1FB"
            font.pixelSize: 25
            font.weight: 800
            font.italic: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Loader {
            id: sub
            objectName: "pageHeaderSubtitle"
            active: header.subtitle !== ""
            visible: active
            width: parent.width
            sourceComponent: Text {
                width: parent ? parent.width : 0
                text: header.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "#BCB1CF"
                font.pointSize: UiRules.pt(12.5)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    Row {
        id: trail
        objectName: "pageHeaderTrailing"
        x: header.width - width
        y: (header.height - height) / 2
        spacing: 12
    }
}
