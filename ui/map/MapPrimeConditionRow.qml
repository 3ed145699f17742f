import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One Prime condition: a round badge with "✓" or its number, the title and
// the optional detail. A click on an unlocked card asks to tick or untick
// it; the card shows the old state until the answer replaces the rows.
Rectangle {
    id: card
    objectName: "MapPrimeConditionRow"
    property string step_id
    property int number: 0
    property string label
    property string detail
    property bool done: false
    property bool locked: false

    width: 268
    height: Math.max(18, texts.implicitHeight) + 12
    radius: 8
    color: done ? Colors.with_alpha("#3DDC84", 0.08) : "#CC241938"
    border.width: 1
    border.color: done ? Colors.with_alpha("#3DDC84", 0.35) : "#22B48CFF"

    Rectangle {
        objectName: "stepBadge"
        x: 8
        y: 6
        width: 18
        height: 18
        radius: 9
        color: card.done ? "#3DDC84" : "#14FFFFFF"
        Text {
            objectName: "stepGlyph"
            x: (18 - width) / 2
            y: (18 - height) / 2
            text: MapPanelRules.prime_step_glyph(card.done, card.number)
            textFormat: Text.PlainText
            color: card.done ? "#0B1A10" : "#F5F1FB"
            font.pixelSize: 10
            font.weight: 700
        }
    }
    Column {
        id: texts
        x: 8 + 26
        y: 6
        width: 226
        Text {
            objectName: "stepLabel"
            width: 226
            text: card.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#F5F1FB"
            font.pixelSize: 12
            font.weight: 600
        }
        Loader {
            objectName: "detailSlot"
            // An inactive loader keeps its last size: hidden, it takes no room.
            visible: active
            active: card.detail !== ""
            sourceComponent: MapPrimeConditionDetail {
                width: 226
                text: card.detail
            }
        }
    }
    MouseArea {
        objectName: "stepTouch"
        anchors.fill: parent
        enabled: !card.locked && !AppBridge.prime_steps_held
        cursorShape: card.locked ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: AppBridge.prime_step_toggle(card.step_id, !card.done)
    }
}
