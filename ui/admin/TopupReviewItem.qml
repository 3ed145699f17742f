import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One top-up under review: the slip picture (a click asks for it full
// size), who paid how much for how many coins, when and in which state, and
// while it waits the approve and reject buttons. A decided top-up is dimmed
// and has no buttons; the row formats nothing and never disables itself.
Item {
    id: row
    objectName: "TopupReviewItem"
    required property var model
    readonly property string topup_id: model.id
    readonly property bool pending: model.pending
    readonly property real approve_width: approve.item ? (approve.item as ActionButton).width : 0
    readonly property real reject_width: reject.item ? (reject.item as ActionButton).width : 0
    readonly property real buttons_width: pending ? approve_width + reject_width + 24 : 0

    implicitHeight: 70
    height: 70
    opacity: pending ? 1.0 : 0.6

    Rectangle {
        objectName: "topupRowBody"
        anchors.fill: parent
        radius: 9
        color: "#CC241938"
    }
    Rectangle {
        id: slip_box
        objectName: "topupSlipBox"
        x: 8
        y: 8
        width: 54
        height: 54
        radius: 6
        color: "#000000"
        Image {
            objectName: "topupSlipImage"
            anchors.fill: parent
            source: row.model.slip
            fillMode: Image.PreserveAspectCrop
            clip: true
            asynchronous: false
            Accessible.role: Accessible.Graphic
        }
        MouseArea {
            objectName: "topupSlipTouch"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: AppBridge.admin_topup_action(row.topup_id)
        }
    }
    Column {
        id: texts
        objectName: "topupTextColumn"
        x: 8 + 54 + 12
        y: 8 + (54 - height) / 2
        width: Math.max(0, row.width - x - 8 - row.buttons_width)
        EmojiText {
            objectName: "topupTitleLine"
            width: texts.width
            text: row.model.title
            // A long name gives way in the middle: the amount at the end stays.
            elide: Text.ElideMiddle
            maximumLineCount: 1
            color: "#F5F1FB"
            font.pixelSize: 13
            font.weight: 600
        }
        EmojiText {
            objectName: "topupDetailLine"
            width: texts.width
            text: row.model.detail
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#BCB1CF"
            font.pixelSize: 11
        }
    }
    Loader {
        id: approve
        objectName: "topupApproveSlot"
        active: row.pending
        x: row.width - 8 - row.reject_width - 12 - row.approve_width
        y: 8
        sourceComponent: ActionButton {
            objectName: "TopupApproveButton"
            width: implicitWidth
            small: true
            kind: "primary"
            text: "✔ อนุมัติ"
            onClicked: AppBridge.admin_topup_decide(row.topup_id, true)
        }
    }
    Loader {
        id: reject
        objectName: "topupRejectSlot"
        active: row.pending
        x: row.width - 8 - row.reject_width
        y: 8
        sourceComponent: ActionButton {
            objectName: "TopupRejectButton"
            width: implicitWidth
            small: true
            text: "✖ ปฏิเสธ"
            onClicked: AppBridge.admin_topup_decide(row.topup_id, false)
        }
    }
}
