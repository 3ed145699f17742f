import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// A player named from the online list or by a typed SteamID64: the picker
// takes the room the 170 px field and the gold button leave (never below
// 160 px). A press reports the picker's row (0, the placeholder, also while
// the list has not arrived) and the text as typed, then empties the field;
// the picker keeps its choice. The checks are the program's.
Item {
    id: form
    property string button_text
    property alias picker_name: picker.objectName
    property alias field_name: field.objectName
    property alias button_name: submit.objectName
    property alias button_enabled: submit.enabled
    signal submitted(int index, string typed)

    implicitHeight: 36
    implicitWidth: 160 + 170 + submit.implicitWidth + 16

    PageComboBox {
        id: picker
        width: Math.max(160, form.width - 16 - 170 - submit.width)
        height: 36
        model: AppBridge.online_player_names
        textRole: "text"
        // The placeholder row is chosen from the start, also when the list
        // arrives after the form.
        onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0
    }
    // A player who left keeps his row while the list is open, so that no row
    // moves under the pointer; once it closes those rows go, and the choice
    // stays on its player.
    Connections {
        target: picker.popup
        function onClosed() {
            const chosen = Math.max(picker.currentIndex, 0);
            let gone = 0;
            for (let i = 1; i < chosen; ++i)
                if (picker.textAt(i).endsWith(" · ออฟไลน์"))
                    ++gone;
            AppBridge.online_picker_closed(chosen);
            picker.currentIndex = chosen - gone;
        }
    }
    PageTextField {
        id: field
        x: picker.width + 8
        width: 170
        height: 36
        placeholderText: "หรือ SteamID64"
        Accessible.role: Accessible.EditableText
        Accessible.name: text
        Accessible.description: placeholderText
    }
    ActionButton {
        id: submit
        x: field.x + 170 + 8
        width: implicitWidth
        kind: "gold"
        text: form.button_text
        onClicked: {
            form.submitted(Math.max(picker.currentIndex, 0), field.text);
            field.text = "";
        }
    }
}
