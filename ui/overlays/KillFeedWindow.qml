import QtQuick

// The kill feed over the game: at most four rows, newest on top. It only
// displays; program code places it and makes it click-through.
OverlayFrameWindow {
    id: root
    property var kill_rows: null

    fixed_w: 512
    fixed_h: 324
    title: "Morkalin kill feed"

    Repeater {
        objectName: "killRows"
        model: root.kill_rows
        delegate: KillFeedItem {
            row_index: index
            has_killer: model.has_killer
            revealed: model.revealed
            killer_name: model.killer_name
            killer_species: model.killer_species
            killer_species_key: model.killer_species_key
            victim_name: model.victim_name
            victim_species: model.victim_species
            victim_species_key: model.victim_species_key
        }
    }
}
