import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The confirmation dialog of destructive or paid actions: icon, question,
// body and the two buttons, which answer through dialog_accept.
Rectangle {
    id: dialog
    anchors.fill: parent
    color: "#B0000000"

    MouseArea {
        anchors.fill: parent // modal: nothing below takes the pointer
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: 420
        height: content.implicitHeight + 48
        radius: 16
        color: "#F2241938"
        border.width: 1
        border.color: AppBridge.dlg_danger ? "#FF5A64" : "#66B48CFF"

        Column {
            id: content
            x: 24
            y: 24
            width: card.width - 48
            spacing: 12
            Text {
                visible: AppBridge.dlg_icon !== ""
                text: AppBridge.dlg_icon
                textFormat: Text.PlainText
                font.pixelSize: 30
            }
            Text {
                width: parent.width
                text: AppBridge.dlg_title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: "#F5F1FB"
                font.pixelSize: 18
                font.weight: 700
            }
            MutedText {
                width: parent.width
                text: AppBridge.dlg_text
            }
            Row {
                anchors.right: parent.right
                spacing: 10
                DialogButton {
                    objectName: "dialogCancel"
                    label: "ยกเลิก"
                    onClicked: AppBridge.dialog_accept(false)
                }
                DialogButton {
                    objectName: "dialogAccept"
                    label: AppBridge.dlg_ok
                    base: AppBridge.dlg_danger ? "#E5484D" : "#9B4DFF"
                    onClicked: AppBridge.dialog_accept(true)
                }
            }
        }
    }
}
