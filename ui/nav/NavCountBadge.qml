import QtQuick

// Orange pill with a number, at the right end of a tile. The cell is 10 px
// wider than the pill so the pill never touches the tile's edge.
Item {
    id: badge
    property int count: 0

    implicitWidth: pill.width + 10
    implicitHeight: 20

    Rectangle {
        id: pill
        objectName: "nav_badge_pill"
        x: 0
        y: (badge.height - height) / 2
        width: Math.max(Math.ceil(digits.implicitWidth) + 10, 20)
        height: 20
        radius: 10
        color: "#F2A93B"

        Text {
            id: digits
            objectName: "nav_badge_text"
            x: (pill.width - width) / 2
            y: (pill.height - height) / 2
            text: badge.count.toString()
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Bold
            color: "#1A1206"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
