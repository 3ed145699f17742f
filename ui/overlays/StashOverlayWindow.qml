import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One notification card near the top of the screen: icon circle, title, text
// and an accent bar in the state colour. It slides down and fades in while
// `view.banner_shown` is true; timing belongs to program code.
OverlayFrameWindow {
    id: root

    // The card, written whole by program code.
    property bannerView view
    // The banner's text colour: its title and its mark.
    readonly property color text_color: "#FFFFFF"

    readonly property real card_w: Math.min(Math.max(Math.max(titleText.implicitWidth, bodyText.implicitWidth) + 136, 340), 590)

    title: "Banner"
    fixed_w: 620
    fixed_h: 120

    Item {
        id: group
        objectName: "bannerCard"
        x: (620 - root.card_w) / 2
        y: root.view.banner_shown ? 6 : -10
        width: root.card_w
        height: 76
        opacity: root.view.banner_shown ? 1 : 0
        Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }

        BoxShadow {
            anchors.fill: card
            blur: 18
            radius: 14
            color: Qt.rgba(root.view.banner_color.r, root.view.banner_color.g, root.view.banner_color.b, 0.35)
        }
        Rectangle {
            id: card
            width: parent.width
            height: 76
            radius: 14
            border.width: 1
            border.color: "#1AFFFFFF"
            gradient: Gradient {
                GradientStop { position: 0; color: "#EB0E0F10" }
                GradientStop { position: 1; color: "#E008090A" }
            }

            Rectangle {
                objectName: "bannerAccent"
                y: 73
                width: parent.width
                height: 3
                color: root.view.banner_color
            }
            Rectangle {
                objectName: "bannerCircle"
                x: 14
                y: 15
                width: 46
                height: 46
                radius: 23
                color: Qt.rgba(root.view.banner_color.r, root.view.banner_color.g, root.view.banner_color.b, 0.22)
                border.width: 2
                border.color: root.view.banner_color
                // A mark in its text form takes the banner's text colour.
                Text {
                    objectName: "bannerIcon"
                    anchors.centerIn: parent
                    text: root.view.banner_icon
                    textFormat: Text.PlainText
                    font.pixelSize: 24
                    color: root.text_color
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Column {
                x: 74
                width: parent.width - 96
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                Text {
                    id: titleText
                    objectName: "bannerTitle"
                    width: parent.width
                    text: root.view.banner_title
                    textFormat: Text.PlainText
                    font.pixelSize: 20
                    font.weight: 800
                    color: root.text_color
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    id: bodyText
                    objectName: "bannerText"
                    width: parent.width
                    text: root.view.banner_text
                    textFormat: Text.PlainText
                    font.pixelSize: 14 // 13.5 px rounded: pixel sizes are whole
                    color: "#C9CDD0"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
