import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The staff member's own rainbow colour: what the service last said about
// it, a note that it concerns only them, the amber switch and the way to the
// skin editor for a normal skin.
CardFrame {
    id: card
    objectName: "AdminMyColourTab"
    readonly property bool toggle_enabled: AdminRules.rainbow_toggle_enabled(
        AppBridge.rainbow_known, AppBridge.rainbow_allowed, AppBridge.rainbow_saving)
    readonly property string toggle_text: AdminRules.rainbow_toggle_text(
        AppBridge.rainbow_saving, AppBridge.rainbow_on)

    implicitWidth: Math.max(title.implicitWidth, toggle.implicitWidth + 8 + skin_link.implicitWidth) + 32
    implicitHeight: column.height + 32

    Column {
        id: column
        objectName: "adminColourColumn"
        x: 16
        y: 16
        width: Math.max(0, card.width - 32)
        spacing: 10

        SectionTitle {
            id: title
            objectName: "adminColourTitle"
            width: column.width
            text: "🌈 สีแอดมินของฉัน"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "adminColourStatus"
            width: column.width
            text: AppBridge.admin_color_status
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#F5F1FB"
            font.pixelSize: 13
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MutedText {
            objectName: "adminColourNote"
            width: column.width
            text: "จำค่าไว้เมื่อเข้าใหม่ · เปลี่ยนเฉพาะตัวคุณ ไม่กระทบแอดมินคนอื่น"
            font.pixelSize: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            objectName: "adminColourButtons"
            width: column.width
            height: 36
            spacing: 8

            ActionButton {
                id: toggle
                objectName: "adminRainbowToggle"
                width: implicitWidth
                kind: "gold"
                text: card.toggle_text
                enabled: card.toggle_enabled
                onClicked: AppBridge.admin_toggle_rainbow(!AppBridge.rainbow_on)
            }
            ActionButton {
                id: skin_link
                objectName: "adminNormalSkinButton"
                width: implicitWidth
                text: "เลือกสกินปกติ"
                onClicked: AppBridge.navigate("skin")
            }
        }
    }
}
