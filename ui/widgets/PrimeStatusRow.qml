import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One Prime condition as a card: the round mark (its number, or a tick once
// passed) and the state badge, the label, and the game's detail line when it
// has one. An open condition (not locked, with an id) is clicked as a whole
// and asks for the opposite state through `toggled`; the row itself changes
// only when its step does.
Rectangle {
    id: row
    objectName: "PrimeStatusRow"
    property var step: ({ id: "", number: 0, label: "", detail: "", done: false, locked: true })
    signal toggled(string id, bool done)

    readonly property bool clickable: DinoRules.step_clickable(step.id, step.locked)
    // Padding, the top line, the label and the detail with their gaps.
    readonly property real need: 14 + 26 + 7 + title.implicitHeight
                                 + (detail.item ? 7 + (detail.item as Text).implicitHeight : 0) + 14

    implicitHeight: Math.max(104, need)
    radius: 12
    border.width: 1
    color: step.done ? "#173327" : touch.containsMouse ? "#26333C" : "#1B252D"
    border.color: step.done ? "#47785A" : "#35424C"

    Rectangle {
        objectName: "primeStepMark"
        x: 14
        y: 14
        width: 26
        height: 26
        radius: 13
        color: row.step.done ? "#3DDC84" : "#14FFFFFF"
        Text {
            objectName: "primeStepMarkText"
            x: (26 - width) / 2
            y: (26 - height) / 2
            text: DinoRules.step_mark_text(row.step.done, row.step.number)
            textFormat: Text.PlainText
            color: row.step.done ? "#0B1A10" : "#F5F1FB"
            font.pixelSize: 12
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Badge {
        objectName: "primeStepBadge"
        x: row.width - 14 - width
        y: 14
        text: DinoRules.step_badge_text(row.step.done, row.step.locked)
        success: row.step.done
        tint: DinoRules.step_badge_tint(row.step.locked)
    }
    Text {
        id: title
        objectName: "primeStepLabel"
        x: 14
        y: 47
        width: Math.max(0, row.width - 28)
        text: row.step.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: "#F5F1FB"
        font.pixelSize: 14
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Loader {
        id: detail
        objectName: "primeStepDetailSlot"
        active: row.step.detail !== ""
        x: 14
        y: title.y + title.height + 7
        sourceComponent: Text {
            objectName: "primeStepDetail"
            width: Math.max(0, row.width - 28)
            text: row.step.detail
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: "#B6C3CA"
            font.pixelSize: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    MouseArea {
        id: touch
        objectName: "primeStepTouch"
        anchors.fill: parent
        enabled: row.clickable && !AppBridge.prime_steps_held
        hoverEnabled: true
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: row.toggled(row.step.id, !row.step.done)
    }
}
