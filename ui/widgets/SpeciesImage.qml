import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// A species as a flat side view, tinted sand (or grey-green when mirrored),
// fitted into the item with its proportions kept. A key the picture table
// does not know shows nothing and keeps the size. The tinted picture is made
// once per species and colour.
Item {
    id: image
    property string species
    property bool mirrored: false
    readonly property color tint: mirrored ? "#9DA79C" : "#C6AD78"
    readonly property string source: UiRules.species_image_source(species, mirrored)
    Accessible.role: Accessible.Graphic

    Image {
        id: picture
        objectName: "speciesPicture"
        anchors.fill: parent
        source: image.source.replace("image://asset/",
                                     "image://asset/tint/" + image.tint.toString().substring(1) + "/")
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
