import QtQuick
import Morkalin.Ui

// What an empty bag says.
MutedText {
    objectName: "CorpseBagEmptyNote"
    text: "กระเป๋าว่าง · ซื้อซากหรือเปิดกล่องสุ่ม แล้วซากจะเข้ากระเป๋า"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
