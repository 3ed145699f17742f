import QtQuick
import Morkalin.Ui

// The party card's note while the player is in no in-game party.
MutedText {
    objectName: "PartyEmptyNote"
    text: "ยังไม่ได้อยู่ในปาร์ตี้ในเกม · ชวนกันเข้าปาร์ตี้ในเกมตามปกติ แล้วรายชื่อ เลือด และสตามินาจะขึ้นที่นี่และบน HUD"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
