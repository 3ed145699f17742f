import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The server page's friends card: the title with the friend count, pending
// requests, the friends (or a note while there are none), the form that
// sends a request to a picked online player or a typed SteamID64, the
// failure line of the last friends action and the privacy note. Content is
// packed at the top; the card may be taller.
CardFrame {
    id: card
    objectName: "FriendsCard"
    readonly property real content_height: column.implicitHeight
    // The form is the widest thing that cannot shrink: the picker's 160, the
    // field's 170, the button and two gaps.
    readonly property real form_minimum: form.implicitWidth
    readonly property real minimum_width: Math.max(title.implicitWidth + count.implicitWidth, form_minimum) + 36

    ColumnLayout {
        id: column
        objectName: "friendsColumn"
        x: 18
        y: 18
        width: Math.max(0, card.width - 36)
        height: implicitHeight
        spacing: 10

        Item {
            objectName: "friendsHeaderRow"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(title.implicitHeight, 24)
            SectionTitle {
                id: title
                objectName: "friendsTitle"
                width: Math.max(implicitWidth, parent.width - count.implicitWidth)
                height: parent.height
                text: "👥 เพื่อน"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Badge {
                id: count
                objectName: "friendsCountBadge"
                x: parent.width - implicitWidth
                text: String(AppBridge.friend_count)
            }
        }
        // Only the request rows in view are made: six show, the rest scroll
        // inside the list, 10 px apart as the card's other rows are.
        ListView {
            id: requests
            objectName: "friendRequestList"
            readonly property int rows: AppBridge.friend_request_rows.count
            visible: rows > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(rows, 6) * 42 - 10
            clip: true
            spacing: 10
            boundsBehavior: Flickable.StopAtBounds
            model: AppBridge.friend_request_rows
            delegate: FriendRequestItem {
                width: requests.width
                height: 32
            }
        }
        Loader {
            id: requests_cut
            objectName: "friendRequestsCutSlot"
            readonly property string note: UiRules.list_cut_note(requests.rows, AppBridge.friend_request_sent, "คำขอ")
            active: note !== ""
            visible: active
            Layout.fillWidth: true
            sourceComponent: MutedText {
                objectName: "friendRequestsCutNote"
                text: requests_cut.note
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Loader {
            objectName: "noFriendsSlot"
            active: AppBridge.friend_rows.count === 0
            visible: active
            Layout.fillWidth: true
            sourceComponent: NoFriendsNote {}
        }
        // The friends as the requests above: six rows show, the rest scroll.
        ListView {
            id: friends
            objectName: "friendList"
            readonly property int rows: AppBridge.friend_rows.count
            visible: rows > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(rows, 6) * 50 - 10
            clip: true
            spacing: 10
            boundsBehavior: Flickable.StopAtBounds
            model: AppBridge.friend_rows
            delegate: FriendListItem {
                width: friends.width
                height: 40
            }
        }
        PlayerIdForm {
            id: form
            objectName: "addFriendRow"
            picker_name: "onlinePlayerPicker"
            field_name: "steamIdField"
            button_name: "sendFriendRequestButton"
            button_text: "ส่งคำขอเป็นเพื่อน"
            // An action of unknown outcome waits for the lists read again.
            button_enabled: !AppBridge.friends_reloading
            Layout.fillWidth: true
            Layout.minimumHeight: 36
            Layout.maximumHeight: 36
            onSubmitted: (index, typed) => AppBridge.friend_request(index, typed)
        }
        Loader {
            objectName: "friendActionSlot"
            active: AppBridge.friend_status !== ""
            visible: active
            Layout.fillWidth: true
            sourceComponent: FriendActionMessage {}
        }
        // A muted note, its padlock drawn as a picture.
        EmojiText {
            objectName: "privacyNote"
            Layout.fillWidth: true
            text: "🔒 ตำแหน่งของคุณจะเห็นได้เฉพาะเพื่อนที่คุณเปิด \"แชร์ตำแหน่ง\" ให้เท่านั้น"
            color: "#BCB1CF"
            font.pixelSize: 13
            wrapMode: Text.WordWrap
        }
    }
}
