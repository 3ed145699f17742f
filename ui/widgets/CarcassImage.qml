import QtQuick

// The picture of a corpse kind by its key, fitted into the item. The corpse
// pictures come with the shop; until then the place stays empty at its size.
Item {
    property string key
    Accessible.role: Accessible.Graphic
}
