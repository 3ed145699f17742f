import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One tile of the help page's tool grid: the emoji in a tinted square beside
// the title, the description, the rule line and the tool's button at the
// foot. The description takes whatever height the row gives beyond the
// card's own, so the buttons of a row line up. The red palette is the danger
// tool's.
Item {
    id: card
    property string icon
    property string title
    property string description
    property string rule_text
    property string button_text
    property bool usable: true
    property bool danger: false
    signal clicked()

    readonly property real inner_width: Math.max(0, width - 44)
    readonly property real title_row_height: Math.max(46, title_line.implicitHeight)
    // The height the content needs: the paddings, three gaps, the texts at
    // this width and the button.
    readonly property real content_height: 44 + 36 + title_row_height + description_text.implicitHeight
                                           + rule_line.implicitHeight + 36

    implicitHeight: Math.max(228, content_height)

    BoxShadow {
        anchors.fill: face
        blur: 18
        radius: 14
        color: "#55000000"
    }
    Rectangle {
        id: face
        objectName: "cardFace"
        anchors.fill: parent
        radius: 14
        border.width: 1
        border.color: card.danger ? "#889B3A3A" : "#1CFFFFFF"
        gradient: Gradient {
            GradientStop { position: 0.0; color: card.danger ? "#DD2A1416" : "#DD1A1D21" }
            GradientStop { position: 1.0; color: card.danger ? "#DD160C0D" : "#DD111316" }
        }
    }
    Rectangle {
        objectName: "iconBox"
        x: 22
        y: 22
        width: 46
        height: 46
        radius: 13
        color: card.danger ? "#2EE5393E" : "#24F2A93B"
        border.width: 1
        border.color: card.danger ? "#66E5393E" : "#55F2A93B"
        EmojiGlyph {
            objectName: "icon"
            x: (46 - width) / 2
            y: (46 - height) / 2
            width: implicitWidth
            height: implicitHeight
            text: card.icon
            pixelSize: 22
            color: "#F5F1FB"
        }
    }
    Text {
        id: title_line
        objectName: "title"
        x: 22 + 56
        y: 22
        width: Math.max(0, card.inner_width - 56)
        height: card.title_row_height
        text: card.title
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        color: "#F5F1FB"
        font.pixelSize: 18
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        id: description_text
        objectName: "description"
        x: 22
        y: 22 + card.title_row_height + 12
        width: card.inner_width
        height: Math.max(0, rule_line.y - 12 - y)
        text: card.description
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "#BAC8CD"
        font.pixelSize: 13
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        id: rule_line
        objectName: "rule"
        x: 22
        y: button.y - 12 - height
        width: card.inner_width
        text: card.rule_text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: card.danger ? "#E2A39A" : "#8E83A3"
        font.pixelSize: 11
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    // The gold and danger kinds are this card's two palettes: accent, label
    // colour, the 10 px halo of the gold one and the dimming while unusable.
    ActionButton {
        id: button
        objectName: "toolButton"
        x: 22
        y: card.height - 22 - 36
        width: Math.max(card.inner_width, label_width + 30)
        height: 36
        kind: card.danger ? "danger" : "gold"
        text: card.button_text
        enabled: card.usable
        onClicked: card.clicked()
    }
}
