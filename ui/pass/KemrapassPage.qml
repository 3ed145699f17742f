import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The season pass rewards page: the membership card, the check state or the
// offer to buy a pass, the shop link, the season progress card with the
// claim-all button, and the level reward track, 14 px apart.
Item {
    id: page
    objectName: "KemrapassPage"

    readonly property int tier_index: PassRules.tier_index(AppBridge.pass_loaded, AppBridge.pass_tier)
    readonly property color tier_color: tier_index < PassTiers.tier_colors.length
                                        ? PassTiers.tier_colors[tier_index] : "#00000000"
    // A purchase or claim of unknown outcome waits for the pass read again.
    readonly property bool claim_enabled: PassRules.claim_enabled(AppBridge.pass_loaded, AppBridge.pass_claimable,
                                                                  AppBridge.pass_busy || AppBridge.pass_reloading)
    readonly property string claim_label: PassRules.claim_label(AppBridge.pass_claimable)
    readonly property color claim_color: progress.claim_color
    function claim_all() { AppBridge.pass_claim_all(); }

    implicitHeight: column.height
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
            sourceComponent: KemrapassMembershipCard { host: page }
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
            height: 154
            active: AppBridge.pass_loaded && page.tier_index === 0
            visible: active
            sourceComponent: KemrapassUpsell {}
        }
        Loader {
            objectName: "shopLinkSlot"
            width: parent.width
            height: 36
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
