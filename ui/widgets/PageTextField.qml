import QtQuick
import QtQuick.Controls.Basic

// The one-line text field of the pages: a dark rounded box whose border
// lights up while it has the focus.
TextField {
    id: field
    placeholderTextColor: "#8F84A3"
    color: "#F5F1FB"
    selectionColor: "#9B4DFF"
    selectedTextColor: "#FFFFFF"
    font.pixelSize: 13
    leftPadding: 12
    rightPadding: 12
    verticalAlignment: TextInput.AlignVCenter
    background: Rectangle {
        radius: 10
        color: "#CC2A1D42"
        border.width: 1
        border.color: field.activeFocus ? "#80B48CFF" : "#40B48CFF"
    }
}
