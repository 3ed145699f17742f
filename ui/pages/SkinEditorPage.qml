import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// What lies under the embedded skin editor, which the program lays over the
// page area: the page's own backdrop with a loading note while the editor is
// on its way, or the cannot-open panel once opening it has failed.
Rectangle {
    id: page
    objectName: "SkinEditorPage"
    color: "#0D0915"

    Loader {
        objectName: "skinLoadingSlot"
        active: !AppBridge.skin_editor_failed
        sourceComponent: SkinEditorLoadingNotice {
            id: notice
            // Exactly as large as its text, so centring is by position; a
            // page smaller than the text puts it at a negative x or y.
            x: (page.width - notice.width) / 2
            y: (page.height - notice.height) / 2
        }
    }
    Loader {
        objectName: "skinCannotOpenSlot"
        active: AppBridge.skin_editor_failed
        width: page.width
        height: page.height
        sourceComponent: SkinEditorCannotOpenPanel {}
    }
}
