import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// One entry of the navigation column: icon, label, an optional extra cell
// and a count badge in a rounded tile that glows while its page is shown.
// The tile reports a click through `clicked`; it never changes the page itself.
Item {
    id: button
    property string label
    property string icon
    property string page_id
    property bool active: AppBridge.page === page_id
    property int count: 0
    // Extra content after the label (the unread dot); null for none.
    property Component extra: null
    signal clicked()

    readonly property bool selected: AppBridge.page === page_id
    readonly property bool hovered: touch.containsMouse && !active

    implicitWidth: 208
    implicitHeight: 48

    BoxShadow {
        objectName: "nav_glow"
        anchors.fill: tile
        radius: 12
        blur: button.active ? 16 : 0
        color: "#889B4DFF"
    }

    Rectangle {
        id: tile
        objectName: "nav_tile"
        anchors.fill: parent
        radius: 12
        border.color: "#88D2B0FF"
        border.width: button.active ? 1 : 0
        color: button.hovered ? "#0DFFFFFF" : "transparent"
        gradient: button.active ? activeFill : null

        Gradient {
            id: activeFill
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppBridge.premium_shell ? "#B07A2E" : "#9B4DFF" }
            GradientStop { position: 1; color: AppBridge.premium_shell ? "#8A4FD6" : "#6A22D6" }
        }

        // Its one action, the default, is the click (no focus action
        // before it, which a screen reader would take for the default).
        readonly property string accessible_actions: "press"
        Accessible.role: Accessible.PageTab
        Accessible.name: button.label
        Accessible.selectable: true
        Accessible.selected: button.selected
        Accessible.onPressAction: button.clicked()

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 18
            spacing: 14

            // The layout rounds positions; the icon keeps its half-pixel centring.
            Item {
                Layout.preferredWidth: 21
                Layout.minimumWidth: 21
                Layout.maximumWidth: 21
                Layout.fillHeight: true

                NamedIcon {
                    objectName: "nav_icon"
                    y: (parent.height - height) / 2
                    width: 21
                    height: 21
                    icon: button.icon
                }
            }
            Text {
                objectName: "nav_label"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: button.label
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: button.active ? Font.Bold : Font.Medium
                color: button.active ? "#FFFFFF" : "#E6DEF2"
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.NoWrap
                clip: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Loader {
                objectName: "nav_extra"
                active: button.extra !== null
                visible: active
                sourceComponent: button.extra
                Layout.fillHeight: true
                Layout.preferredWidth: item ? (item as Item).implicitWidth : 0
                Layout.minimumWidth: Layout.preferredWidth
                Layout.maximumWidth: Layout.preferredWidth
            }
            Loader {
                objectName: "nav_badge"
                active: button.count > 0
                visible: active
                sourceComponent: NavCountBadge {
                    count: button.count
                }
                Layout.fillHeight: true
                Layout.preferredWidth: item ? (item as Item).implicitWidth : 0
                Layout.minimumWidth: Layout.preferredWidth
                Layout.maximumWidth: Layout.preferredWidth
            }
        }
    }

    MouseArea {
        id: touch
        objectName: "nav_touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
