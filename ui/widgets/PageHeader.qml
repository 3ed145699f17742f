import QtQuick
import Morkalin.Ui

// Title of a page, with an optional icon box before it and an optional
// subtitle under it.
Item {
    id: header
    property string title
    property string subtitle
    property string icon // a NamedIcon name; empty for none

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        spacing: 12
        Loader {
            active: header.icon !== ""
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: Rectangle {
                width: 44
                height: 44
                radius: 12
                color: "#B48CFF26"
                border.width: 1
                border.color: "#B48CFF40"
                NamedIcon {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    name: header.icon
                }
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: header.title
                textFormat: Text.PlainText
                color: "#F5F1FB"
                font.pixelSize: 25
                font.weight: 800
            }
            Loader {
                active: header.subtitle !== ""
                visible: active
                sourceComponent: MutedText { text: header.subtitle }
            }
        }
    }
}
