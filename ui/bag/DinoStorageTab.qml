import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The bag's first tab: one card with the number of active slots, the rules
// of storing, a note while no slot data is there, the slot cards two to a
// row and, while the service runs an operation, its panel.
CardFrame {
    id: tab
    objectName: "DinoStorageTab"
    implicitHeight: column.implicitHeight + 36
    height: implicitHeight

    Column {
        id: column
        objectName: "storageColumn"
        x: 18
        y: 18
        width: Math.max(0, tab.width - 36)
        spacing: 10

        SectionTitle {
            objectName: "storageTitle"
            width: parent.width
            text: "คลังไดโนเสาร์ · " + AppBridge.stash_active_slots + " ช่อง"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "storageRules"
            width: parent.width
            text: "ฝาก / ปล่อย: อยู่นิ่ง 60 วินาที · ปล่อยได้เฉพาะสายพันธุ์เดียวกัน · การลบต้องยืนยันก่อน"
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: "#BCB1CF"
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Loader {
            objectName: "storageNoteSlot"
            width: parent.width
            active: AppBridge.stash_slot_rows.count === 0
            visible: active
            sourceComponent: DinoStorageStatusNote {}
        }
        DinoSlotGrid {
            objectName: "slotGrid"
            width: parent.width
            visible: count > 0
        }
        Loader {
            objectName: "stashOpSlot"
            width: parent.width
            height: 52
            active: AppBridge.stash_op_rows.count > 0
            visible: active
            sourceComponent: StashOpPanel {}
        }
    }
}
