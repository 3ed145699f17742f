import QtQuick
import Morkalin.Bridge

// Flat picture of a species, fitted whole into the box and centred; an
// unknown id shows the "?" disc. Natural size 130 x 80.
Item {
    id: silhouette
    property string species
    property alias mirror: image.mirror // facing left, as the kill feed's victims
    implicitWidth: 130
    implicitHeight: 80

    Image {
        id: image
        objectName: "silhouetteImage"
        anchors.fill: parent
        source: UiRules.silhouette_source(silhouette.species)
        fillMode: Image.PreserveAspectFit
        // Drawn at twice the box for sharp edges when scaled.
        sourceSize.width: Math.max(1, silhouette.width * 2)
        sourceSize.height: Math.max(1, silhouette.height * 2)
        smooth: true
        Accessible.role: Accessible.Graphic
    }
}
