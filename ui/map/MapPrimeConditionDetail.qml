import QtQuick
import Morkalin.Bridge

// The explaining line under a Prime condition's title.
Text {
    objectName: "MapPrimeConditionDetail"
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: "#BCB1CF"
    font.pointSize: UiRules.pt(10.5)
}
