import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// While the pass data has not arrived: the check notice, and after a failed
// load the error with a retry button.
CardFrame {
    id: card
    objectName: "KemrapassCheckState"
    readonly property real inner: Math.max(0, width - 40)
    implicitHeight: Math.max(110, rows.implicitHeight + 40)
    height: implicitHeight

    Column {
        id: rows
        x: 20
        y: 20
        width: card.inner
        spacing: 8
        SectionTitle {
            objectName: "passCheckTitle"
            width: parent.width
            wrapMode: Text.WordWrap
            text: AppBridge.pass_status_bad ? "ตรวจสอบ Kemrapass ไม่สำเร็จ" : "กำลังตรวจสอบ Kemrapass ของคุณ…"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MutedText {
            objectName: "passCheckDetail"
            width: parent.width
            text: AppBridge.pass_status
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Loader {
            objectName: "passRetrySlot"
            active: AppBridge.pass_status_bad
            visible: active
            height: 36
            sourceComponent: ActionButton {
                objectName: "passRetryButton"
                width: Math.max(card.inner, implicitWidth)
                text: "ลองใหม่"
                onClicked: AppBridge.shop_refresh()
            }
        }
    }
}
