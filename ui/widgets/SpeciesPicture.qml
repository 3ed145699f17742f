import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The painted species of the status card, cut out of the species sheet and
// drawn 1:1, centred in the box (a painting larger than the box overhangs it
// evenly); a species the sheet has no painting of shows its flat silhouette
// at 130 x 80. The sheet is decoded once and shared by every species.
Item {
    id: picture
    objectName: "SpeciesPicture"
    property string species
    readonly property int sheet_index: DinoRules.sheet_index(species)
    readonly property var cell: DinoRules.sheet_cell(sheet_index)

    Loader {
        objectName: "speciesPaintingSlot"
        active: picture.sheet_index >= 0
        sourceComponent: Item {
            objectName: "speciesPainting"
            x: (picture.width - width) / 2
            y: (picture.height - height) / 2
            width: picture.cell.width
            height: picture.cell.height
            clip: true
            Image {
                objectName: "speciesSheet"
                x: -picture.cell.x
                y: -picture.cell.y
                source: "image://asset/pictures/species-sheet.png"
                cache: true
                smooth: true
                Accessible.role: Accessible.Graphic
            }
        }
    }
    Loader {
        objectName: "speciesSilhouetteSlot"
        active: picture.sheet_index < 0
        sourceComponent: SpeciesSilhouette {
            x: (picture.width - 130) / 2
            y: (picture.height - 80) / 2
            width: 130
            height: 80
            species: picture.species
        }
    }
}
