import QtQuick
import Morkalin.Bridge

// The "Tab" key hint at the top centre of a round minimap of side `side`:
// bold white with a dark outline, a sixteenth of the side but never below
// 9 px (also for a side that is not a number), 3 px below the top.
Text {
    property real side: 0
    readonly property real px: Math.fround(side * 0.0625) > 9 ? Math.fround(side * 0.0625) : 9
    text: "Tab"
    color: "#FFFFFF"
    font.pointSize: UiRules.pt(px)
    font.weight: 700
    style: Text.Outline
    styleColor: "#C0000000"
    x: (side - width) / 2
    y: 3
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
