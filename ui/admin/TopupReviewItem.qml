import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One top-up of the review list: the slip as a black 54 px square (a click
// asks for it full size), who paid how much and when, and while the top-up
// waits for a decision the approve and reject buttons at the right. A
// decided top-up is dimmed and has no buttons. The texts come composed.
Item {
    id: row
    objectName: "TopupReviewItem"
    required property var model
    readonly property string topup_id: model.id
    readonly property bool pending: model.pending
    readonly property real approve_width: approve.item ? (approve.item as ActionButton).width : 0
    readonly property real reject_width: reject.item ? (reject.item as ActionButton).width : 0
    readonly property real buttons_width: pending ? approve_width + 12 + reject_width + 12 : 0

    implicitHeight: 70
    height: 70
    opacity: pending ? 1 : 0.6

    Rectangle {
        objectName: "topupCard"
        anchors.fill: parent
        radius: 9
        color: "#CC241938"
    }
    Rectangle {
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
            asynchronous: true
            Accessible.role: Accessible.Graphic
        }
        MouseArea {
            objectName: "topupSlipTouch"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: AppBridge.admin_topup_action(row.topup_id)
        }
    }
    Item {
        id: texts
        objectName: "topupTexts"
        x: 8 + 54 + 12
        y: 8
        width: Math.max(0, row.width - x - 8 - row.buttons_width)
        height: 54
        readonly property real lines_top: (54 - amount.height - detail.height) / 2

        Text {
            id: amount
            objectName: "topupAmount"
            y: texts.lines_top
            width: texts.width
            text: row.model.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#F5F1FB"
            font.pixelSize: 13
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: detail
            objectName: "topupDetail"
            y: amount.y + amount.height
            width: texts.width
            text: row.model.detail
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#BCB1CF"
            font.pixelSize: 11
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Loader {
        id: approve
        objectName: "topupApproveSlot"
        active: row.pending
        x: texts.x + texts.width + 12
        y: 8
        sourceComponent: ActionButton {
            objectName: "TopupApproveButton"
            small: true
            width: implicitWidth
            kind: "primary"
            text: "✔ อนุมัติ"
            onClicked: AppBridge.admin_topup_decide(row.topup_id, true)
        }
    }
    Loader {
        id: reject
        objectName: "topupRejectSlot"
        active: row.pending
        x: approve.x + row.approve_width + 12
        y: 8
        sourceComponent: ActionButton {
            objectName: "TopupRejectButton"
            small: true
            width: implicitWidth
            text: "✖ ปฏิเสธ"
            onClicked: AppBridge.admin_topup_decide(row.topup_id, false)
        }
    }
}
