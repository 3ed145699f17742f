import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// Why the storage shows no slots yet: loading, a failed load, or no
// connection to the game server.
MutedText {
    objectName: "DinoStorageStatusNote"
    text: UiRules.stash_note_text(AppBridge.server_online, AppBridge.stash_load_failed)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
