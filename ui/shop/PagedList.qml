import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// A list shown five entries at a time with a pager under them, and a note in
// their place while it is empty. The page is the widget's own; the pager
// steps from the page on show, so a list that shrank under it never leaves a
// button that changes nothing.
Item {
    id: list
    property var rows: null
    property string empty_text
    property int page: 0

    readonly property int count: rows ? rows.count : 0
    readonly property int page_count: UiRules.list_page_count(count)
    readonly property int shown_page: UiRules.list_shown_page(page, count)
    readonly property int shown_rows: Math.max(0, Math.min(5, count - shown_page * 5))
    // Rows are replaced in place: a slot reads its entry again on every change.
    property int revision: 0
    Connections {
        target: list.rows
        ignoreUnknownSignals: true
        function onDataChanged() { list.revision++; }
        function onRowsInserted() { list.revision++; }
        function onRowsRemoved() { list.revision++; }
        function onModelReset() { list.revision++; }
    }

    // Hidden slots keep their 6 px gaps.
    readonly property real slots_y: note.active ? note.height + 6 : 0
    readonly property real pager_y: slots_y + 5 * 6 + shown_rows * 38
    implicitHeight: pager_y + pager.height

    Loader {
        id: note
        objectName: "emptyNoteSlot"
        active: list.count === 0
        width: list.width
        sourceComponent: MutedText {
            objectName: "emptyNote"
            width: list.width
            text: list.empty_text
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Repeater {
        model: 5
        PagedListRow {
            objectName: "slot" + index
            readonly property int entry_index: index + list.shown_page * 5
            y: list.slots_y + index * 6 + Math.min(index, list.shown_rows) * 38
            width: list.width
            entry: {
                list.revision;
                return entry_index < list.count ? list.rows.get(entry_index) : null;
            }
        }
    }
    Item {
        id: pager
        objectName: "pager"
        y: list.pager_y
        width: list.width
        height: Math.max(36, counter.implicitHeight)
        readonly property real group_width: previous.width + 10 + counter.width + 10 + next.width

        ActionButton {
            id: previous
            objectName: "previous"
            x: (pager.width - pager.group_width) / 2
            width: implicitWidth
            text: "← ก่อนหน้า"
            enabled: list.shown_page > 0
            onClicked: list.page = list.shown_page - 1
        }
        MutedText {
            id: counter
            objectName: "counter"
            x: previous.x + previous.width + 10
            width: implicitWidth
            height: pager.height
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            text: UiRules.page_line(list.shown_page, list.page_count)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ActionButton {
            id: next
            objectName: "next"
            x: counter.x + counter.width + 10
            width: implicitWidth
            text: "ถัดไป →"
            enabled: list.shown_page + 1 < list.page_count
            onClicked: list.page = list.shown_page + 1
        }
    }
}
