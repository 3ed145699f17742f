import QtQuick
import QtQuick.Shapes
import Morkalin.Items
import Morkalin.Bridge
import Morkalin.Ui

// The signed-out screen: logo, wordmark, what the sign-in is doing, the Steam
// button and the version line, centred as one block.
Item {
    id: screen

    readonly property real farCorner: Math.sqrt(width * width + height * height) / 2

    VectorShape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: screen.width / 2; centerY: screen.height / 2
                focalX: centerX; focalY: centerY
                centerRadius: screen.farCorner
                GradientStop { position: 0.0; color: "#C02A1048" }
                GradientStop { position: 0.7; color: "#600D0915" }
                GradientStop { position: 1.0; color: "#600D0915" }
            }
            startX: 0; startY: 0
            PathLine { x: screen.width; y: 0 }
            PathLine { x: screen.width; y: screen.height }
            PathLine { x: 0; y: screen.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Column {
        id: column
        objectName: "loginColumn"
        width: screen.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Image {
            objectName: "logo"
            width: parent.width
            height: 150
            source: "image://asset/pictures/logo.png"
            sourceSize.width: 300
            sourceSize.height: 300
            fillMode: Image.PreserveAspectFit
            Accessible.role: Accessible.Graphic
        }
        LoginText {
            objectName: "wordmark"
            text: "MORKALIN"
            font.pixelSize: 44
            font.weight: 800
            font.italic: true
            color: "#FFFFFF"
        }
        LoginText {
            objectName: "heading"
            text: "เข้าสู่ระบบ"
            font.pixelSize: 22
            font.weight: 700
            color: "#F5F1FB"
        }
        // While it waits for a page that no browser opened, it says so and
        // why, and gives the page's address to open by hand (selectable, to
        // copy into a browser).
        LoginText {
            objectName: "stateLine"
            text: !AppBridge.steam_login_pending ? "ใช้บัญชี Steam เดียวกับที่เล่นเกม"
                  : AppBridge.steam_login_failure !== ""
                    ? "เปิดหน้า Steam ไม่ได้: " + AppBridge.steam_login_failure + " · เปิดที่อยู่ด้านล่างในเบราว์เซอร์เอง แล้วล็อกอินให้เสร็จ"
                    : "เปิดหน้า Steam ในเบราว์เซอร์แล้ว · ล็อกอินเสร็จแล้วกลับมาที่แอปได้เลย"
            font.pixelSize: 14
            color: "#BCB1CF"
        }
        TextEdit {
            objectName: "addressLine"
            visible: AppBridge.steam_login_pending && AppBridge.steam_login_address !== ""
            width: parent.width
            horizontalAlignment: TextEdit.AlignHCenter
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.WrapAnywhere
            readOnly: true
            selectByMouse: true
            text: AppBridge.steam_login_address
            font.pixelSize: 13
            color: "#F5F1FB"
            selectionColor: "#9B4DFF"
            Accessible.role: Accessible.EditableText
            Accessible.name: text
        }
        Item {
            width: parent.width
            height: 36
            SteamButton {
                objectName: "steamButton"
                x: Math.max(parent.width - 260, 0) / 2
            }
        }
        LoginText {
            objectName: "versionLine"
            text: AppBridge.app_version
            font.pixelSize: 11
            color: "#8E83A3"
        }
    }
}
