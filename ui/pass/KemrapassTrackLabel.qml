import QtQuick
import Morkalin.Bridge

// The name of one pass track beside its lane, in the track's colour; a track
// the player does not hold takes no height.
Item {
    id: label
    property int track
    property string name
    property int tier_index
    readonly property bool shown: tier_index >= track
    width: 78
    height: shown ? 46 : 0
    visible: shown
    Text {
        objectName: "trackName"
        y: (label.height - height) / 2
        text: label.name
        textFormat: Text.PlainText
        font.pointSize: UiRules.pt(12.5)
        font.weight: 700
        color: PassTiers.tier_colors.length > label.track ? PassTiers.tier_colors[label.track] : "#00000000"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
