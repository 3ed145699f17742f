import QtQuick
import QtQuick.Shapes
import Morkalin.Items
import Morkalin.Bridge
import Morkalin.Ui

// The pink enter-game card, 300 x 74, first of the quick-card row; on a
// page too narrow for the row it gives way, down to what its texts need.
Item {
    id: card
    signal clicked()
    width: 300
    height: 74
    readonly property real natural_width: 80 + Math.max(title.implicitWidth, subtitle.implicitWidth) + 14
    readonly property bool hovered: touch.containsMouse
    readonly property color first_stop: hovered ? "#FF7BB7" : "#FF5CA3"
    readonly property color stroke_color: "#FFC6E2"
    readonly property string path_text: UiRules.slanted_card_path(width)

    // The gradient line at 100 degrees through the card's centre, its ends on
    // the far corners' perpendiculars.
    readonly property real rad: 100 * Math.PI / 180
    readonly property real line: Math.abs(width * Math.sin(rad)) + Math.abs(height * Math.cos(rad))

    BoxShadow {
        anchors.fill: parent
        blur: 18
        color: "#88FF4D9B"
    }
    VectorShape {
        anchors.fill: parent
        ShapePath {
            strokeColor: card.stroke_color
            strokeWidth: 1
            fillGradient: LinearGradient {
                x1: card.width / 2 - Math.sin(card.rad) * card.line / 2
                y1: card.height / 2 + Math.cos(card.rad) * card.line / 2
                x2: card.width / 2 + Math.sin(card.rad) * card.line / 2
                y2: card.height / 2 - Math.cos(card.rad) * card.line / 2
                GradientStop { position: 0.0; color: card.first_stop }
                GradientStop { position: 1.0; color: "#E01F6C" }
            }
            PathSvg { path: card.path_text }
        }
    }
    NamedIcon {
        x: 28
        y: 18
        width: 38
        height: 38
        icon: "play"
    }
    Column {
        x: 80
        width: Math.max(0, card.width - 94)
        anchors.verticalCenter: parent.verticalCenter
        Text {
            id: title
            objectName: "enterTitle"
            width: parent.width
            text: "เข้าเกม"
            color: "#FFFFFF"
            font.pixelSize: 21
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Text {
            id: subtitle
            width: parent.width
            text: "เชื่อมต่อเซิร์ฟเวอร์"
            color: "#FFDCEC"
            font.pixelSize: 13
            elide: Text.ElideRight
        }
    }
    MouseArea {
        id: touch
        objectName: "enterTouch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.clicked()
    }
}
