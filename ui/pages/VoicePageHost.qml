import QtQuick
import Morkalin.Ui

// Page host: created by the app frame while its page is shown and destroyed
// when the page changes. Its whole content is the voice page.
Item {
    objectName: "VoicePageHost"

    VoicePage {
        anchors.fill: parent
    }
}
