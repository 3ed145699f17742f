import QtQuick

// One slot of the settings column: builds its section while its tab is
// chosen, gives it the column's width and takes the section's height for
// that width; an empty slot takes no room and no spacing.
Loader {
    // A section's implicit width is the narrowest it can get.
    readonly property real min_width: item ? (item as Item).implicitWidth : 0

    width: parent ? parent.width : 0
    height: item ? (item as Item).implicitHeight : 0
    visible: active
}
