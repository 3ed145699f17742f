import QtQuick
import Morkalin.Bridge

// The red warning that conditions done from now on no longer count.
Text {
    objectName: "MapPrimeDeadlineNote"
    width: 268
    text: AppBridge.prime_summary_text
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: "#FF5A64"
    font.pointSize: UiRules.pt(11.5)
}
