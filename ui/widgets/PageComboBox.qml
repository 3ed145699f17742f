import QtQuick
import QtQuick.Controls.Basic

// The drop-down list of the pages: a dark rounded box with a light label and
// a small arrow; entries are plain text. Models of rows name their text
// role, string lists need none.
ComboBox {
    id: picker
    font.pixelSize: 13
    leftPadding: 12
    rightPadding: 30
    Accessible.role: Accessible.ComboBox
    Accessible.name: displayText
    background: Rectangle {
        radius: 10
        color: picker.hovered ? "#CC2F204A" : "#CC2A1D42"
        border.width: 1
        border.color: picker.activeFocus ? "#80B48CFF" : "#40B48CFF"
    }
    contentItem: Text {
        objectName: "comboText"
        text: picker.displayText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: "#F5F1FB"
        font: picker.font
    }
    indicator: Text {
        x: picker.width - width - 12
        y: (picker.height - height) / 2
        text: "▾"
        color: "#BCB1CF"
        font.pixelSize: 13
    }
    delegate: ItemDelegate {
        id: entry
        required property int index
        required property var model
        text: picker.textRole ? model[picker.textRole] : model.modelData
        width: ListView.view ? ListView.view.width : picker.width
        highlighted: picker.highlightedIndex === index
        contentItem: Text {
            objectName: "comboEntry"
            text: entry.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: "#F5F1FB"
            font.pixelSize: 13
        }
        background: Rectangle {
            color: entry.highlighted ? "#3D2A5C" : "transparent"
        }
    }
    popup.background: Rectangle {
        radius: 10
        color: "#F01A1228"
        border.width: 1
        border.color: "#40B48CFF"
    }
}
