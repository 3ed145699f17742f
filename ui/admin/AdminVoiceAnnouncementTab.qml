import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// A short Thai text sent as speech to everybody with the app open: the
// staff member types it, picks a voice, listens to the preview here and
// then sends exactly that preview. Every edit and every voice pick makes the
// preview stale, so only an unchanged preview can be sent.
CardFrame {
    id: card
    objectName: "AdminVoiceAnnouncementTab"
    readonly property real inner_width: Math.max(0, width - 32)
    readonly property real buttons_width: preview.implicitWidth + send.implicitWidth + stop.implicitWidth + 3 * 8

    implicitWidth: Math.max(title.implicitWidth, 160 + buttons_width) + 32
    implicitHeight: column.height + 32

    Column {
        id: column
        objectName: "announceColumn"
        x: 16
        y: 16
        width: card.inner_width
        spacing: 10

        SectionTitle {
            id: title
            objectName: "announceTitle"
            width: column.width
            text: "📣 ประกาศเสียงภาษาไทยผ่านแอป"
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PageTextField {
            id: field
            objectName: "announceField"
            width: Math.max(160, column.width)
            height: Math.max(32, implicitHeight)
            placeholderText: "พิมพ์ข้อความประกาศ 1–300 ตัวอักษร"
            Accessible.role: Accessible.EditableText
            Accessible.name: text
            Accessible.description: placeholderText
            onTextEdited: AppBridge.announce_text_edited()
        }
        Item {
            id: controls
            objectName: "announceControls"
            width: column.width
            height: 36

            PageComboBox {
                id: voice
                objectName: "announceVoice"
                // Its own width when there is room, never below 160.
                width: Math.max(160, Math.min(implicitWidth, controls.width - card.buttons_width))
                height: 36
                model: ["เสียงผู้หญิง", "เสียงผู้ชาย"]
                currentIndex: AppBridge.announce_voice
                onActivated: (index) => {
                    AppBridge.announce_voice = index;
                    AppBridge.announce_text_edited();
                }
            }
            ActionButton {
                id: preview
                objectName: "announcePreviewButton"
                x: voice.width + 8
                width: implicitWidth
                text: "ฟังตัวอย่าง"
                onClicked: AppBridge.announce_preview(field.text, AppBridge.announce_voice)
            }
            ActionButton {
                id: send
                objectName: "announceSendButton"
                x: preview.x + preview.width + 8
                width: implicitWidth
                kind: "primary"
                text: "ส่งประกาศเสียง"
                enabled: AppBridge.announce_ready
                onClicked: AppBridge.announce_broadcast()
            }
            ActionButton {
                id: stop
                objectName: "announceStopButton"
                x: send.x + send.width + 8
                width: implicitWidth
                text: "หยุดเสียง"
                onClicked: AppBridge.announce_stop()
            }
        }
        Text {
            objectName: "announceStatus"
            width: column.width
            text: AppBridge.announce_status
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#F5F1FB"
            font.pixelSize: 13
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MutedText {
            objectName: "announceNote"
            width: column.width
            text: "ส่งถึงผู้เปิดแอปรุ่นที่รองรับเท่านั้น · ส่งข้อความให้ Microsoft เพื่อสร้างเสียงภาษาไทย"
            font.pixelSize: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
