import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The skin page once the editor could not be opened inside the window: why,
// and the two ways on (the editor in the browser, or another attempt).
Item {
    id: panel
    objectName: "SkinEditorCannotOpenPanel"

    Column {
        objectName: "cannotOpenColumn"
        y: (panel.height - height) / 2
        width: panel.width
        spacing: 12

        Text {
            objectName: "cannotOpenIcon"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "🎨"
            textFormat: Text.PlainText
            font.pixelSize: 40
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "cannotOpenTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "เปิด Pelmora ในแอปไม่ได้บนเครื่องนี้"
            textFormat: Text.PlainText
            color: "#F5F1FB"
            font.pixelSize: 20
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        // Lines that do not fit stay whole and overflow both sides alike.
        Text {
            objectName: "cannotOpenBody"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "เครื่องนี้ยังไม่มีตัวแสดงหน้าเว็บ (Qt WebEngine) หรือเปิดไม่ขึ้น\n"
                  + "กดปุ่มด้านล่างเพื่อแต่งสกินในเบราว์เซอร์แทนได้เลย ใช้บัญชี Steam เดียวกัน"
            textFormat: Text.PlainText
            color: "#BCB1CF"
            font.pointSize: UiRules.pt(13.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            objectName: "cannotOpenButtons"
            width: parent.width
            height: 36

            Row {
                x: (parent.width - width) / 2
                spacing: 10
                ActionButton {
                    objectName: "openInBrowserButton"
                    width: implicitWidth
                    kind: "primary"
                    text: "เปิด Pelmora ในเบราว์เซอร์"
                    onClicked: AppBridge.skin_editor_open_browser()
                }
                ActionButton {
                    objectName: "retryButton"
                    width: implicitWidth
                    text: "ลองอีกครั้ง"
                    onClicked: AppBridge.skin_editor_retry()
                }
            }
        }
    }
}
