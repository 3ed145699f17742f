import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One party member: name and detail in a 150 px column, health and stamina
// bars in the width left over, and the distance at the right. The player's
// own row is tinted amber.
Rectangle {
    id: row
    objectName: "PartyMemberItem"
    required property string name
    required property string detail
    required property string dist
    required property real health
    required property real stamina
    required property bool me

    readonly property real bars_width: Math.max(0, width - 16 - 150 - 10 - 54 - 10)

    implicitHeight: 52
    radius: 8
    color: me ? "#12F2A93B" : "#CC241938"

    Column {
        objectName: "partyNameColumn"
        x: 8
        y: 8 + (36 - height) / 2
        width: 150
        Text {
            objectName: "partyMemberName"
            width: parent.width
            text: SocialRules.party_member_name(row.name, row.me)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#F5F1FB"
            font.pixelSize: 13
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "partyMemberDetail"
            width: parent.width
            text: row.detail
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#BCB1CF"
            font.pixelSize: 11
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Column {
        objectName: "partyBars"
        x: 8 + 150 + 10
        y: 8 + (36 - height) / 2
        width: row.bars_width
        spacing: 5
        ProgressBar {
            objectName: "partyHealthBar"
            width: parent.width
            height: 6
            fill_color: "#FF5D6C"
            value: row.health
        }
        ProgressBar {
            objectName: "partyStaminaBar"
            width: parent.width
            height: 6
            fill_color: "#FFD23F"
            value: row.stamina
        }
    }
    Text {
        objectName: "partyMemberDistance"
        x: 8 + 150 + 10 + row.bars_width + 10
        y: 8
        width: 54
        height: 36
        clip: true
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: row.dist
        textFormat: Text.PlainText
        color: "#BCB1CF"
        font.pixelSize: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
