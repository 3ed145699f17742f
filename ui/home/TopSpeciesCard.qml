import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One species of the server's trends: its photo over the whole card, shaded
// towards the bottom, with the name and the count line; a click opens the map.
Item {
    id: card
    property string name
    property string count_text
    property string species
    property int index: 0
    readonly property color border_color: touch.containsMouse ? "#C18CFF" : "#33B48CFF"

    Item {
        id: clip_area
        x: 1
        y: 1
        width: Math.max(0, card.width - 2)
        height: Math.max(0, card.height - 2)
        clip: true
        // The photo and the shade take the card's rectangle: their corners are
        // concentric with the outline inside the border, which cuts 1 px.
        HomeRoundedPicture {
            objectName: "trendPhoto"
            x: -1
            y: -1
            width: card.width
            height: card.height
            source: UiRules.portrait_source(card.species)
            top_corner: 10
            bottom_corner: 10
        }
        Rectangle {
            x: -1
            y: -1
            width: card.width
            height: card.height
            radius: 10
            gradient: Gradient {
                GradientStop { position: 0.4; color: "#000D0915" }
                GradientStop { position: 1.0; color: "#E60D0915" }
            }
        }
        Text {
            id: name_text
            objectName: "trendName"
            x: 6
            y: count_line.y - height
            width: Math.max(0, card.width - 14)
            text: card.name
            textFormat: Text.PlainText
            color: "#FFFFFF"
            font.pointSize: UiRules.pt(11.5)
            font.weight: Font.Bold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            id: count_line
            objectName: "trendCount"
            x: 6
            y: card.height - 1 - 7 - height
            width: Math.max(0, card.width - 14)
            text: card.count_text
            textFormat: Text.PlainText
            color: "#C18CFF"
            font.pointSize: UiRules.pt(10.5)
            wrapMode: Text.NoWrap
        }
    }
    Rectangle {
        objectName: "trendFrame"
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: card.border_color
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: AppBridge.navigate("map")
    }
}
