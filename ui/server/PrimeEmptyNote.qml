import QtQuick
import Morkalin.Ui

MutedText {
    objectName: "PrimeEmptyNote"
    text: "ไม่มีข้อมูลเงื่อนไข Prime"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
