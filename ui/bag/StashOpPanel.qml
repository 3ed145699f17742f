import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The running store, release or swap: seconds left or a status glyph, the
// title, the stay-still line while it waits and its cancel button, in the
// colour of its outcome. The one operation row is updated in place.
Item {
    id: panel
    objectName: "StashOpPanel"
    height: 52

    Repeater {
        model: AppBridge.stash_op_rows
        Rectangle {
            id: box
            required property string icon
            required property string text
            required property string hint
            required property bool waiting
            required property int result
            readonly property color tone: result === 1 ? "#3DDC84" : result === 2 ? "#E5484D" : "#F2A93B"
            readonly property real badge_width: Math.max(30, badge.implicitWidth)
            readonly property real cancel_width: cancel.item ? (cancel.item as Item).implicitWidth : 0
            readonly property real message_x: 14 + badge_width + 12
            readonly property real message_width: Math.max(0,
                width - 8 - message_x - (cancel.active ? cancel_width + 12 : 0))

            objectName: "stashOpBox"
            width: panel.width
            height: 52
            radius: 10
            color: Colors.with_alpha(tone, result === 1 ? 0.12 : result === 2 ? 0.14 : 0.10)
            border.width: 1
            border.color: tone

            Text {
                id: badge
                objectName: "stashOpBadge"
                x: 14
                y: 8
                width: box.badge_width
                height: 36
                text: box.icon
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: 800
                color: "#F2A93B"
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Column {
                objectName: "stashOpMessage"
                x: box.message_x
                y: 8 + (36 - height) / 2
                width: box.message_width
                Text {
                    objectName: "stashOpTitle"
                    width: parent.width
                    text: box.text
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: 600
                    color: "#F5F1FB"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Loader {
                    objectName: "stashOpHintSlot"
                    width: parent.width
                    active: box.hint !== ""
                    visible: active
                    sourceComponent: StashOpHint {
                        text: box.hint
                    }
                }
            }
            Loader {
                id: cancel
                objectName: "stashOpCancelSlot"
                x: box.width - 8 - box.cancel_width
                y: 8
                width: box.cancel_width
                height: 36
                active: box.waiting
                sourceComponent: StashOpCancelButton {}
            }
        }
    }
}
