import QtQuick

// Host of its overlay panel over the whole window; the panel itself comes
// with the dialogs of the main window.
Item {
    anchors.fill: parent
}
