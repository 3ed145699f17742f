import QtQuick
import QtQuick.Shapes
import Morkalin.Items

// The line icon of a kill-feed row: crossed swords for a kill by a player,
// a skull for every other death. Exactly one of the two exists.
Item {
    id: icon
    property bool player_kill: false

    component LineIcon: VectorShape {
        id: line
        property string path
        property color stroke
        // The drawings are in a 24 x 24 box, stretched to the element; the
        // stroke stays 1.5 px wide at 24 px and keeps its share below.
        ShapePath {
            fillColor: "transparent"
            strokeColor: line.stroke
            strokeWidth: 1.5 * Math.min(line.width, line.height) / 24
            joinStyle: ShapePath.RoundJoin
            capStyle: ShapePath.RoundCap
            scale: Qt.size(line.width / 24, line.height / 24)
            PathSvg { path: line.path }
        }
    }

    Loader {
        objectName: "swordsIcon"
        active: icon.player_kill
        x: 0
        y: 1
        width: 20
        height: 20
        sourceComponent: LineIcon {
            stroke: "#D3C39E"
            path: "M 3 3 L 8 4 L 19 15 L 16 18 L 5 7 Z M 3 16 L 8 21 M 5 19 L 9 15 M 21 3 L 16 4 L 12 8 "
                  + "M 9 11 L 5 15 L 8 18 L 12 14 M 16 15 L 21 20 M 16 21 L 21 16"
        }
    }
    Loader {
        objectName: "skullIcon"
        active: !icon.player_kill
        x: 1
        y: 1
        width: 18
        height: 20
        sourceComponent: LineIcon {
            stroke: "#A8B3A5"
            path: "M 7 15 C 1 12 3 3 12 3 C 21 3 23 12 17 15 L 17 20 L 7 20 Z M 10 16 L 10 20 M 14 16 L 14 20 "
                  + "M 8 10 L 9 10 M 15 10 L 16 10"
        }
    }
}
