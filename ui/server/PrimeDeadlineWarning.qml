import QtQuick
import Morkalin.Bridge

// The red note that conditions met from now on no longer count: the text
// wraps, with 8 px above and below it.
Rectangle {
    id: box
    objectName: "PrimeDeadlineWarning"
    implicitHeight: warning.implicitHeight + 16
    radius: 8
    color: "#24E5484D"

    Text {
        id: warning
        objectName: "primeDeadlineText"
        x: 10
        y: (box.height - height) / 2
        width: Math.max(0, box.width - 20)
        text: AppBridge.prime_summary_text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: "#FF5A64"
        font.pixelSize: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
