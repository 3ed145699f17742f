import QtQuick

// The thin light circle along the edge of a round minimap of side `size`.
Rectangle {
    property real size: 0
    width: size
    height: size
    radius: size / 2
    color: "transparent"
    border.width: 2
    border.color: "#70FFFFFF"
}
