import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The offered update: the egg, which starts it when pressed, beside what to
// do and then how far the download is. After a failed attempt the reason
// stays under the press text until the next press.
Item {
    id: host
    objectName: "UpdateEggTree"

    readonly property bool failed: !(AppBridge.update_progress >= 0) && AppBridge.update_version_text !== ""
    readonly property real text_height: label.implicitHeight + (failure.item ? (failure.item as Item).implicitHeight : 0)
                                        + note.implicitHeight

    implicitHeight: Math.max(40, text_height)

    UpdateEgg {
        objectName: "egg"
        width: 40
        height: 40
        progress: AppBridge.update_progress
        version: AppBridge.update_latest_version
        onStart_update: AppBridge.update_start()
    }
    Column {
        objectName: "eggTexts"
        x: 50
        y: (host.height - host.text_height) / 2
        width: Math.max(0, host.width - 50)

        Text {
            id: label
            objectName: "eggLabel"
            width: parent.width
            text: AppBridge.update_progress >= 0 ? AppBridge.update_version_text
                                                 : "กดไข่เพื่ออัปเดตเป็น v" + AppBridge.update_latest_version
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: "#F5F1FB"
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Loader {
            id: failure
            objectName: "eggFailureSlot"
            active: host.failed
            visible: active
            width: parent.width
            sourceComponent: Text {
                objectName: "eggFailure"
                text: AppBridge.update_version_text
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: "#FF5A64"
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        MutedText {
            id: note
            objectName: "eggNote"
            width: parent.width
            font.pointSize: UiRules.pt(11.5)
            text: "ไข่เต็มวงแล้วแอปจะเปิดใหม่เองเป็นเวอร์ชันใหม่ ไม่ต้องกดติดตั้ง"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
