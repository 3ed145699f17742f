import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// One HUD look's card: its miniature, its numbered name and a line about
// it. The card of the look in use is outlined and marked; a click anywhere
// asks for this look, and the outline moves once the program has stored it.
Rectangle {
    id: card
    objectName: "HudStyleOptionRow"
    property string style_id
    property string name
    property string description
    property int number

    readonly property bool selected: style_id === AppBridge.hud_style

    Layout.minimumWidth: 150
    Layout.fillWidth: true
    Layout.minimumHeight: 128
    Layout.maximumHeight: 128
    implicitWidth: 150
    implicitHeight: 128
    radius: 10
    color: selected ? "#249B4DFF" : touch.containsMouse ? "#0AFFFFFF" : "#CC241938"
    border.width: selected ? 2 : 1
    border.color: selected ? "#9B4DFF" : "#22B48CFF"

    HudStylePreview {
        objectName: "preview"
        x: 8
        y: 8
        width: card.width - 16
        style: card.style_id
    }
    Text {
        id: name_text
        objectName: "name"
        x: 8
        y: 84
        width: card.width - 16 - (mark.item ? (mark.item as Item).implicitWidth + 6 : 0)
        height: implicitHeight
        text: card.number + "  " + card.name
        textFormat: Text.PlainText
        font.pointSize: UiRules.pt(12.5)
        font.weight: 600
        color: "#F5F1FB"
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Loader {
        id: mark
        objectName: "markSlot"
        active: card.selected
        x: name_text.x + name_text.width + 6
        y: name_text.y
        height: name_text.height
        sourceComponent: HudStyleCheckMark {}
    }
    Text {
        objectName: "description"
        x: 8
        // 6 px under the name, squeezed up to keep 8 px at the bottom when
        // the two lines are taller than the card leaves them.
        y: Math.min(name_text.y + name_text.height + 6, card.height - 8 - height)
        height: implicitHeight
        width: card.width - 16
        text: card.description
        textFormat: Text.PlainText
        font.pointSize: UiRules.pt(10.5)
        color: "#BCB1CF"
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: AppBridge.hud_option_a(card.style_id)
    }
}
