import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The players tab's left column: the heading with the player count, then
// the online players, 50 px rows 6 apart, or a note while nobody is online.
// The list scrolls inside the card; the heading stays.
CardFrame {
    id: card
    objectName: "AdminOnlinePlayersTab"
    readonly property int players: AppBridge.admin_player_rows.count
    readonly property real header_height: Math.max(title.implicitHeight, 24)

    implicitWidth: 240
    implicitHeight: header_height + 88

    SectionTitle {
        id: title
        objectName: "adminPlayersTitle"
        x: 14
        y: 14
        width: 212 - count.width
        height: card.header_height
        text: "🛡️ ผู้เล่นออนไลน์"
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Badge {
        id: count
        objectName: "adminPlayersCount"
        x: 14 + 212 - width
        y: 14
        text: AdminRules.player_count_text(card.players)
    }
    PageScrollView {
        id: list
        objectName: "adminPlayersScroll"
        x: 14
        y: 14 + card.header_height + 10
        width: 212
        height: Math.max(50, card.height - y - 14)
        contentHeight: column.height

        Column {
            id: column
            objectName: "adminPlayersColumn"
            width: list.availableWidth
            spacing: 6

            Loader {
                objectName: "adminPlayersEmptySlot"
                active: card.players === 0
                visible: active
                width: column.width
                sourceComponent: MutedText {
                    objectName: "adminPlayersEmpty"
                    text: "ไม่มีผู้เล่นออนไลน์"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Repeater {
                objectName: "adminPlayersRepeater"
                model: AppBridge.admin_player_rows
                delegate: AdminPlayerListItem {
                    width: column.width
                    height: 50
                }
            }
        }
    }
}
