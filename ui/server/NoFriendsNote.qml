import QtQuick
import Morkalin.Ui

// The friends card's note while the player has no friends yet.
MutedText {
    objectName: "NoFriendsNote"
    text: "ยังไม่มีเพื่อน · เพิ่มจากรายชื่อคนที่ออนไลน์ด้านล่าง"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
