import QtQuick
import Morkalin.Bridge

// The announcements of the home page, one line each, 4 px apart; while there
// are none, the single muted note "ยังไม่มีประกาศ".
Column {
    id: list
    spacing: 4

    Repeater {
        model: AppBridge.home_news_rows
        delegate: AnnouncementItem {
            objectName: "AnnouncementItem"
            width: list.width
            title: model.text
            time: model.when
            is_new: model.highlight
            index: model.index
        }
    }
    Loader {
        objectName: "announcementEmptySlot"
        active: AppBridge.home_news_rows.count === 0
        width: list.width
        sourceComponent: Text {
            objectName: "announcementEmptyNote"
            text: "ยังไม่มีประกาศ"
            color: "#BCB1CF"
            font.pixelSize: 13
            elide: Text.ElideNone
        }
    }
}
