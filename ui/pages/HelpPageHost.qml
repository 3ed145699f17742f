import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The in-game help page: the help tools panel over the whole page area, with
// the not-in-game notice while the player's own dinosaur is not known and the
// countdown while a help request has a status.
Item {
    id: host
    objectName: "HelpPageHost"

    Loader {
        objectName: "helpToolsSlot"
        anchors.fill: parent
        sourceComponent: Item {
            objectName: "HelpToolsPanel"

            Column {
                objectName: "helpColumn"
                x: 20
                y: 20
                width: Math.max(0, parent.width - 40)
                spacing: 14

                Loader {
                    objectName: "helpNoticeSlot"
                    active: !AppBridge.dino_known
                    visible: active
                    width: parent.width
                    sourceComponent: Text {
                        objectName: "HelpNotInGameNotice"
                        text: "เข้าเกมด้วยตัวละครของคุณก่อนใช้งานคำสั่ง"
                        textFormat: Text.PlainText
                        color: "#F5F1FB"
                        font.pixelSize: 13
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                ReservedSlot {
                    objectName: "helpCountdownSlot"
                    name: "HelpCountdownArea"
                    active: AppBridge.help_status !== ""
                    visible: active
                    width: parent.width
                }
            }
        }
    }
}
