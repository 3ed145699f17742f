import QtQuick
import Morkalin.Bridge

// Vector outline of a species; unknown ids show the default silhouette.
Image {
    property string species
    source: UiRules.silhouette_source(species)
    fillMode: Image.PreserveAspectFit
    sourceSize.width: Math.max(1, width * 2)
    sourceSize.height: Math.max(1, height * 2)
    smooth: true
    Accessible.role: Accessible.Graphic
}
