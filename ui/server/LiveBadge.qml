import QtQuick
import Morkalin.Ui

// The red pill of the server page's header that says the panel shows the
// player's dinosaur live from the game.
Badge {
    objectName: "LiveBadge"
    text: "● LIVE"
    tint: "#FF5A64"
}
