import QtQuick
import Morkalin.Ui

// The recent card before the first notification: a muted bell, a title and
// what will show up here, centred as a group.
Item {
    id: note
    objectName: "NotificationsEmptyNote"
    implicitHeight: group.implicitHeight

    Column {
        id: group
        objectName: "emptyGroup"
        width: note.width
        y: Math.max(0, (note.height - height) / 2)
        spacing: 6
        Text {
            objectName: "emptyIcon"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "🔕"
            textFormat: Text.PlainText
            font.pixelSize: 40
            opacity: 0.7
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "emptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "ยังไม่มีแจ้งเตือน"
            textFormat: Text.PlainText
            color: "#F5F1FB"
            font.pixelSize: 15
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MutedText {
            objectName: "emptyHint"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "เข้าเกมแล้วเมื่อเลือด อาหาร น้ำต่ำ หรือเข้าวงโซน จะมาขึ้นที่นี่"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
