import QtQuick
import Morkalin.Ui

// Shown in place of the cards while no corpse matches the filter.
MutedText {
    text: "ไม่มีสินค้าในหมวดนี้"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
