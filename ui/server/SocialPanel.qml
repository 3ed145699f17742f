import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The server page: the header with the live badge and the map and HUD
// buttons; the player's dinosaur (the not-in-game card, or the Prime road
// strip and the status card); then the party and friends cards side by side.
// The column is as wide as the panel (or its own minimum) and at least as
// tall; the view scrolls only when the column needs more room than it has.
Item {
    id: panel
    objectName: "SocialPanel"

    // W: the width the panel's blocks lay themselves out in.
    readonly property real panel_width: width
    readonly property bool has_dino: AppBridge.dino_known

    readonly property real header_minimum: header_row.minimum_width
    readonly property real cards_minimum: party.minimum_width + 14 + friends.minimum_width
    readonly property real column_minimum_width: Math.max(header_minimum, cards_minimum,
                                                          dino_card.item ? (dino_card.item as DinoCard).minimum_width : 0,
                                                          status_card.item ? (status_card.item as DinoStatusCard).minimum_width : 0) + 40
    readonly property real column_minimum_height: column.implicitHeight + 34
    // Both cards are as tall as the taller one needs, or as the row is.
    readonly property real cards_minimum_height: Math.max(party.content_height, friends.content_height) + 36
    readonly property var card_widths: SocialRules.equal_stretch_widths(
        [party.minimum_width, friends.minimum_width], cards_row.width, 14)

    PageScrollView {
        id: view
        objectName: "socialScroll"
        anchors.fill: parent
        contentWidth: Math.max(panel.width, panel.column_minimum_width)
        contentHeight: Math.max(panel.height, panel.column_minimum_height)

        // As wide as the content: on a panel narrower than the column's
        // minimum the whole column scrolls into view from its left edge,
        // rather than sit centred on the narrower width with its right
        // card cut off.
        Item {
            objectName: "socialColumn"
            width: view.contentWidth
            height: view.contentHeight

            ColumnLayout {
                id: column
                objectName: "socialColumnLayout"
                x: 20
                y: 14
                width: Math.max(0, view.contentWidth - 40)
                height: Math.max(implicitHeight, view.contentHeight - 34)
                spacing: 14

                // The title takes what the badge and the buttons leave;
                // those keep their widths and sit centred in the row.
                Item {
                    id: header_row
                    objectName: "socialHeaderRow"
                    readonly property real minimum_width: 56 + (live.active ? live.width + 10 : 0)
                                                          + map_button.width + 10 + hud_button.width + 10
                    Layout.fillWidth: true
                    Layout.minimumHeight: height
                    Layout.maximumHeight: height
                    height: Math.max(page_header.implicitHeight, 36, live.active ? 24 : 0)

                    PageHeader {
                        id: page_header
                        objectName: "socialPageHeader"
                        width: Math.max(0, (live.active ? live.x : map_button.x) - 10)
                        height: header_row.height
                        icon: "🦖"
                        title: "เซิร์ฟเวอร์ · ไดโนของฉัน"
                        subtitle: AppBridge.live_status_text
                    }
                    Loader {
                        id: live
                        objectName: "liveBadgeSlot"
                        active: panel.has_dino
                        x: map_button.x - 10 - width
                        y: (header_row.height - 24) / 2
                        sourceComponent: LiveBadge {}
                    }
                    ActionButton {
                        id: map_button
                        objectName: "socialMapButton"
                        x: hud_button.x - 10 - width
                        y: (header_row.height - 36) / 2
                        width: implicitWidth
                        kind: "ghost"
                        text: "🗺️ ดูบนแผนที่"
                        onClicked: AppBridge.navigate("map")
                    }
                    ActionButton {
                        id: hud_button
                        objectName: "socialHudButton"
                        x: header_row.width - width
                        y: (header_row.height - 36) / 2
                        width: implicitWidth
                        kind: "gold"
                        text: "🖥️ เปิด HUD ทับเกม"
                        onClicked: AppBridge.hud_show()
                    }
                }
                Loader {
                    id: dino_card
                    objectName: "dinoCardSlot"
                    active: !panel.has_dino
                    visible: active
                    Layout.fillWidth: true
                    Layout.minimumHeight: 190
                    Layout.maximumHeight: 190
                    sourceComponent: DinoCard {}
                }
                Loader {
                    objectName: "primeRoadSlot"
                    active: panel.has_dino
                    visible: active
                    Layout.fillWidth: true
                    // Stated, so that no rows give no height rather than the
                    // height the strip had.
                    Layout.preferredHeight: implicitHeight
                    sourceComponent: PrimeRoadStrip {
                        panel_width: panel.panel_width
                    }
                }
                Loader {
                    id: status_card
                    objectName: "dinoStatusSlot"
                    active: panel.has_dino
                    visible: active
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    sourceComponent: DinoStatusCard {
                        panel_width: panel.panel_width
                    }
                }
                Item {
                    id: cards_row
                    objectName: "socialCardsRow"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: panel.cards_minimum_height
                    Layout.preferredHeight: panel.cards_minimum_height

                    PartyCard {
                        id: party
                        width: panel.card_widths[0]
                        height: cards_row.height
                    }
                    FriendsCard {
                        id: friends
                        x: party.width + 14
                        width: panel.card_widths[1]
                        height: cards_row.height
                    }
                }
            }
        }
    }
}
