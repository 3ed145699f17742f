import QtQuick
import Morkalin.Ui

// One card of the server tools: its title, then two 36 px action rows, 16 in
// from the edges and 10 apart. The host gives the rows, each as wide as the
// card's body.
CardFrame {
    id: card
    property alias title: heading.text
    property alias title_name: heading.objectName
    property alias rows: body.data

    implicitHeight: 16 + heading.implicitHeight + 10 + 36 + 10 + 36 + 16

    SectionTitle {
        id: heading
        x: 16
        y: 16
        width: Math.max(0, card.width - 32)
        height: implicitHeight
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Column {
        id: body
        x: 16
        y: heading.y + heading.height + 10
        width: Math.max(0, card.width - 32)
        spacing: 10
    }
}
