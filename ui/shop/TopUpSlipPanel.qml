import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The transfer steps of a chosen package: its PromptPay QR in a white frame
// with the QR status over it, and beside it the amount, three instructions,
// the slip picker with the chosen file's name and the send button.
Item {
    id: panel
    readonly property real column_x: 216
    readonly property real column_width: Math.max(0, width - column_x)
    readonly property real column_height: column.height
    implicitHeight: Math.max(200, column_height)

    Rectangle {
        objectName: "qrFrame"
        width: 200
        height: 200
        radius: 10
        color: "#FFFFFF"
        Image {
            objectName: "qrPicture"
            x: 6
            y: 6
            width: 188
            height: 188
            source: AppBridge.topup_qr_image
            fillMode: Image.PreserveAspectFit
            cache: false
            Accessible.role: Accessible.Graphic
        }
        Loader {
            objectName: "qrStatusSlot"
            active: AppBridge.topup_status !== ""
            x: 10
            y: (200 - height) / 2
            width: 180
            sourceComponent: Text {
                objectName: "qrStatus"
                width: 180
                text: AppBridge.topup_status
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: "#333333"
                font.pixelSize: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    Column {
        id: column
        objectName: "slipColumn"
        x: panel.column_x
        width: panel.column_width
        spacing: 6
        Text {
            objectName: "amountLine"
            width: parent.width
            text: AppBridge.topup_transfer_text
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: "#F5F1FB"
            font.pixelSize: 15
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Repeater {
            model: ["1. สแกน QR ด้วยแอปธนาคาร (ยอดเงินใส่ให้แล้ว)", "2. แคปสลิปการโอน",
                    "3. แนบสลิปแล้วกดส่ง · แอดมินตรวจแล้วเหรียญเข้าเอง"]
            MutedText {
                required property string modelData
                required property int index
                objectName: "instruction" + (index + 1)
                width: column.width
                text: modelData
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Item {
            objectName: "slipRow"
            width: parent.width
            height: 36
            ActionButton {
                id: pick
                objectName: "pickButton"
                width: implicitWidth
                height: 36
                text: "📎 เลือกรูปสลิป"
                onClicked: AppBridge.topup_pick_slip()
            }
            Text {
                objectName: "slipName"
                x: pick.width + 8
                width: Math.max(0, parent.width - x)
                height: 36
                verticalAlignment: Text.AlignVCenter
                text: AppBridge.topup_slip_status
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "#BCB1CF"
                font.pixelSize: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        ActionButton {
            objectName: "sendButton"
            width: Math.max(column.width, label_width + 30)
            height: 36
            kind: "primary"
            text: "📤 ส่งสลิป"
            enabled: !AppBridge.shop_reloading
            onClicked: AppBridge.topup_send_slip()
        }
    }
}
