import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The HUD over the game: a rounded dark frame with a header (voice badge,
// online count, Prime progress) that hosts one of the seven HUD looks. Program
// code writes `view`; in move mode a left press asks it to start moving the
// window.
OverlayFrameWindow {
    id: root

    // Everything the window shows, written whole by program code: the frame
    // (look, scale, move mode and the sizes they give), the content, the
    // pictures and the row models.
    property hudView view
    // The frame and the content field by field: every write replaces the
    // whole value, but a binding reading one field is evaluated again only
    // when that field changes (a walk moves the player, not the species).
    readonly property alias hud_frame: frameFields
    readonly property alias content: contentFields
    // The two parts the fields are read from: a field's binding copies its
    // part alone, not the whole value with its pictures and models.
    readonly property hudFrame frame_part: view.frame
    readonly property hudContent content_part: view.content
    QtObject {
        id: frameFields
        readonly property string style: root.frame_part.style
        readonly property real scale: root.frame_part.scale
        readonly property bool move_mode: root.frame_part.move_mode
        readonly property real unit: root.frame_part.unit
        readonly property real window_w: root.frame_part.window_w
        readonly property real window_h: root.frame_part.window_h
        readonly property real content_w: root.frame_part.content_w
        readonly property real content_h: root.frame_part.content_h
    }
    QtObject {
        id: contentFields
        readonly property string online_text: root.content_part.online_text
        readonly property string prime_text: root.content_part.prime_text
        readonly property bool prime_ready: root.content_part.prime_ready
        readonly property bool transmitting: root.content_part.transmitting
        readonly property bool in_game: root.content_part.in_game
        readonly property string species: root.content_part.species
        readonly property real growth: root.content_part.growth
        readonly property string stage_text: root.content_part.stage_text
        readonly property string growth_text: root.content_part.growth_text
        readonly property real world_w: root.content_part.world_w
        readonly property real world_h: root.content_part.world_h
        readonly property real map_image_scale: root.content_part.map_image_scale
        readonly property real player_x: root.content_part.player_x
        readonly property real player_y: root.content_part.player_y
        readonly property real view_span: root.content_part.view_span
        readonly property string area_text: root.content_part.area_text
        readonly property int party_count: root.content_part.party_count
        readonly property string ptt_key_name: root.content_part.ptt_key_name
        readonly property string map_key_name: root.content_part.map_key_name
        readonly property string overlay_key_name: root.content_part.overlay_key_name
        readonly property string app_key_name: root.content_part.app_key_name
    }

    signal start_move()

    readonly property real window_w: hud_frame.window_w
    readonly property real window_h: hud_frame.window_h
    readonly property real content_w: hud_frame.content_w
    readonly property real content_h: hud_frame.content_h
    readonly property bool move_mode: hud_frame.move_mode

    readonly property int frame_border: move_mode ? 2 : 1

    title: "HUD"
    fixed_w: window_w
    fixed_h: window_h

    Rectangle {
        id: frame
        objectName: "hudFrame"
        x: 6
        y: 6
        width: root.window_w - 12
        height: root.window_h - 12
        radius: 14
        gradient: Gradient {
            GradientStop { position: 0; color: "#E6141A18" }
            GradientStop { position: 1; color: "#E60A0D0C" }
        }
        border.width: root.frame_border
        border.color: root.move_mode ? "#F2A93B" : "#24FFFFFF"

        // The header band, cut to the frame's rounded top inside its border.
        Item {
            x: root.frame_border
            y: root.frame_border
            width: frame.width - 2 * root.frame_border
            height: 44 - root.frame_border
            clip: true
            Rectangle {
                width: parent.width
                height: parent.height + 14
                radius: 14 - root.frame_border
                color: "#0AFFFFFF"
            }
        }

        RowLayout {
            objectName: "hudHeader"
            x: 14
            width: frame.width - 28
            height: 44
            spacing: 10

            Rectangle {
                objectName: "voiceBadge"
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                Layout.alignment: Qt.AlignVCenter
                radius: 13
                border.width: 1
                color: root.content.transmitting ? "#5246C96A" : "#14FFFFFF"
                border.color: root.content.transmitting ? "#6FE08C" : "#24FFFFFF"
                Text {
                    anchors.centerIn: parent
                    text: root.content.transmitting ? "🔊" : "🎙️"
                    font.pixelSize: 12
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Text {
                objectName: "onlineText"
                text: root.content.online_text
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 500
                color: "#DFE5E1"
                verticalAlignment: Text.AlignVCenter
                Layout.preferredHeight: 44
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "primeText"
                text: root.content.prime_text
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 600
                color: root.content.prime_ready ? "#A5F5B6" : "#FFCF7A"
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 0
                Layout.preferredHeight: 44
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Rectangle {
            x: 0
            y: 44
            width: frame.width
            height: 1
            color: "#1AFFFFFF"
        }
    }

    // One look at a time: each slot exists only while its style is chosen;
    // the looks read this window's properties.
    Item {
        objectName: "styleArea"
        x: 6
        y: 56
        width: root.content_w
        height: root.content_h
        Loader {
            objectName: "style_numbers"
            anchors.fill: parent
            active: root.hud_frame.style === "numbers"
            sourceComponent: Component { HudNumbersStyle { hud: root } }
        }
        Loader {
            objectName: "style_panel"
            anchors.fill: parent
            active: root.hud_frame.style === "panel"
            sourceComponent: Component { HudPanelStyle { hud: root } }
        }
        Loader {
            objectName: "style_compass"
            anchors.fill: parent
            active: root.hud_frame.style === "compass"
            sourceComponent: Component { HudCompassStyle { hud: root } }
        }
        Loader {
            objectName: "style_minimal"
            anchors.fill: parent
            active: root.hud_frame.style === "minimal"
            sourceComponent: Component { HudMinimalStyle { hud: root } }
        }
        Loader {
            objectName: "style_classic"
            anchors.fill: parent
            active: root.hud_frame.style === "classic"
            sourceComponent: Component { HudClassicStyle { hud: root } }
        }
        Loader {
            objectName: "style_strip"
            anchors.fill: parent
            active: root.hud_frame.style === "strip"
            sourceComponent: Component { HudStripStyle { hud: root } }
        }
        Loader {
            objectName: "style_hex"
            anchors.fill: parent
            active: root.hud_frame.style === "hex"
            sourceComponent: Component { HudHexStyle { hud: root } }
        }
    }

    Loader {
        objectName: "moveHandle"
        active: root.move_mode
        sourceComponent: Rectangle {
            width: handleText.implicitWidth + 24
            height: 32
            x: (root.window_w - width) / 2
            y: 12
            radius: 16
            color: "#F2A93B"
            Text {
                id: handleText
                anchors.centerIn: parent
                text: "✋ ลากเพื่อย้าย HUD"
                font.pixelSize: 12
                font.weight: 700
                color: "#1A1206"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    MouseArea {
        objectName: "movePointer"
        anchors.fill: parent
        enabled: root.move_mode
        acceptedButtons: Qt.LeftButton
        cursorShape: root.move_mode ? Qt.SizeAllCursor : Qt.ArrowCursor
        onPressed: root.start_move()
    }
}
