import QtQuick
import Morkalin.Bridge

// The mascot of a pass tier: one 256 px frame of its sprite sheet, in the
// lower middle of the box the host gives. The sheet is decoded once at the
// size it is shown and moved inside a square clip, so changing the frame
// only moves it.
Item {
    id: art
    property int tier_number: 1
    property int frame: 0

    readonly property real scale_share: KemrapassRules.mascot_scale(tier_number)
    readonly property var source_cell: KemrapassRules.mascot_cell(frame)
    readonly property real side: Math.min(sprite.width, sprite.height)

    Item {
        id: sprite
        objectName: "sprite"
        width: art.width * art.scale_share
        height: art.height * art.scale_share
        x: (art.width - width) / 2
        y: art.height - height
        Accessible.role: Accessible.Graphic

        Item {
            id: cell
            objectName: "cell"
            width: art.side
            height: art.side
            x: (sprite.width - width) / 2
            y: (sprite.height - height) / 2
            clip: true

            Image {
                objectName: "sheet"
                source: KemrapassRules.mascot_source(art.tier_number)
                width: cell.width * 4
                height: cell.height * 2
                x: -art.source_cell.x / 256 * cell.width
                y: -art.source_cell.y / 256 * cell.height
                sourceSize.width: 1024
                sourceSize.height: 512
                cache: true
                smooth: true
                mipmap: true
            }
        }
    }
}
