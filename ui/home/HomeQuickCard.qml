import QtQuick
import QtQuick.Shapes
import Morkalin.Items
import Morkalin.Bridge
import Morkalin.Ui

// A dark slanted shortcut card of the home page: pictogram, title and
// subtitle; it lights up under the pointer.
Item {
    id: card
    property string icon
    property string title
    property string subtitle
    signal clicked()
    height: 74
    // What the row gives the card before sharing out its spare width.
    readonly property real natural_width: 82 + Math.max(title_text.implicitWidth, subtitle_text.implicitWidth)
    // Without its pictogram (`compact`, while the row is short of room) the
    // title keeps the room; this is what the title then needs.
    // The text then starts at 20, clear of the slanted left edge where the
    // text runs, and ends 12 before the right one.
    readonly property real bare_width: 32 + title_text.implicitWidth
    property bool compact: false
    readonly property bool hovered: touch.containsMouse
    readonly property color fill_color: hovered ? "#EE471F2C" : "#DD29131B"
    readonly property color stroke_color: hovered ? "#99FF8CB4" : "#40FF8CB4"
    readonly property string path_text: UiRules.slanted_card_path(width)

    VectorShape {
        anchors.fill: parent
        ShapePath {
            strokeColor: card.stroke_color
            strokeWidth: 1
            fillColor: card.fill_color
            PathSvg { path: card.path_text }
        }
    }
    NamedIcon {
        objectName: "quickIcon"
        visible: !card.compact
        x: 28
        y: 22
        width: 30
        height: 30
        icon: card.icon
    }
    Column {
        x: card.compact ? 20 : 68
        width: Math.max(0, card.width - x - (card.compact ? 12 : 14))
        anchors.verticalCenter: parent.verticalCenter
        Text {
            id: title_text
            objectName: "quickTitle"
            width: parent.width
            text: card.title
            color: "#FFFFFF"
            font.pixelSize: 15
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Text {
            id: subtitle_text
            objectName: "quickSubtitle"
            width: parent.width
            text: card.subtitle
            color: "#CFB1BC"
            font.pixelSize: 11
            elide: Text.ElideRight
        }
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.clicked()
    }
}
