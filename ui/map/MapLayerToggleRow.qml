import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One map layer switch. A flip reports the layer's key and the new state;
// the switch then follows the rebuilt rows. A row without a key names no
// layer: its flip reports nothing and the switch goes back.
ToggleRow {
    id: row
    objectName: "MapLayerToggleRow"
    property string layer_id
    property bool layer_on: false

    width: 268
    // A binding element, since the click assigns `checked` itself.
    Binding on checked {
        value: row.layer_on
    }
    onToggled: (value) => {
        if (!MapPanelRules.layer_key_usable(row.layer_id)) {
            row.checked = row.layer_on
            return
        }
        AppBridge.map_action_b(row.layer_id, value)
    }
}
