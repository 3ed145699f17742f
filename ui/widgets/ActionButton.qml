import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The push button of every page: one kind word picks colours, border, glow
// and label weight. Regular buttons are 36 px high, small ones 28 px; inside
// a layout the minimum width is the label plus the insets on both sides.
Item {
    id: button
    property string text
    property string kind: ""
    property bool small: false
    property real font_size: small ? 12 : 13.5
    property real label_inset: small ? 10 : 15
    signal clicked()

    // Kind words are compared exactly; "" is the plain bordered look, any
    // other unknown word its borderless gradient form.
    readonly property bool flat: kind === "" || kind === "ghost"
    readonly property color base: kind === "primary" ? "#9B4DFF"
                                : kind === "gold" ? "#F2A93B"
                                : kind === "danger" ? "#9B1F2A"
                                : kind === "ghost" ? "#00000000" : "#CC2A1D42"
    readonly property bool hovered: touch.containsMouse && enabled
    readonly property bool pressed: touch.pressed
    readonly property color target: pressed ? Colors.darker(base, 0.2)
                                  : hovered ? (kind === "ghost" ? "#10FFFFFF" : Colors.brighter(base, 0.12))
                                  : base
    // The face's colour, following the target over 120 ms.
    property color shown: target
    Behavior on shown { ColorAnimation { duration: 120; easing.type: Easing.Linear } }
    readonly property real glow_blur: kind === "primary" ? (hovered ? 16 : 8)
                                    : kind === "gold" ? (hovered ? 10 : 0) : 0
    readonly property real label_width: label.implicitWidth

    implicitWidth: label.implicitWidth + 2 * label_inset
    implicitHeight: small ? 28 : 36
    opacity: enabled ? 1 : 0.45
    Layout.minimumWidth: label.implicitWidth + 2 * label_inset
    Layout.preferredWidth: label.implicitWidth
    Layout.fillWidth: !small
    Layout.minimumHeight: height
    Layout.maximumHeight: height

    // Dimmed, the button is drawn at 0.45 as one: the face and its label are
    // one picture while the button is disabled (nothing on it changes then),
    // so the face does not show through the label. Most buttons never glow:
    // the glow is made while it shows. It is clear under the face, so the
    // face lets through only the page, as the button dimmed as one would.
    Loader {
        objectName: "glowSlot"
        anchors.fill: face
        active: button.glow_blur > 0
        sourceComponent: BoxShadow {
            objectName: "glow"
            blur: button.glow_blur
            radius: 10
            hollow: true
            color: Colors.with_alpha(button.base, 0.45)
        }
    }
    Rectangle {
        id: face
        objectName: "face"
        anchors.fill: parent
        radius: 10
        color: button.shown
        gradient: button.flat ? null : fill
        border.width: button.flat ? 1 : 0
        border.color: "#40B48CFF"
        layer.enabled: !button.enabled
        // The default action is the one action offered; it clicks.
        readonly property string accessible_actions: "press"
        Accessible.role: Accessible.Button
        Accessible.name: button.text
        Accessible.onPressAction: if (button.enabled) button.clicked()

        Gradient {
            id: fill
            GradientStop { position: 0.0; color: Colors.brighter(button.shown, 0.1) }
            GradientStop { position: 0.55; color: button.shown }
            GradientStop { position: 1.0; color: Colors.darker(button.shown, 0.08) }
        }
        EmojiText {
            id: label
            objectName: "label"
            x: (button.width - width) / 2
            y: (button.height - height) / 2
            text: button.text
            font.pointSize: UiRules.pt(button.font_size)
            font.weight: button.flat ? 500 : 600
            color: button.kind === "gold" ? "#1A1206" : "#F5F1FB"
        }
        MouseArea {
            id: touch
            objectName: "touch"
            anchors.fill: parent
            enabled: button.enabled
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: button.clicked()
        }
    }
}
