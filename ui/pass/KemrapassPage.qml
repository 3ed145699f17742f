import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The season pass rewards page: the membership card, the check state or the
// offer to buy a pass, the shop link, the season progress card with the
// claim-all button, and the level reward track.
Item {
    id: page
    objectName: "KemrapassPage"

    readonly property int tier_index: AppBridge.pass_loaded ? Math.max(0, Math.min(3, AppBridge.pass_tier)) : 0
    readonly property color tier_color: PassTiers.tier_colors.length > tier_index
                                        ? PassTiers.tier_colors[tier_index] : "#00000000"
    readonly property bool claim_enabled: AppBridge.pass_loaded && AppBridge.pass_claimable > 0 && !AppBridge.pass_busy
    readonly property string claim_label: UiRules.pass_claim_label(AppBridge.pass_claimable)
    readonly property color claim_color: progress.claim_pressed ? Colors.darker("#F2A93B", 0.2)
                                       : progress.claim_hovered && claim_enabled ? Colors.brighter("#F2A93B", 0.12)
                                       : "#F2A93B"
    function claim_all() { AppBridge.pass_claim_all(); }

    implicitHeight: column.implicitHeight
    height: implicitHeight

    Column {
        id: column
        width: page.width
        spacing: 14

        Loader {
            objectName: "membershipSlot"
            width: parent.width
            height: 246
            active: AppBridge.pass_loaded && page.tier_index > 0
            visible: active
            // The card of the pass screens comes with the shop's pass tab;
            // its place is kept here.
            sourceComponent: Item { objectName: "KemrapassMembershipCard" }
        }
        Loader {
            objectName: "checkStateSlot"
            width: parent.width
            active: !AppBridge.pass_loaded
            visible: active
            sourceComponent: KemrapassCheckState {}
        }
        Loader {
            objectName: "upsellSlot"
            width: parent.width
            active: AppBridge.pass_loaded && page.tier_index === 0
            visible: active
            sourceComponent: KemrapassUpsell {}
        }
        Loader {
            objectName: "shopLinkSlot"
            width: parent.width
            active: AppBridge.pass_loaded && page.tier_index > 0
            visible: active
            sourceComponent: KemrapassShopLink {}
        }
        KemrapassProgressCard {
            id: progress
            width: parent.width
            host: page
        }
        KemrapassLevelCard {
            width: parent.width
            host: page
        }
    }
}
