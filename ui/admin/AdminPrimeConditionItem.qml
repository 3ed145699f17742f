import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One Prime condition of the selected player, ticked in gold. A click asks
// the program to flip the tick; the line shows the answer the rows bring.
// The row is its own touch area, one item fewer for each of the ten.
MouseArea {
    id: row
    objectName: "AdminPrimeConditionItem"
    required property int index
    required property string label
    required property bool checked

    height: 26
    cursorShape: Qt.PointingHandCursor
    onClicked: AppBridge.admin_prime_state(row.index, !row.checked)

    // The tick's box is a colour emoji: drawn as a picture, the line lays
    // out only its words.
    EmojiText {
        objectName: "adminPrimeConditionText"
        width: row.width
        y: (26 - height) / 2
        text: AdminRules.prime_condition_text(row.index, row.checked, row.label)
        elide: Text.ElideRight
        maximumLineCount: 1
        color: row.checked ? "#F2A93B" : "#F5F1FB"
        font.pointSize: UiRules.pt(12.5)
    }
}
