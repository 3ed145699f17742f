import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The membership of a paid tier: numeral and tier name, the active badge
// (and the top-tier badge), the storage slots, the season line and the time
// left, in a column over the tier's face and artwork; the top tier adds a
// glow and sparkles. All motion comes from the pass animation counters.
Item {
    id: card
    objectName: "KemrapassMembershipCard"
    required property var host
    readonly property int tier: host.tier_index
    readonly property color tint: host.tier_color
    readonly property int phase: AppBridge.pass_anim_tick
    readonly property real column_width: width * 0.6
    implicitHeight: 246
    height: 246

    Rectangle {
        objectName: "membershipFrame"
        anchors.fill: parent
        radius: 16
        color: "#080C13"
        border.width: 2
        border.color: card.tint
    }
    Item {
        id: clip_area
        objectName: "membershipClip"
        x: 2
        y: 2
        width: Math.max(0, card.width - 4)
        height: 242
        // Cut to the inside of the border; the border, drawn again over it,
        // rounds the corners, and what reaches a corner is rounded itself.
        clip: true
        // The decorations keep the card's coordinates.
        Item {
            x: -2
            y: -2
            width: card.width
            height: card.height

            KemrapassTierFace {
                objectName: "membershipFace"
                width: card.width
                height: 246
                opacity: 0.9
                tier_number: card.tier
            }
            Loader {
                objectName: "membershipGlowSlot"
                x: card.width * 0.48
                width: card.width * 0.52
                height: 246
                active: card.tier === 3
                opacity: PassRules.glow_opacity(card.phase)
                sourceComponent: KemrapassGlow {
                    objectName: "membershipGlow"
                    inner: "#3DE2D3F9"
                    middle: "#1EB5E4DC"
                    middle_at: 0.4
                    outer: "#009C71BB"
                    outer_at: 0.74
                }
            }
            Loader {
                objectName: "membershipArtSlot"
                x: card.width * 0.57
                width: card.width * 0.43
                height: 246
                active: card.tier > 0
                sourceComponent: KemrapassTierArt {
                    objectName: "membershipArt"
                    tier_number: card.tier
                    frame: AppBridge.pass_anim_frame
                }
            }
            Loader {
                objectName: "membershipSparkleSlot"
                width: card.width
                height: 246
                active: card.tier === 3
                sourceComponent: KemrapassSparkleLayer { phase: card.phase }
            }
            Rectangle {
                objectName: "membershipScrim"
                width: card.width * 0.63
                height: 246
                radius: 16
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#D005090E" }
                    GradientStop { position: 1.0; color: "#0005090E" }
                }
            }
            Loader {
                objectName: "membershipSweepSlot"
                x: PassRules.sweep_x(card.phase, card.width)
                y: 10
                width: 140
                height: 226
                active: AppBridge.pass_loaded && card.tier > 0
                opacity: PassRules.sweep_opacity(card.phase)
                sourceComponent: Rectangle {
                    objectName: "membershipSweep"
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: "#00FFFFFF" }
                        GradientStop { position: 0.5; color: "#13FFFFFF" }
                        GradientStop { position: 1.0; color: "#00FFFFFF" }
                    }
                }
            }
            Item {
                id: column
                objectName: "membershipColumn"
                x: 26
                y: 20
                width: card.column_width
                height: 206

                Text {
                    id: title
                    objectName: "membershipTitle"
                    width: column.width
                    text: "KEMRAPASS  /  ระดับสมาชิกของคุณ"
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: 700
                    color: card.tint
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Item {
                    id: status_row
                    objectName: "membershipStatusRow"
                    y: title.height + 7
                    width: column.width
                    height: Math.max(42, name.height)
                    Rectangle {
                        objectName: "membershipNumeralBox"
                        width: 42
                        height: 42
                        radius: 12
                        color: Colors.with_alpha(card.tint, 0.16)
                        border.width: 1
                        border.color: card.tint
                        Text {
                            objectName: "membershipNumeral"
                            anchors.centerIn: parent
                            text: PassRules.tier_numeral(card.tier)
                            textFormat: Text.PlainText
                            font.pixelSize: 23
                            font.weight: 800
                            color: card.tint
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    Text {
                        id: name
                        objectName: "membershipTierName"
                        x: 54
                        y: (status_row.height - height) / 2
                        width: Math.max(0, Math.min(implicitWidth, column.width - 54))
                        text: AppBridge.pass_tier_name
                        textFormat: Text.PlainText
                        font.pixelSize: 29
                        font.weight: 900
                        color: "#FFFFFF"
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Row {
                    id: badge_row
                    objectName: "membershipBadgeRow"
                    y: status_row.y + status_row.height + 7
                    height: 24
                    Badge {
                        objectName: "membershipActiveBadge"
                        text: PassRules.active_badge(card.tier)
                        tint: card.tint
                    }
                    Loader {
                        objectName: "membershipTopSlot"
                        active: card.tier === 3
                        sourceComponent: Badge {
                            objectName: "membershipTopBadge"
                            text: "◆ ระดับสูงสุด"
                            tint: "#FFE7A8"
                        }
                    }
                }
                Text {
                    id: slots
                    objectName: "membershipSlots"
                    y: badge_row.y + 24 + 7
                    width: column.width
                    text: "+" + AppBridge.pass_slots + " ช่องฝากไดโนเสาร์ · สิทธิ์ตามแพสปัจจุบัน"
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: "#E1E4EB"
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                // An empty cell between the slots and the season line adds
                // one more gap.
                Text {
                    id: season
                    objectName: "membershipSeason"
                    y: slots.y + slots.height + 7 + 7
                    width: column.width
                    text: PassRules.season_line(AppBridge.pass_level, AppBridge.pass_max_level, AppBridge.pass_season)
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: "#F5F1FB"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    objectName: "membershipNote"
                    y: season.y + season.height + 7
                    width: column.width
                    text: AppBridge.pass_ends_text
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: "#BAC0CB"
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
    Rectangle {
        objectName: "membershipBorder"
        anchors.fill: parent
        radius: 16
        color: "transparent"
        border.width: 2
        border.color: card.tint
    }
}
