import QtQuick
import Morkalin.Ui

// Another player: a blue dot with a white ring and a soft dark-blue glow,
// carrying the species silhouette when the species is known.
Item {
    id: dot
    property string species
    property real px: 0
    property real py: 0
    property real size: 12.8

    x: px - size / 2
    y: py - size / 2
    width: size
    height: size

    BoxShadow {
        objectName: "shadow"
        anchors.fill: parent
        radius: dot.size / 2
        color: "#1D5F9A"
        blur: 4
    }
    Rectangle {
        objectName: "disc"
        anchors.fill: parent
        radius: dot.size / 2
        color: "#4FB3FF"
        border.color: "#FFFFFF"
        border.width: Math.max(dot.size / 5, 2)

        Loader {
            objectName: "badgeLoader"
            active: dot.species.length > 0
            x: 2
            y: 2
            width: dot.size - 4
            height: dot.size - 4
            sourceComponent: SpeciesSilhouette {
                objectName: "MapPlayerBadge"
                species: dot.species
            }
        }
    }
}
