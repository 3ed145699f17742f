import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The modal yes/no question of the main window. It shows what the program
// put into the dlg_* members and answers through dialog_accept; closing is
// the handler's work. Escape cancels, Return accepts unless the action is
// destructive, and a click on the dimmed area cancels.
Rectangle {
    id: dialog
    anchors.fill: parent
    color: "#A0000000"

    // Minimum widths of the two buttons; the room left in the 356 px row is
    // shared equally.
    readonly property var button_widths: UiRules.share_widths(
        [cancel.label_width + 30, accept.label_width + 30], [cancel.label_width, accept.label_width], 356, 10)

    // Keys reach here from the key scope and from the accept button alike. A
    // destructive action is never taken by Return alone: only a Return while
    // its accept button holds the focus (reached with Tab) confirms it.
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape) {
            event.accepted = true;
            AppBridge.dialog_accept(false);
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true;
            if (!AppBridge.dlg_danger || accept.activeFocus)
                AppBridge.dialog_accept(true);
        } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            event.accepted = true;
            if (accept.activeFocus)
                keys.forceActiveFocus();
            else
                accept.forceActiveFocus();
        }
    }

    MouseArea {
        objectName: "dimmedArea"
        anchors.fill: parent
        onPressed: keys.forceActiveFocus()
        onClicked: AppBridge.dialog_accept(false)
    }
    FocusScope {
        id: keys
        objectName: "keyScope"
        anchors.fill: parent
        focus: true
        Component.onCompleted: forceActiveFocus()
    }

    BoxShadow {
        anchors.fill: card
        blur: 30
        radius: 14
        color: "#C0000000"
    }
    Rectangle {
        id: card
        objectName: "dialogCard"
        x: (dialog.width - width) / 2
        y: (dialog.height - height) / 2
        width: 400
        height: content.implicitHeight + 44
        radius: 14
        color: "#CC1A1228"
        border.width: 1
        border.color: "#3DB48CFF"

        MouseArea {
            objectName: "cardBlocker"
            anchors.fill: parent
        }
        Column {
            id: content
            x: 22
            y: 22
            width: 356
            spacing: 10
            Loader {
                objectName: "dialogIcon"
                active: AppBridge.dlg_icon !== ""
                visible: active
                width: 356
                sourceComponent: Text {
                    width: 356
                    text: AppBridge.dlg_icon
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    color: "#F5F1FB"
                    font.pixelSize: 34
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Text {
                objectName: "dialogTitle"
                width: 356
                text: AppBridge.dlg_title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: "#F5F1FB"
                font.pixelSize: 18
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "dialogBody"
                width: 356
                text: AppBridge.dlg_text
                textFormat: Text.PlainText
                // A text from the service may be a long unbroken word and
                // kilobytes long: it breaks inside words and ends in "…"
                // after twelve lines, so the dialog keeps to its card.
                wrapMode: Text.Wrap
                maximumLineCount: 12
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                color: "#BCB1CF"
                font.pixelSize: 13
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                objectName: "buttonRow"
                width: 356
                height: 42
                ActionButton {
                    id: cancel
                    objectName: "dialogCancel"
                    y: 6
                    width: dialog.button_widths[0]
                    text: "ยกเลิก"
                    onClicked: AppBridge.dialog_accept(false)
                }
                // Where the keyboard focus is once Tab has moved it.
                Rectangle {
                    objectName: "acceptFocusRing"
                    visible: accept.activeFocus
                    x: accept.x - 3
                    y: accept.y - 3
                    width: accept.width + 6
                    height: accept.height + 6
                    radius: 13
                    color: "transparent"
                    border.width: 1.5
                    border.color: "#C18CFF"
                }
                ActionButton {
                    id: accept
                    objectName: "dialogAccept"
                    x: cancel.width + 10
                    y: 6
                    width: dialog.button_widths[1]
                    text: AppBridge.dlg_ok
                    kind: AppBridge.dlg_danger ? "danger" : "primary"
                    activeFocusOnTab: true
                    onClicked: AppBridge.dialog_accept(true)
                }
            }
        }
    }
}
