import QtQuick
import Morkalin.Ui
import Morkalin.Bridge

// The own dinosaur's growth: a bold title with an amber badge when `badge`
// is not empty, and under it "โต", a green bar and the percentage. Every
// size is a multiple of `unit`; the host gives the width and takes the
// natural height.
Item {
    id: growth
    property real value: 0
    property string title
    property string badge
    property real unit: 1

    readonly property real gap: 6 * unit
    readonly property real line1_h: Math.max(titleLabel.implicitHeight, badge !== "" ? 18 * unit : 0)
    readonly property real line2_h: Math.max(caption.implicitHeight, 6 * unit, percent.implicitHeight)
    readonly property real badge_w: badgeSlot.item ? (badgeSlot.item as Item).width : 0

    implicitHeight: line1_h + 4 * unit + line2_h
    implicitWidth: Math.max(titleLabel.implicitWidth + (badge_w > 0 ? gap + badge_w : 0),
                            caption.implicitWidth + 2 * gap + 32 * unit)

    HudLabel {
        id: titleLabel
        objectName: "growthTitle"
        width: Math.max(0, growth.width - (growth.badge_w > 0 ? growth.gap + growth.badge_w : 0))
        height: growth.line1_h
        text: growth.title
        px: 15 * growth.unit
        font.weight: 700
    }
    Loader {
        id: badgeSlot
        objectName: "growthBadge"
        active: growth.badge !== ""
        x: titleLabel.width + growth.gap
        y: (growth.line1_h - 18 * growth.unit) / 2
        sourceComponent: Rectangle {
            width: badgeText.implicitWidth + 12 * growth.unit
            height: 18 * growth.unit
            radius: 9 * growth.unit
            color: "#2EF2A93B"
            HudLabel {
                id: badgeText
                objectName: "growthBadgeText"
                x: (parent.width - width) / 2
                y: (parent.height - height) / 2
                text: growth.badge
                px: 10 * growth.unit
                font.weight: 600
                color: "#FFCF7A"
                elide: Text.ElideNone
            }
        }
    }

    Item {
        y: growth.line1_h + 4 * growth.unit
        width: growth.width
        height: growth.line2_h
        HudLabel {
            id: caption
            width: implicitWidth
            height: parent.height
            text: "โต"
            px: 10 * growth.unit
            color: "#AAB1AD"
        }
        HudStatBar {
            objectName: "growthBar"
            x: caption.width + growth.gap
            y: (parent.height - height) / 2
            width: Math.max(0, parent.width - caption.width - 32 * growth.unit - 2 * growth.gap)
            height: 6 * growth.unit
            unit: growth.unit
            value: growth.value
            bar_color: "#A6E35B"
        }
        HudLabel {
            id: percent
            objectName: "growthPercent"
            x: parent.width - width
            width: 32 * growth.unit
            height: parent.height
            text: HudRules.percent_text(growth.value, false)
            px: 10.5 * growth.unit
            font.weight: 600
            horizontalAlignment: Text.AlignRight
        }
    }
}
