import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// How many players the in-game party has, at the right of the party card's
// title while there is a party.
Badge {
    objectName: "PartyCountBadge"
    text: SocialRules.party_count_text(AppBridge.party_rows.count)
}
