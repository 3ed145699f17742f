import QtQuick
import Morkalin.Ui

MutedText {
    objectName: "MutationsEmptyNote"
    text: "ยังไม่มีมิวเทชัน"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
