import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The player's party at the right edge over the game: a dark panel headed
// with the party size and one row per other member. With no members it draws
// nothing. Program code writes `view` (the scale with the sizes it gives, and
// the members) and places the window.
OverlayFrameWindow {
    id: root

    property partyView view
    readonly property var members: view.members
    readonly property real unit: view.frame.unit
    readonly property int member_count: members ? members.count : 0

    title: "Party"
    readonly property int window_w: view.frame.window_w
    readonly property int window_h: view.frame.window_h
    fixed_w: window_w
    fixed_h: window_h

    Loader {
        objectName: "partyPanel"
        active: root.member_count > 0
        sourceComponent: Rectangle {
            id: panel
            readonly property real u: root.unit
            x: 310 * u - 290 * u - 6
            y: 6
            width: 290 * u
            height: column.implicitHeight
            radius: 14
            border.width: 1
            border.color: "#24FFFFFF"
            gradient: Gradient {
                GradientStop { position: 0; color: "#E6141A18" }
                GradientStop { position: 1; color: "#E60A0D0C" }
            }

            // Cut to the panel's rounded top inside its border.
            Item {
                x: 1
                y: 1
                width: panel.width - 2
                height: 30 * panel.u - 1
                clip: true
                Rectangle {
                    width: parent.width
                    height: parent.height + 14
                    radius: 13
                    color: "#0AFFFFFF"
                }
            }

            Column {
                id: column
                width: panel.width
                Item {
                    width: panel.width
                    height: 30 * panel.u
                    Text {
                        objectName: "partyTitle"
                        x: 12 * panel.u
                        width: parent.width - 24 * panel.u - countText.width
                        height: parent.height
                        text: "👥 ปาร์ตี้"
                        font.pixelSize: Math.round(11.5 * panel.u)
                        font.weight: 600
                        color: "#FFCF7A"
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        id: countText
                        objectName: "partyCount"
                        x: parent.width - 12 * panel.u - width
                        height: parent.height
                        text: (root.member_count + 1) + " คน"
                        font.pixelSize: Math.round(11 * panel.u)
                        color: "#B6BDB9"
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Repeater {
                    model: root.members
                    delegate: PartyWindowMemberItem {
                        row_index: index
                        unit: panel.u
                        name_text: model.name_text
                        dist_text: model.dist_text
                        stats_text: model.stats_text
                        health: model.health
                        stamina: model.stamina
                        in_game: model.in_game
                        low_health: model.low_health
                    }
                }
            }
        }
    }
}
