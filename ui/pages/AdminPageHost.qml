import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The staff centre: title, tab strip, and below them the players column (on
// the players tab only) beside a scroll view with the tab's body and the
// status box. The colour and announcement tabs stand above the status box,
// every other tab below it.
Item {
    id: admin
    objectName: "AdminPageHost"

    readonly property real inner_width: Math.max(0, width - 40)
    readonly property bool players_tab: AppBridge.admin_tab === AdminTab.Players

    Text {
        id: title
        objectName: "adminTitle"
        x: 20
        y: 20
        width: admin.inner_width
        text: "ศูนย์จัดการแอดมิน"
        elide: Text.ElideRight
        maximumLineCount: 1
        color: "#F5F1FB"
        font.pixelSize: 24
        font.weight: 800
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    TabStrip {
        id: strip
        objectName: "adminTabs"
        x: 20
        y: title.y + title.height + 14
        width: admin.inner_width
        tabs: ["ผู้เล่น / Prime", "ประกาศ", "เติมเงิน", "เครื่องมือเซิร์ฟ", "ทีมแอดมิน", "สีของฉัน"]
        current_index: AppBridge.admin_tab
        onTab_clicked: (index) => AppBridge.admin_tab = index
    }
    Item {
        id: content_row
        objectName: "adminContentRow"
        x: 20
        y: strip.y + strip.height + 14
        width: admin.inner_width
        height: Math.max(0, admin.height - 20 - y)

        Loader {
            id: players
            objectName: "adminPlayersSlot"
            active: admin.players_tab
            width: 240
            height: content_row.height
            sourceComponent: AdminOnlinePlayersTab {}
        }
        PageScrollView {
            id: scroller
            objectName: "adminScroll"
            x: players.active ? 240 + 14 : 0
            width: Math.max(50, content_row.width - x)
            height: Math.max(50, content_row.height)
            contentHeight: column.height
            // A panel that needs more room than the view has (a long player
            // name) widens the column, and the view scrolls sideways. The
            // layout gives its cards whole pixels, so the column is as wide.
            contentWidth: column.width

            // Each slot's tab is made as wide as the column: the layout gives
            // a cell its width only when it next lays out, after the tab is
            // made, and every line of the tab would be laid out first at the
            // tab's own narrower width, once more, and with its colour emoji
            // in one text where it does not fit (their bitmaps decoded).
            ColumnLayout {
                id: column
                objectName: "adminColumn"
                width: Math.max(scroller.availableWidth, Math.ceil(actions.implicitWidth))
                height: implicitHeight
                spacing: 12

                Loader {
                    objectName: "adminColourSlot"
                    active: AppBridge.admin_tab === AdminTab.MyColour
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: AdminMyColourTab { width: column.width }
                }
                Loader {
                    objectName: "adminAnnounceSlot"
                    active: AppBridge.admin_tab === AdminTab.Announcements
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: AdminVoiceAnnouncementTab { width: column.width }
                }
                Rectangle {
                    id: hint_box
                    objectName: "adminHintBox"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(42, hint.height + 20)
                    radius: 9
                    border.width: 1
                    color: AppBridge.adm_bad ? "#249B4DFF" : "#CC241938"
                    border.color: AppBridge.adm_bad ? "#809B4DFF" : "#22B48CFF"
                    Text {
                        id: hint
                        objectName: "adminHint"
                        x: 12
                        y: (hint_box.height - height) / 2
                        width: Math.max(0, column.width - 24)
                        text: AppBridge.game_required_hint
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: AppBridge.adm_bad ? "#FF5A64" : "#F5F1FB"
                        font.pointSize: UiRules.pt(12.5)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Loader {
                    objectName: "adminPlaceholderSlot"
                    active: admin.players_tab && !AppBridge.admin_player_selected
                    visible: active
                    Layout.fillWidth: true
                    Layout.minimumHeight: 60
                    Layout.maximumHeight: 60
                    sourceComponent: AdminPlayerPlaceholder { width: column.width }
                }
                Loader {
                    id: actions
                    objectName: "adminActionsSlot"
                    active: admin.players_tab && AppBridge.admin_player_selected
                    visible: active
                    Layout.fillWidth: true
                    // As wide as the column will be: the panel widens it.
                    sourceComponent: AdminPlayerActions { width: Math.max(scroller.availableWidth, Math.ceil(implicitWidth)) }
                }
                Loader {
                    objectName: "adminTeamSlot"
                    active: AppBridge.admin_tab === AdminTab.Team
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: AdminTeamTab { width: column.width }
                }
                Loader {
                    objectName: "adminTopupSlot"
                    active: AppBridge.admin_tab === AdminTab.TopUps
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: TopupReviewTab { width: column.width }
                }
                Loader {
                    objectName: "adminServerToolsSlot"
                    active: AppBridge.admin_tab === AdminTab.ServerTools
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: ServerToolsTab { width: column.width }
                }
            }
        }
    }
}
