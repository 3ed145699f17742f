import QtQuick
import Morkalin.Bridge

// Why the last friends action failed: one red line under the add-friend row.
Text {
    objectName: "FriendActionMessage"
    text: AppBridge.friend_status
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    color: "#FF5A64"
    font.pixelSize: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
