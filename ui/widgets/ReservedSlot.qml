import QtQuick

// The place of a page part that comes later: it follows the part's
// condition already and holds an empty item under the part's name, so the
// part drops in without touching its host.
Loader {
    id: slot
    property string name

    sourceComponent: Item {
        objectName: slot.name
    }
}
