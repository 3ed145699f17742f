import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The daily login reward: a title row, the strip of this cycle's days and
// the claim button. The cells share the strip's spare width equally.
CardFrame {
    id: tab
    readonly property real inner_width: Math.max(0, width - 36)
    readonly property real header_height: Math.max(title.implicitHeight, subtitle.implicitHeight)
    readonly property real strip_y: 18 + header_height + 10
    readonly property int day_count: AppBridge.daily_reward_days.count

    // Widths of the cells: each its natural width plus an equal share.
    property var day_widths: []
    function relayout() {
        const minimum = [];
        for (let i = 0; i < days.count; ++i) {
            const cell = days.itemAt(i);
            minimum.push(cell ? cell.natural_width : 0);
        }
        day_widths = UiRules.share_widths(minimum, minimum, inner_width, 6);
    }
    onInner_widthChanged: relayout()

    Item {
        objectName: "dailyHeader"
        x: 18
        y: 18
        width: tab.inner_width
        height: tab.header_height
        SectionTitle {
            id: title
            objectName: "dailyTitle"
            width: Math.max(0, tab.inner_width - subtitle.width)
            height: tab.header_height
            text: "🎁 ล็อกอินรายวัน"
        }
        MutedText {
            id: subtitle
            objectName: "dailySubtitle"
            readonly property real natural: subtitle_metrics.advanceWidth
            x: tab.inner_width - width
            width: Math.max(220, Math.min(natural, tab.inner_width - title.implicitWidth))
            height: tab.header_height
            verticalAlignment: Text.AlignVCenter
            text: "รับได้วันละครั้ง · ต่อเนื่องได้มากขึ้น"
            TextMetrics {
                id: subtitle_metrics
                font: subtitle.font
                text: subtitle.text
            }
        }
    }
    Item {
        objectName: "dayStrip"
        x: 18
        y: tab.strip_y
        width: tab.inner_width
        height: tab.day_count > 0 ? 56 : 0
        Repeater {
            id: days
            model: AppBridge.daily_reward_days
            onItemAdded: tab.relayout()
            onItemRemoved: tab.relayout()
            DailyRewardDay {
                objectName: "day" + index
                x: {
                    let at = 0;
                    for (let i = 0; i < index; ++i)
                        at += (tab.day_widths[i] || 0) + 6;
                    return at;
                }
                width: tab.day_widths[index] || natural_width
                label: model.day
                coins: model.coins
                claimed: model.claimed
                today: model.today
                onNatural_widthChanged: tab.relayout()
            }
        }
    }
    ActionButton {
        objectName: "claimButton"
        x: 18
        y: tab.strip_y + (tab.day_count > 0 ? 56 : 0) + 10
        width: Math.max(tab.inner_width, label_width + 30)
        kind: "gold"
        text: AppBridge.daily_claim_label
        enabled: !AppBridge.daily_claimed && !AppBridge.shop_reloading
        onClicked: AppBridge.daily_claim()
    }
}
