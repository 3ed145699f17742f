import QtQuick
import Morkalin.Bridge

// Flat picture of a species, fitted whole into the box and centred; an
// unknown id shows the "?" disc. Natural size 130 x 80.
Item {
    id: silhouette
    property string species
    property bool mirror: false // facing left, as the kill feed's victims
    // The "?" disc of an unknown id is never mirrored.
    readonly property bool known: !String(image.source).endsWith("/default.svg")
    implicitWidth: 130
    implicitHeight: 80

    Image {
        id: image
        objectName: "silhouetteImage"
        anchors.fill: parent
        source: UiRules.silhouette_source(silhouette.species)
        fillMode: Image.PreserveAspectFit
        mirror: silhouette.mirror && silhouette.known
        // Drawn at twice the box for sharp edges when scaled.
        sourceSize.width: Math.max(1, silhouette.width * 2)
        sourceSize.height: Math.max(1, silhouette.height * 2)
        smooth: true
        Accessible.role: Accessible.Graphic
    }
}
