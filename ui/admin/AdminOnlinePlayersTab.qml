import QtQuick
import QtQuick.Controls.Basic
import Morkalin.Bridge
import Morkalin.Ui

// The players tab's left column: the heading with the player count, then
// the online players, 50 px rows 6 apart, or a note while nobody is online.
// The list scrolls inside the card; the heading stays. The count is of every
// player the service listed, also those past the rows shown.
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
        text: AdminRules.player_count_text(AppBridge.admin_player_count)
    }
    // Only the rows in view (and a screen's worth around them) are made: a
    // list of hundreds of players costs what one screen of them does. The
    // rows stand 56 apart, each 50 high, as wide as the list.
    ListView {
        id: list
        objectName: "adminPlayersScroll"
        x: 14
        y: 14 + card.header_height + 10
        width: 212
        height: Math.max(50, card.height - y - 14)
        clip: true
        spacing: 6
        boundsBehavior: Flickable.StopAtBounds
        model: AppBridge.admin_player_rows
        delegate: AdminPlayerListItem {
            width: list.width
            height: 50
        }
        Component.onCompleted: contentItem.objectName = "adminPlayersColumn"
        ScrollBar.vertical: ScrollBar {
            objectName: "verticalBar"
            implicitWidth: 14
        }
    }
    Loader {
        objectName: "adminPlayersEmptySlot"
        active: card.players === 0
        visible: active
        x: list.x
        y: list.y
        width: list.width
        sourceComponent: MutedText {
            objectName: "adminPlayersEmpty"
            text: "ไม่มีผู้เล่นออนไลน์"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
