import QtQuick
import Morkalin.Ui

// The players tab's notice while no player is chosen: one 60 px card that
// points to the list on the left.
CardFrame {
    id: card
    objectName: "AdminPlayerPlaceholder"
    implicitHeight: 60

    Text {
        objectName: "adminPlaceholderText"
        x: (card.width - width) / 2
        y: (60 - height) / 2
        text: "← กดเลือกผู้เล่นทางซ้าย"
        color: "#BCB1CF"
        font.pixelSize: 13
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
