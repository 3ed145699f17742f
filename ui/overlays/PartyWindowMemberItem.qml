import QtQuick
import Morkalin.Ui

// One party member: name and distance, health and stamina bars while in the
// game, and the stats line; dimmed while the member is not in the game.
Item {
    id: member
    property int row_index: 0
    property real unit: 0.9
    property string name_text
    property string dist_text
    property string stats_text
    property real health: -1
    property real stamina: -1
    property bool in_game: false
    property bool low_health: false

    objectName: "partyRow" + row_index
    width: 290 * unit
    height: box.implicitHeight
    opacity: in_game ? 1.0 : 0.55

    Column {
        id: box
        width: parent.width
        leftPadding: 12 * member.unit
        rightPadding: 12 * member.unit
        topPadding: 7 * member.unit
        bottomPadding: 8 * member.unit
        spacing: 4 * member.unit

        Item {
            width: 266 * member.unit
            height: Math.max(nameText.implicitHeight, distText.implicitHeight)
            Text {
                id: nameText
                objectName: "memberName"
                width: parent.width - distText.width - 6 * member.unit
                height: parent.height
                text: member.name_text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Math.round(13 * member.unit)
                font.weight: 600
                color: "#F3F5F2"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: distText
                objectName: "memberDist"
                x: parent.width - width
                height: parent.height
                text: member.dist_text
                textFormat: Text.PlainText
                font.pixelSize: Math.round(11.5 * member.unit)
                font.weight: 500
                color: "#FFCF7A"
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Loader {
            objectName: "memberBars"
            active: member.in_game
            visible: active
            width: 266 * member.unit
            height: active ? 6 * member.unit : 0
            sourceComponent: Item {
                HudStatBar {
                    objectName: "healthBar"
                    x: 0
                    width: 130 * member.unit
                    height: 6 * member.unit
                    unit: member.unit
                    value: member.health
                    bar_color: "#FF5D5D"
                    alert: member.low_health
                }
                HudStatBar {
                    objectName: "staminaBar"
                    x: 136 * member.unit
                    width: 130 * member.unit
                    height: 6 * member.unit
                    unit: member.unit
                    value: member.stamina
                    bar_color: "#FFD23F"
                }
            }
        }
        Text {
            objectName: "memberStats"
            width: 266 * member.unit
            text: member.stats_text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Math.round(10.5 * member.unit)
            color: "#B6BDB9"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
