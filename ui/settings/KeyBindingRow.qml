import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One key choice of the hotkeys section: a 200 px label and, 16 px to its
// right, a chooser over the keys this action may use. The chosen index lives
// in AppBridge; a pick writes it and asks for the clash check, and nothing
// is stored until the section's save. Index 0, 1 and 2 are the HUD, app
// window and map keys; the section's push-to-talk line is index -1.
Item {
    id: row
    objectName: "KeyBindingRow"
    property string label
    property int index: 0

    // The list and the AppBridge member of each row kind.
    readonly property var kind: index === -1 ? { keys: KeyChoices.ptt_keys, member: "sel_ptt_key" }
                              : index === 0 ? { keys: KeyChoices.overlay_keys, member: "sel_overlay_key" }
                              : index === 1 ? { keys: KeyChoices.app_keys, member: "sel_app_key" }
                              : index === 2 ? { keys: KeyChoices.map_keys, member: "sel_map_key" }
                              : null
    readonly property real chooser_min_width: 160
    readonly property real min_width: 200 + 16 + chooser_min_width

    implicitWidth: min_width
    implicitHeight: Math.max(32, text.implicitHeight, slot.item ? (slot.item as Item).implicitHeight : 0)

    Text {
        id: text
        objectName: "label"
        width: 200
        height: row.height
        text: row.label
        textFormat: Text.PlainText
        color: "#F5F1FB"
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: row.label
    }
    Loader {
        id: slot
        objectName: "chooserSlot"
        active: row.kind !== null
        x: 216
        width: Math.max(row.chooser_min_width, row.width - 216)
        height: row.height
        sourceComponent: PageComboBox {
            id: chooser
            objectName: "keyChooser"
            model: row.kind.keys
            Accessible.name: displayText
            // Follows AppBridge, also after the player's own pick.
            Binding on currentIndex {
                value: AppBridge[row.kind.member]
            }
            onActivated: (picked) => {
                AppBridge[row.kind.member] = picked;
                AppBridge.hotkey_set();
            }
        }
    }
}
