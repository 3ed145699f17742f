import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// One offer card of the pass store: the tier's face and artwork, its name,
// where the player stands with it, its price, storage bonus and reward rows,
// and the buy button while the tier can still be bought. The card only
// draws; its one action is the button's.
Item {
    id: card
    property var row: ({ id: "", name: "", price: -1, slot_count: -1, owned: false, cost: -1 })
    property int tier_number: 1

    readonly property bool is_current: AppBridge.pass_loaded && AppBridge.pass_tier === tier_number
    readonly property color tier_color: PassTiers.tier_colors[tier_number] ?? "transparent"
    readonly property int edge: is_current ? 2 : 1
    readonly property color edge_color: is_current ? tier_color : "#26FFFFFF"
    readonly property real column_width: Math.max(0, width * 0.43 - 16)
    // The price column's texts start at their own lines, or 4 px under the
    // text above once that wraps to more lines; the last one ends above the
    // button's row.
    readonly property real column_gap: 4
    readonly property real column_end: 266 - column_gap

    height: 310

    Rectangle {
        objectName: "card"
        anchors.fill: parent
        radius: 12
        color: "#101A20"
        border.width: card.edge
        border.color: card.edge_color
    }
    // Inside the border; the face rounds its own corners and the edge is
    // drawn again over the decorations so their corners never cover it.
    Item {
        objectName: "cardClip"
        x: card.edge
        y: card.edge
        width: Math.max(0, card.width - 2 * card.edge)
        height: card.height - 2 * card.edge
        clip: true

        Item {
            x: -card.edge
            y: -card.edge
            width: card.width
            height: card.height

            KemrapassTierFace {
                objectName: "backdrop"
                width: card.width
                height: 310
                tier_number: card.tier_number
            }
            Loader {
                objectName: "haloSlot"
                active: card.tier_number === 3
                sourceComponent: KemrapassTierHalo {
                    card_width: card.width
                    phase: AppBridge.pass_anim_tick
                }
            }
            Loader {
                objectName: "sparkleSlot"
                active: card.tier_number === 3 && AppBridge.pass_loaded
                sourceComponent: KemrapassSparkleLayer {
                    objectName: "sparkleLayer"
                    width: card.width
                    height: 310
                    phase: AppBridge.pass_anim_tick
                }
            }
            KemrapassTierArt {
                objectName: "artwork"
                x: card.width * 0.44
                y: 95
                width: card.width * 0.54
                height: 180
                tier_number: card.tier_number
                frame: AppBridge.pass_loaded ? AppBridge.pass_anim_frame : 0
            }
        }
    }
    Rectangle {
        objectName: "cardEdge"
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: card.edge
        border.color: card.edge_color
    }

    Text {
        objectName: "tierLine"
        x: 16
        y: 14
        text: KemrapassRules.tier_line(card.tier_number)
        color: card.tier_color
        font.pixelSize: 11
        font.weight: 700
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Loader {
        objectName: "currentSlot"
        active: card.is_current
        x: card.width - width - 16
        y: 14
        sourceComponent: KemrapassCurrentBadge {
            objectName: "KemrapassCurrentBadge"
            color: card.tier_color
        }
    }
    Text {
        objectName: "tierName"
        x: 16
        y: 37
        width: Math.max(0, card.width - 32)
        text: card.row.name ?? ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: card.tier_color
        font.pixelSize: 23
        font.weight: 800
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "stateLine"
        x: 16
        y: 73
        width: Math.max(0, card.width - 32)
        text: KemrapassRules.state_line(AppBridge.pass_loaded, card.is_current, card.row.owned === true)
        wrapMode: Text.WordWrap
        color: "#C7D8D9"
        font.pixelSize: 11
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        id: price_line
        objectName: "priceLine"
        x: 16
        y: 106
        width: card.column_width
        text: KemrapassRules.price_line(card.row.price ?? -1)
        // A number wider than the column breaks rather than running into the artwork.
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        color: "#F5F1FB"
        font.pixelSize: 19
        font.weight: 800
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        id: slots_line
        objectName: "slotsLine"
        x: 16
        y: Math.max(148, price_line.y + price_line.height + card.column_gap)
        width: card.column_width
        text: KemrapassRules.slots_line(card.row.slot_count ?? -1)
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        color: "#D6E4DF"
        font.pixelSize: 11
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "coverageLine"
        x: 16
        y: Math.max(196, slots_line.y + slots_line.height + card.column_gap)
        width: card.column_width
        height: Math.max(0, card.column_end - y)
        text: KemrapassRules.coverage_line(card.tier_number)
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        color: "#B9CBD0"
        font.pointSize: UiRules.pt(10.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Loader {
        objectName: "buySlot"
        active: KemrapassRules.buy_shown(card.row.owned === true, card.is_current, card.row.price ?? -1,
                                         card.row.cost ?? -1)
        x: 16
        y: 266
        width: Math.max(0, card.width - 32)
        height: 28
        sourceComponent: KemrapassTierBuyButton {
            objectName: "KemrapassTierBuyButton"
            row: card.row
        }
    }
    Loader {
        objectName: "activeSlot"
        active: card.is_current
        x: 16
        y: 266
        width: Math.max(0, card.width - 32)
        height: 28
        sourceComponent: KemrapassActivePassNote {
            objectName: "KemrapassActivePassNote"
            color: card.tier_color
        }
    }
}
