import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Morkalin.Bridge
import Morkalin.Ui

// The navigation column at the left of the main window: brand block, the
// page tiles, the account block with the connection state and the version
// line. It holds no state; its creator gives it the window's full height.
Rectangle {
    id: column
    objectName: "SideNavShell"
    width: 240
    implicitWidth: 240

    // The window's height decides whether the claw marks are drawn.
    readonly property real windowHeight: Window.window ? Window.height : height

    // The fixed entries, top to bottom. `also_active` lists the pages on
    // which an entry keeps its highlight without being the selected one.
    readonly property var entries: [
        { page_id: "home", icon: "home", label: "หน้าหลัก", also_active: [] },
        { page_id: "dino", icon: "game", label: "เซิร์ฟเวอร์", also_active: [] },
        { page_id: "map", icon: "map", label: "แผนที่", also_active: [] },
        { page_id: "notify", icon: "megaphone", label: "ประกาศ", also_active: [] },
        { page_id: "shop", icon: "cart", label: "ร้านค้า", also_active: [] },
        { page_id: "bag", icon: "bag", label: "กระเป๋า", also_active: [] },
        { page_id: "events", icon: "trophy", label: "กิจกรรม", also_active: [] },
        { page_id: "community", icon: "people", label: "ชุมชน", also_active: [] },
        { page_id: "settings", icon: "gear", label: "ตั้งค่า", also_active: ["voice", "skin", "help"] }
    ]
    readonly property bool unreadShown: AppBridge.notification_rows.count > 0 && AppBridge.page !== "notify"

    gradient: Gradient {
        GradientStop { position: 0; color: "#F5130C20" }
        GradientStop { position: 1; color: "#F50E0918" }
    }

    Rectangle {
        objectName: "nav_edge"
        x: 239
        width: 1
        height: column.height
        gradient: Gradient {
            GradientStop { position: 0; color: "#00B48CFF" }
            GradientStop { position: 0.4; color: "#40B48CFF" }
            GradientStop { position: 1; color: "#00B48CFF" }
        }
    }

    Loader {
        objectName: "nav_claw_marks"
        active: column.windowHeight > 900
        x: 10
        y: column.windowHeight - 250
        width: 200
        height: 120
        sourceComponent: NavClawMarks {}
    }

    Component {
        id: unreadDot
        NavUnreadDot {
            objectName: "nav_unread_dot"
        }
    }

    ColumnLayout {
        objectName: "nav_stack"
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 16
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 3

        ColumnLayout {
            objectName: "nav_brand"
            Layout.fillWidth: true
            spacing: 0

            Image {
                objectName: "nav_logo"
                Layout.fillWidth: true
                Layout.preferredHeight: 74
                Layout.minimumHeight: 74
                Layout.maximumHeight: 74
                source: "image://asset/pictures/logo.png"
                sourceSize: Qt.size(148, 148)
                fillMode: Image.PreserveAspectFit
                smooth: true
                Accessible.role: Accessible.Graphic
            }
            Text {
                objectName: "nav_brand_word"
                Layout.fillWidth: true
                text: "MORKALIN"
                textFormat: Text.PlainText
                font.pixelSize: 27
                font.weight: Font.ExtraBold
                font.italic: true
                color: "#FFFFFF"
                horizontalAlignment: Text.AlignHCenter
                clip: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            RowLayout {
                objectName: "nav_tagline_row"
                Layout.alignment: Qt.AlignHCenter
                spacing: 8

                Rectangle {
                    Layout.preferredWidth: 26
                    Layout.preferredHeight: 1.5
                    Layout.alignment: Qt.AlignVCenter
                    color: "#9B4DFF"
                }
                Text {
                    objectName: "nav_tagline"
                    text: "V O I C E"
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.ExtraBold
                    font.italic: true
                    color: AppBridge.premium_shell ? "#E8C4FF" : "#C18CFF"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Rectangle {
                    Layout.preferredWidth: 26
                    Layout.preferredHeight: 1.5
                    Layout.alignment: Qt.AlignVCenter
                    color: "#9B4DFF"
                }
            }
            // The brand block's bottom padding.
            Item {
                Layout.preferredHeight: 8
            }
        }

        Repeater {
            model: column.entries
            NavButton {
                required property var modelData
                objectName: "nav_" + page_id
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                page_id: modelData.page_id
                icon: modelData.icon
                label: modelData.label
                active: AppBridge.page === page_id || modelData.also_active.indexOf(AppBridge.page) >= 0
                count: page_id === "bag" ? AppBridge.bag_corpse_count : 0
                extra: page_id === "notify" && column.unreadShown ? unreadDot : null
                onClicked: AppBridge.navigate(page_id)
            }
        }

        Loader {
            objectName: "nav_admin_slot"
            active: AppBridge.is_admin
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            sourceComponent: NavButton {
                objectName: "nav_admin"
                page_id: "admin"
                icon: "shield"
                label: "แอดมิน"
                onClicked: AppBridge.navigate(page_id)
            }
        }

        Item {
            objectName: "nav_spacer"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        Item {
            objectName: "nav_account"
            Layout.fillWidth: true
            Layout.preferredHeight: 50

            Rectangle {
                objectName: "nav_avatar"
                width: 48
                height: 48
                radius: 24
                color: "#2A1D42"
                border.width: 2
                border.color: "#66B48CFF"

                Image {
                    x: 4
                    y: 4
                    width: 40
                    height: 40
                    source: "image://asset/pictures/logo.png"
                    sourceSize: Qt.size(80, 80)
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    Accessible.role: Accessible.Graphic
                }
                Rectangle {
                    objectName: "nav_status_dot"
                    x: 34
                    y: 34
                    width: 13
                    height: 13
                    radius: 6.5
                    color: AppBridge.server_online ? "#3DDC84" : "#E5484D"
                    border.width: 2
                    border.color: "#130C20"
                }
            }

            Rectangle {
                objectName: "nav_status_pill"
                x: 58
                y: 3
                width: parent.width - 58
                height: 44
                radius: 12
                color: "#0AFFFFFF"
                border.width: 1
                border.color: "#33B48CFF"

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 10
                    spacing: 6

                    Text {
                        objectName: "nav_status_text"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumWidth: 0
                        text: AppBridge.server_online ? "เชื่อมต่อออนไลน์" : "ออฟไลน์"
                        textFormat: Text.PlainText
                        font.pointSize: UiRules.pt(13.5)
                        color: "#FFFFFF"
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        wrapMode: Text.NoWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    IconGlyph {
                        objectName: "nav_chevron"
                        Layout.preferredWidth: 14
                        Layout.minimumWidth: 14
                        Layout.maximumWidth: 14
                        Layout.fillHeight: true
                        glyph: "\uE70D"
                        pixelSize: 11
                        color: "#E6DEF2"
                    }
                }
            }
        }

        Text {
            objectName: "nav_version"
            Layout.fillWidth: true
            text: AppBridge.app_version
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: "#8E83A3"
            horizontalAlignment: Text.AlignHCenter
            clip: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
