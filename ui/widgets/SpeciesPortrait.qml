import QtQuick
import Morkalin.Bridge

// The painted portrait of a species, cropped to cover its box; unknown ids show
// the tyrannosaurus. Pictures are decoded once and then served from QML's
// image cache.
Item {
    id: portrait
    property string species
    clip: true
    implicitWidth: picture.sourceSize.width
    implicitHeight: picture.sourceSize.width > 0 && picture.sourceSize.height > 0
                    ? picture.sourceSize.height * width / picture.sourceSize.width : 0

    Image {
        id: picture
        objectName: "portraitImage"
        anchors.fill: parent
        source: UiRules.portrait_source(portrait.species)
        fillMode: Image.PreserveAspectCrop
        cache: true
        Accessible.role: Accessible.Graphic
    }
}
