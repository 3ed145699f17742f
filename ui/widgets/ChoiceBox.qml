import QtQuick
import QtQuick.Controls.Basic

// The drop-down chooser of the pages: dark box, plain-text entries (names
// from the system or the service are shown as they are), the highlighted
// entry in the accent colour. Entries are the model's `textRole` or, for a
// list of texts, the texts themselves; `choice_name` names each entry.
ComboBox {
    id: box
    property string choice_name: "choice"

    Accessible.role: Accessible.ComboBox

    contentItem: Text {
        leftPadding: 10
        rightPadding: box.indicator.width + 6
        text: box.displayText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: "#F5F1FB"
        font.pixelSize: 13
    }
    background: Rectangle {
        radius: 8
        color: "#CC2A1D42"
        border.width: 1
        border.color: box.visualFocus ? "#9B4DFF" : "#40B48CFF"
    }
    delegate: ItemDelegate {
        id: choice
        objectName: box.choice_name
        width: box.width
        text: box.textRole ? model[box.textRole] : model.modelData
        highlighted: box.highlightedIndex === index
        contentItem: Text {
            text: choice.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: "#F5F1FB"
            font.pixelSize: 13
        }
        background: Rectangle {
            color: choice.highlighted ? "#9B4DFF" : "#2A1D42"
        }
    }
}
