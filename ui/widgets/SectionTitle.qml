import QtQuick

// A card's heading, its opening emoji drawn as a picture.
EmojiText {
    color: "#F5F1FB"
    font.pixelSize: 15
    font.weight: 600
}
