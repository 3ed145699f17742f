import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Morkalin.Items
import Morkalin.Bridge
import Morkalin.Ui

// The player's dinosaur on the server page, two cards side by side. The left
// one (310 px) holds the species picture with the growth badge, the species
// and name, the meters, the Prime, Elder and next-goal lines with the goal's
// bar, and the hours note; the right one (the rest of the row) the Prime
// conditions as a grid when it is at least 580 px wide, else as a list, the
// deadline warning and the mutations. Both are as tall as the taller needs;
// their content is packed at the top. Optional parts take no room and no gap.
Item {
    id: card
    objectName: "DinoStatusCard"
    // W: the social panel's width.
    property real panel_width: 0
    readonly property real right_width: DinoRules.right_card_width(panel_width)
    readonly property real right_content: Math.max(0, right_width - 36)
    readonly property bool wide: DinoRules.conditions_wide(panel_width)
    readonly property real left_need: left_column.implicitHeight + 36
    readonly property real right_need: right_column.implicitHeight + 36
    readonly property real minimum_width: 324 + right_width

    implicitWidth: minimum_width
    implicitHeight: Math.max(left_need, right_need)

    CardFrame {
        id: left_card
        objectName: "dinoStatusLeft"
        width: 310
        height: card.height
        background: "#EA10191E"

        ColumnLayout {
            id: left_column
            objectName: "dinoStatusLeftColumn"
            x: 18
            y: 18
            width: 274
            height: implicitHeight
            spacing: 10

            Item {
                objectName: "dinoPictureBox"
                Layout.preferredWidth: 274
                Layout.preferredHeight: 174
                VectorShape {
                    objectName: "dinoPictureGlow"
                    anchors.fill: parent
                    ShapePath {
                        strokeColor: "transparent"
                        strokeWidth: 0
                        fillGradient: RadialGradient {
                            centerX: 137
                            centerY: 87
                            centerRadius: Math.hypot(274, 174) / 2
                            focalX: centerX
                            focalY: centerY
                            GradientStop { position: 0.0; color: "#70496953" }
                            GradientStop { position: 0.7; color: "#351A272C" }
                            GradientStop { position: 1.0; color: "#0010191E" }
                        }
                        PathSvg { path: UiRules.rounded_box_path(274, 174, 12) }
                    }
                }
                SpeciesPicture {
                    x: 8
                    width: 258
                    height: 166
                    species: AppBridge.dino_species_key
                }
                Badge {
                    objectName: "dinoGrowthBadge"
                    x: 274 - 8 - width
                    y: 144
                    tint: "#F2A93B"
                    text: DinoRules.growth_badge_text(AppBridge.dino_growth)
                }
            }
            Column {
                objectName: "dinoNameBlock"
                Layout.preferredWidth: 274
                spacing: 4
                Text {
                    objectName: "dinoSpeciesCaption"
                    width: 274
                    text: "สายพันธุ์ของคุณ"
                    color: "#BCB1CF"
                    font.pixelSize: 11
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    objectName: "dinoSpeciesTitle"
                    width: 274
                    text: AppBridge.dino_species_name
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: "#F5F1FB"
                    font.pixelSize: 23
                    font.weight: 700
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                MutedText {
                    objectName: "dinoName"
                    width: 274
                    text: AppBridge.dino_name
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            MeterRow {
                objectName: "dinoHealthMeter"
                Layout.preferredWidth: 274
                label: "❤️ สุขภาพ"
                bar_color: "#FF5D6C"
                value: AppBridge.dino_health
                alert: DinoRules.stat_warns(value)
            }
            MeterRow {
                objectName: "dinoStaminaMeter"
                Layout.preferredWidth: 274
                label: "⚡ พลังกาย"
                bar_color: "#FFD23F"
                value: AppBridge.dino_stamina
                alert: DinoRules.stat_warns(value)
            }
            MeterRow {
                objectName: "dinoHungerMeter"
                Layout.preferredWidth: 274
                label: "🍖 อาหาร"
                bar_color: "#F29A4A"
                value: AppBridge.dino_hunger
                alert: DinoRules.stat_warns(value)
            }
            MeterRow {
                objectName: "dinoThirstMeter"
                Layout.preferredWidth: 274
                label: "💧 น้ำ"
                bar_color: "#4FB3FF"
                value: AppBridge.dino_thirst
                alert: DinoRules.stat_warns(value)
            }
            Loader {
                objectName: "brokenBoneSlot"
                active: DinoRules.bone_shown(AppBridge.dino_bone_break)
                visible: active
                Layout.preferredWidth: 274
                Layout.preferredHeight: 24
                sourceComponent: BrokenBoneBadge {}
            }
            MeterRow {
                objectName: "dinoGrowthMeter"
                Layout.preferredWidth: 274
                label: "📈 การโต"
                bar_color: "#A6E35B"
                value: AppBridge.dino_growth
            }
            Item {
                Layout.preferredWidth: 274
                Layout.preferredHeight: 4
            }
            StatTile {
                objectName: "primeRightTile"
                Layout.preferredWidth: 274
                label: "👑 สิทธิ์ Prime"
                value: AppBridge.prime_remaining_text
                ok: AppBridge.prime_remaining_flag
            }
            StatTile {
                objectName: "elderTile"
                Layout.preferredWidth: 274
                label: "🧬 Elder"
                value: AppBridge.elder_text
            }
            StatTile {
                objectName: "goalTile"
                Layout.preferredWidth: 274
                label: "⏳ " + AppBridge.prime_goal_text
                value: AppBridge.prime_progress_text
            }
            ProgressBar {
                objectName: "goalBar"
                Layout.preferredWidth: 274
                Layout.preferredHeight: 5
                value: AppBridge.prime_progress
                fill_color: "#F2A93B"
            }
            Loader {
                objectName: "hoursNoteSlot"
                active: AppBridge.dino_stage_text !== ""
                visible: active
                Layout.preferredWidth: 274
                sourceComponent: ProgressionHoursNote {}
            }
        }
    }

    CardFrame {
        objectName: "dinoStatusRight"
        x: 324
        width: card.right_width
        height: card.height
        background: "#F010191E"

        ColumnLayout {
            id: right_column
            objectName: "dinoStatusRightColumn"
            x: 18
            y: 18
            width: card.right_content
            height: implicitHeight
            spacing: 10

            Item {
                objectName: "primeHeaderRow"
                Layout.preferredWidth: card.right_content
                Layout.preferredHeight: Math.max(24, prime_title.implicitHeight)
                SectionTitle {
                    id: prime_title
                    objectName: "primeTitle"
                    width: Math.max(0, parent.width - prime_badge.width)
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: "เงื่อนไข Prime"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Badge {
                    id: prime_badge
                    objectName: "primeBadge"
                    x: parent.width - width
                    text: AppBridge.prime_passed_text
                    success: AppBridge.prime_passed_flag
                }
            }
            Loader {
                objectName: "primeEmptySlot"
                active: AppBridge.prime_step_rows.count === 0
                visible: active
                Layout.preferredWidth: card.right_content
                sourceComponent: PrimeEmptyNote {}
            }
            MutedText {
                objectName: "primeHint"
                Layout.preferredWidth: card.right_content
                font.pixelSize: 12
                text: "ติดตามเงื่อนไขจากเกม · สถานะจะแสดงแยกในแต่ละข้อ"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Loader {
                objectName: "primeGridSlot"
                active: card.wide
                visible: active
                Layout.preferredWidth: card.right_content
                sourceComponent: PrimeStatusGrid {
                    content_width: card.right_content
                }
            }
            Loader {
                objectName: "primeListSlot"
                active: !card.wide
                visible: active
                Layout.preferredWidth: card.right_content
                sourceComponent: PrimeStatusList {
                    content_width: card.right_content
                }
            }
            Loader {
                objectName: "primeDeadlineSlot"
                active: AppBridge.prime_summary_text !== ""
                visible: active
                Layout.preferredWidth: card.right_content
                sourceComponent: PrimeDeadlineWarning {}
            }
            SectionTitle {
                objectName: "mutationsTitle"
                Layout.preferredWidth: card.right_content
                text: "มิวเทชัน"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Loader {
                objectName: "mutationsEmptySlot"
                active: AppBridge.dino_mutation_rows.count === 0
                visible: active
                Layout.preferredWidth: card.right_content
                sourceComponent: MutationsEmptyNote {}
            }
            Repeater {
                model: AppBridge.dino_mutation_rows
                delegate: MutationRow {
                    required property var model
                    name: model.text
                    Layout.preferredWidth: card.right_content
                }
            }
        }
    }
}
