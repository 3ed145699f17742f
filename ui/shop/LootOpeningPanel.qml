import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// A loot-box opening over the dimmed window. While the box spins the reel
// shakes the box, circles it with eight dots and pulses the capsule, all
// placed from the one phase counter the shop steps; once the service has
// answered it shows the prize picture, or the "!" of a failure or of an
// outcome that is not known, and "รับทราบ". The card's accent follows the box while spinning and the prize
// afterwards.
Rectangle {
    id: panel
    color: "#C9000000"

    readonly property bool spinning: AppBridge.lootbox_spinning
    readonly property string view: LootRules.opening_view(spinning, AppBridge.lootbox_best_size, AppBridge.lootbox_unknown)
    readonly property color accent: LootRules.accent(spinning, AppBridge.loot_box_id, AppBridge.lootbox_best_size)
    readonly property int phase: AppBridge.lootbox_phase
    readonly property real card_width: Math.min(width - 40, 620)
    readonly property real content_width: card_width - 48
    readonly property int capsule: LootRules.capsule_size(spinning, phase)

    // While the box spins a click acts on nothing, and Escape puts the view
    // away without waiting out a slow answer (the prizes still reach the
    // bag). Once the answer is in, a click on the dimmed area and Escape
    // acknowledge like the button, so a window too short for the card cannot
    // keep the player behind it.
    MouseArea {
        objectName: "lootClickBlocker"
        anchors.fill: parent
        onClicked: if (!panel.spinning) AppBridge.lootbox_ack_opening()
    }
    Shortcut {
        sequence: "Escape"
        // Not while a dialog or the picture view above has the keys.
        enabled: !AppBridge.dlg_open && !AppBridge.skin_preview_open
        onActivated: panel.spinning ? AppBridge.lootbox_hide_opening() : AppBridge.lootbox_ack_opening()
    }
    BoxShadow {
        anchors.fill: card
        blur: 32
        radius: 22
        color: Colors.with_alpha(panel.accent, 0.28)
    }
    Rectangle {
        id: card
        objectName: "lootCard"
        x: (panel.width - width) / 2
        // Never above the window's top edge.
        y: Math.max(0, (panel.height - height) / 2)
        width: panel.card_width
        height: 510
        radius: 22
        color: "#101719"
        border.width: 2
        border.color: panel.accent
        clip: true // contents past 510 are cut, nothing scrolls

        // Clicks on the card stay on the card.
        MouseArea {
            objectName: "lootCardTouch"
            anchors.fill: parent
        }

        // Title, reel, headline, status line, then the note or the button;
        // height left over goes to the text rows, below their texts.
        readonly property var tops: LootRules.column_tops(
            [title.implicitHeight, 240, headline.implicitHeight, status.implicitHeight,
             panel.spinning ? note.height : 36],
            [true, false, true, true, panel.spinning], 24, 462, 12)

        Text {
            id: title
            objectName: "lootTitle"
            x: 24
            y: card.tops[0]
            width: panel.content_width
            text: LootRules.opening_title(panel.spinning, AppBridge.lootbox_best_size, AppBridge.lootbox_unknown)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            color: panel.accent
            font.pixelSize: 24
            font.weight: 800
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            objectName: "lootReelArea"
            x: 24
            y: card.tops[1]
            width: panel.content_width
            height: 240
            Item {
                id: reel
                objectName: "lootReel"
                anchors.fill: parent
                clip: true
                Rectangle {
                    objectName: "lootCapsule"
                    x: (reel.width - width) / 2
                    y: (240 - height) / 2
                    width: panel.capsule
                    height: panel.capsule
                    radius: width / 2
                    color: Colors.with_alpha(panel.accent, 0.07)
                    border.width: 2
                    border.color: Colors.with_alpha(panel.accent, 0.26)
                }
                Loader {
                    objectName: "lootBoxPicture"
                    active: panel.spinning
                    readonly property point at: LootRules.box_position(reel.width, panel.phase)
                    x: at.x
                    y: at.y
                    sourceComponent: LootBoxImage {
                        width: 232
                        height: 186
                        key: AppBridge.loot_box_id
                    }
                }
                // The dots stay while the panel lives; only the spin shows them.
                Repeater {
                    model: 8
                    LootOrbitDot {
                        objectName: "lootDot" + index
                        readonly property point at: LootRules.dot_position(reel.width, panel.phase, index)
                        x: at.x
                        y: at.y
                        visible: panel.spinning
                        accent: panel.accent
                    }
                }
                Loader {
                    objectName: "lootPrizePicture"
                    active: !panel.spinning && AppBridge.loot_picture !== ""
                    x: 18
                    y: 9
                    sourceComponent: CarcassImage {
                        width: reel.width - 36
                        height: 222
                        key: AppBridge.loot_picture
                    }
                }
                Loader {
                    id: failMark
                    objectName: "lootFailMark"
                    active: panel.view === "failure" || panel.view === "unknown"
                    x: item ? (reel.width - (item as Item).implicitWidth) / 2 : 0
                    y: item ? (240 - (item as Item).implicitHeight) / 2 : 0
                    sourceComponent: LootFailMark {}
                }
            }
        }
        Text {
            id: headline
            objectName: "lootStatus"
            x: 24
            y: card.tops[2]
            width: panel.content_width
            text: AppBridge.loot_title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: "#F5F1FB"
            font.pixelSize: 18
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: status
            objectName: "lootDetail"
            x: 24
            y: card.tops[3]
            width: panel.content_width
            text: AppBridge.loot_detail
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: "#BCB1CF"
            font.pixelSize: 13
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Loader {
            id: note
            objectName: "lootNote"
            active: panel.spinning
            x: 24
            y: card.tops[4]
            sourceComponent: LootOpeningNote {
                width: panel.content_width
                accent: panel.accent
            }
        }
        Loader {
            objectName: "lootAck"
            active: !panel.spinning
            x: 24
            y: card.tops[4]
            sourceComponent: LootOpeningAckButton {
                content_width: panel.content_width
            }
        }
    }
}
