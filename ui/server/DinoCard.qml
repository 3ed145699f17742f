import QtQuick
import Morkalin.Ui

// The my-dinosaur place of the server page while the game has not reported
// the player's dinosaur: an egg, a title and a note, centred in a card of
// fixed height; what does not fit is cut at the card's edge.
CardFrame {
    id: card
    objectName: "DinoCard"
    // The card is never narrower than its one-line texts.
    readonly property real minimum_width: Math.max(egg.implicitWidth, title.implicitWidth)

    Column {
        objectName: "dinoCardTexts"
        width: card.width
        y: (card.height - height) / 2
        spacing: 6
        EmojiText {
            id: egg
            objectName: "dinoCardEgg"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "🥚"
            color: "#F5F1FB"
            font.pixelSize: 46
        }
        Text {
            id: title
            objectName: "dinoCardTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "ยังไม่ได้อยู่ในเกม"
            color: "#F5F1FB"
            font.pixelSize: 16
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MutedText {
            objectName: "dinoCardNote"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "เข้าเกมแล้วข้อมูลไดโน, เงื่อนไข Prime และมิวเทชันจะขึ้นที่นี่"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
