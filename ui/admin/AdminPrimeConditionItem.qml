import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One Prime condition of the selected player, ticked in gold. A click asks
// the program to flip the tick; the line shows the answer the rows bring.
Item {
    id: row
    objectName: "AdminPrimeConditionItem"
    required property int index
    required property string label
    required property bool checked

    height: 26

    Text {
        objectName: "adminPrimeConditionText"
        width: row.width
        y: (26 - height) / 2
        text: AdminRules.prime_condition_text(row.index, row.checked, row.label)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: row.checked ? "#F2A93B" : "#F5F1FB"
        font.pointSize: UiRules.pt(12.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    MouseArea {
        objectName: "adminPrimeConditionTouch"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: AppBridge.admin_prime_state(row.index, !row.checked)
    }
}
