import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The server page's in-game party card: its title with the party size, then
// the member list, or a note while the player is in no party (a party counts
// from two members). Content is packed at the top; the card may be taller.
CardFrame {
    id: card
    objectName: "PartyCard"
    readonly property bool has_party: SocialRules.is_party(AppBridge.party_rows.count)
    // Hints for the row of cards.
    readonly property real content_height: column.implicitHeight
    readonly property real badge_width: badge.item ? (badge.item as Badge).implicitWidth : 0
    readonly property real minimum_width: Math.max(title.implicitWidth + badge_width, has_party ? 240 : 0) + 36

    ColumnLayout {
        id: column
        objectName: "partyColumn"
        x: 18
        y: 18
        width: Math.max(0, card.width - 36)
        height: implicitHeight
        spacing: 10

        Item {
            objectName: "partyHeaderRow"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(title.implicitHeight, 24)
            SectionTitle {
                id: title
                objectName: "partyTitle"
                width: Math.max(implicitWidth, parent.width - card.badge_width)
                height: parent.height
                text: "🦖 ปาร์ตี้ในเกม"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Loader {
                id: badge
                objectName: "partyCountSlot"
                active: card.has_party
                x: parent.width - card.badge_width
                sourceComponent: PartyCountBadge {}
            }
        }
        Loader {
            objectName: "partyEmptySlot"
            active: !card.has_party
            visible: active
            Layout.fillWidth: true
            sourceComponent: PartyEmptyNote {}
        }
        Loader {
            objectName: "partyListSlot"
            active: card.has_party
            visible: active
            Layout.fillWidth: true
            sourceComponent: PartyMemberList {}
        }
    }
}
