import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One friend, 40 px high: presence dot, name and status, the "share my
// location" box, whether the friend shares theirs, and "ลบ". Clicks only ask
// the program; the row changes when the friends list comes back.
Rectangle {
    id: row
    objectName: "FriendListItem"
    required property string name
    required property string steam_id
    required property string status
    required property bool i_share
    required property bool online
    required property bool shares_with_me

    implicitHeight: 40
    radius: 8
    color: "#CC241938"

    Rectangle {
        objectName: "friendPresenceDot"
        x: 10
        y: 16
        width: 8
        height: 8
        radius: 4
        color: row.online ? "#3DDC84" : "#30FFFFFF"
    }
    Column {
        objectName: "friendNameColumn"
        x: 28
        y: (40 - height) / 2
        width: Math.max(0, share.x - 10 - x)
        Text {
            objectName: "friendName"
            width: parent.width
            text: row.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#F5F1FB"
            font.pointSize: UiRules.pt(12.5)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "friendStatus"
            width: parent.width
            text: row.status
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#BCB1CF"
            font.pixelSize: 11
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Item {
        id: share
        objectName: "friendShareBox"
        x: location.x - 10 - width
        width: 132
        height: 40
        Row {
            x: (share.width - width) / 2
            height: 40
            spacing: 6
            Rectangle {
                objectName: "friendShareCheck"
                y: 13
                width: 14
                height: 14
                radius: 3
                border.width: 1
                border.color: row.i_share ? "#F2A93B" : "#BCB1CF"
                color: row.i_share ? "#F2A93B" : "transparent"
                Loader {
                    objectName: "friendShareMarkSlot"
                    active: row.i_share
                    x: (14 - width) / 2
                    y: (14 - height) / 2
                    sourceComponent: Text {
                        objectName: "friendShareMark"
                        text: "✓"
                        color: "#1A1206"
                        font.pixelSize: 10
                        font.weight: 700
                    }
                }
            }
            Text {
                objectName: "friendShareLabel"
                height: 40
                verticalAlignment: Text.AlignVCenter
                text: "แชร์ตำแหน่งให้"
                color: row.i_share ? "#F2A93B" : "#BCB1CF"
                font.pixelSize: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        MouseArea {
            objectName: "friendShareTouch"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            enabled: !AppBridge.friends_reloading
            onClicked: AppBridge.friend_share(row.steam_id, !row.i_share)
        }
    }
    Text {
        id: location
        objectName: "friendSharesWithMe"
        x: remove.x - 10 - width
        width: 104
        height: 40
        verticalAlignment: Text.AlignVCenter
        text: row.shares_with_me ? "📍 เห็นตำแหน่งเขา" : "—"
        color: "#BCB1CF"
        font.pixelSize: 11
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    ActionButton {
        id: remove
        objectName: "friendRemoveButton"
        x: row.width - 6 - width
        y: 6
        width: implicitWidth
        small: true
        kind: "ghost"
        text: "ลบ"
        enabled: !AppBridge.friends_reloading
        onClicked: AppBridge.friend_remove(row.steam_id)
    }
}
