import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One pending friend request, 32 px high: a received one with "ยอมรับ" and
// "ปฏิเสธ", a sent one with "ยกเลิก". The text takes what the buttons leave
// and is cut with an ellipsis.
Item {
    id: row
    objectName: "FriendRequestItem"
    required property string name
    required property string steam_id
    required property bool incoming

    implicitHeight: 32

    Text {
        objectName: "friendRequestText"
        x: 0
        width: Math.max(0, (row.incoming ? accept.x : cancel.x) - 8)
        height: 32
        verticalAlignment: Text.AlignVCenter
        text: SocialRules.friend_request_text(row.name, row.incoming)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: row.incoming ? "#F5F1FB" : "#BCB1CF"
        font.pointSize: UiRules.pt(12.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Loader {
        id: accept
        objectName: "friendRequestAcceptSlot"
        active: row.incoming
        x: reject.x - 8 - width
        y: 2
        sourceComponent: ActionButton {
            objectName: "FriendRequestAcceptButton"
            small: true
            kind: "gold"
            text: "ยอมรับ"
            enabled: !AppBridge.friends_reloading
            onClicked: AppBridge.friend_respond(row.steam_id, true)
        }
    }
    Loader {
        id: reject
        objectName: "friendRequestRejectSlot"
        active: row.incoming
        x: row.width - width
        y: 2
        sourceComponent: ActionButton {
            objectName: "FriendRequestRejectButton"
            small: true
            kind: "ghost"
            text: "ปฏิเสธ"
            enabled: !AppBridge.friends_reloading
            onClicked: AppBridge.friend_respond(row.steam_id, false)
        }
    }
    Loader {
        id: cancel
        objectName: "friendRequestCancelSlot"
        active: !row.incoming
        x: row.width - width
        y: 2
        sourceComponent: ActionButton {
            objectName: "FriendRequestCancelButton"
            small: true
            kind: "ghost"
            text: "ยกเลิก"
            enabled: !AppBridge.friends_reloading
            onClicked: AppBridge.friend_remove(row.steam_id)
        }
    }
}
