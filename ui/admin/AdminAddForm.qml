import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// Grants admin rights to an online player or to anyone by a typed SteamID64;
// the typed id wins (the program's rule).
PlayerIdForm {
    objectName: "AdminAddForm"
    picker_name: "adminAddPicker"
    field_name: "adminAddField"
    button_name: "adminAddButton"
    button_text: "➕ เพิ่มแอดมิน"
    onSubmitted: (index, typed) => AppBridge.admin_add_admin(index, typed)
}
