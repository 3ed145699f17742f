import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One storage slot: its name and state, the stored species' picture (or a
// "+" for an empty slot) beside its title, the detail line and the buttons.
// A filler row (slot 0) draws nothing.
Item {
    id: card
    required property int slot
    required property string badge
    required property string title
    required property string detail
    required property string species_id
    required property string action
    required property string action_label
    required property bool empty
    required property bool can_act
    required property bool can_swap
    required property bool idle // occupied and no operation running: it may be deleted

    readonly property bool can_delete: idle && !empty
    // The narrowest the card gets: its buttons side by side at their labels'
    // widths, inside the 16 px insets.
    readonly property real minimum_width: actions.minimum_width + 32
    readonly property real inner: Math.max(0, width - 32)
    readonly property real header_height: Math.max(slot_label.implicitHeight, status_word.implicitHeight)
    readonly property real picture_row_y: 16 + header_height + 10
    readonly property real picture_row_height: Math.max(72, title_text.implicitHeight)

    height: 232
    opacity: slot !== 0 ? 1 : 0

    Rectangle {
        objectName: "slotBody"
        anchors.fill: parent
        color: "#CC241938"
        radius: 10
        border.width: 1
        border.color: card.empty ? "#22B48CFF" : "#59F2A93B"
    }
    Text {
        id: slot_label
        objectName: "slotLabel"
        x: 16
        y: 16
        width: Math.max(0, card.inner - status_word.implicitWidth)
        height: card.header_height
        text: UiRules.stash_slot_label(card.slot, card.badge)
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: 600
        color: "#BCB1CF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        id: status_word
        objectName: "slotStatus"
        x: 16 + card.inner - width
        y: 16
        height: card.header_height
        text: card.empty ? "ว่าง" : "ฝากแล้ว"
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: card.empty ? "#BCB1CF" : "#F2A93B"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Rectangle {
        objectName: "pictureFrame"
        x: 16
        y: card.picture_row_y + (card.picture_row_height - 72) / 2
        width: 96
        height: 72
        radius: 12
        color: "#06FFFFFF"
        clip: true
        Loader {
            objectName: "pictureSlot"
            active: !card.empty
            sourceComponent: DinoSlotPicture {
                species: card.species_id
            }
        }
        Loader {
            objectName: "emptyMarkSlot"
            anchors.fill: parent
            active: card.empty
            sourceComponent: DinoSlotEmptyMark {}
        }
    }
    Text {
        id: title_text
        objectName: "slotTitle"
        x: 16 + 96 + 16
        y: card.picture_row_y + (card.picture_row_height - height) / 2
        width: Math.max(0, card.inner - 112)
        text: card.title
        textFormat: Text.PlainText
        font.pixelSize: 16
        font.weight: 800
        wrapMode: Text.WordWrap
        color: card.empty ? "#BCB1CF" : "#F5F1FB"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "slotDetail"
        x: 16
        y: card.picture_row_y + card.picture_row_height + 10
        width: card.inner
        height: Math.max(0, 232 - 16 - 36 - 10 - y)
        text: card.detail
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: "#BCB1CF"
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignTop
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Item {
        id: actions
        objectName: "slotActions"
        x: 16
        y: 232 - 16 - 36
        width: card.inner
        height: 36
        readonly property real swap_width: swap.item ? (swap.item as Item).implicitWidth : 0
        readonly property real delete_width: remove.item ? (remove.item as Item).implicitWidth : 0
        readonly property real others_width: (swap.active ? swap_width + 8 : 0) + (remove.active ? delete_width + 8 : 0)
        readonly property real minimum_width: main.implicitWidth + others_width
        readonly property real main_width: Math.max(main.implicitWidth, width - others_width)

        ActionButton {
            id: main
            objectName: "slotMainButton"
            width: actions.main_width
            height: 36
            kind: card.action === "store" ? "gold" : "primary"
            text: card.action_label
            // A change of unknown outcome waits for the stash read again.
            enabled: card.can_act && !AppBridge.stash_reloading
            onClicked: AppBridge.stash_slot_action(UiRules.slot_index(card.slot), card.action)
        }
        Loader {
            id: swap
            objectName: "swapSlot"
            x: actions.main_width + 8
            width: actions.swap_width
            height: 36
            active: card.can_swap
            enabled: !AppBridge.stash_reloading
            sourceComponent: DinoSlotSwapButton {
                onClicked: AppBridge.stash_slot_action(UiRules.slot_index(card.slot), "swap")
            }
        }
        Loader {
            id: remove
            objectName: "deleteSlot"
            x: actions.main_width + 8 + (swap.active ? actions.swap_width + 8 : 0)
            width: actions.delete_width
            height: 36
            active: card.can_delete
            enabled: !AppBridge.stash_reloading
            sourceComponent: DinoSlotDeleteButton {
                onClicked: AppBridge.stash_delete(UiRules.slot_index(card.slot))
            }
        }
    }
}
