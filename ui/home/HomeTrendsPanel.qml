import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// "เทรนด์ในเซิร์ฟ": the online count and one card per species the server sees
// most, sharing the panel's width equally.
HomePanel {
    id: panel
    readonly property real inner_width: Math.max(0, width - 32)

    Item {
        objectName: "trendsHeader"
        x: 15
        y: 15
        width: panel.inner_width
        height: 26
        EmojiText {
            id: fire
            height: 26
            text: "🔥"
            color: "#F5F1FB"
            font.pixelSize: 18
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            x: fire.implicitWidth + 8
            width: Math.max(0, online.x - 8 - x)
            height: 26
            text: "เทรนด์ในเซิร์ฟ"
            color: "#FFFFFF"
            font.pixelSize: 18
            font.weight: Font.Bold
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            id: online
            objectName: "trendsOnline"
            x: parent.width - implicitWidth
            height: 26
            text: AppBridge.online_count_text + " คนออนไลน์"
            textFormat: Text.PlainText
            color: "#CFB1BC"
            font.pixelSize: 12
            verticalAlignment: Text.AlignVCenter
        }
    }
    Item {
        id: body
        objectName: "trendsBody"
        x: 15
        y: 15 + 26 + 10
        width: panel.inner_width
        height: Math.max(0, panel.height - 68)
        readonly property int n: AppBridge.home_species_rows.count
        readonly property real tile: n > 0 ? (width - 10 * (n - 1)) / n : 0
        Repeater {
            model: AppBridge.home_species_rows
            delegate: TopSpeciesCard {
                objectName: "TopSpeciesCard"
                x: index * (body.tile + 10)
                width: body.tile
                height: body.height
                name: model.name
                count_text: model.count_text
                species: model.species
                index: model.index
            }
        }
    }
}
