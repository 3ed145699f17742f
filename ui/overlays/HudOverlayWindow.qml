import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The HUD over the game: a rounded dark frame with a header (voice badge,
// online count, Prime progress) that hosts one of the seven HUD looks. Program
// code writes the fields below, each only when it changes; in move mode a
// left press asks it to start moving the window.
OverlayFrameWindow {
    id: root

    // The frame (look, scale, move mode and the sizes they give) and the
    // content, field by field, as program code writes them: a refresh
    // changes a few fields, and a binding reading one is evaluated again
    // only when that field changes (a walk moves the player, not the
    // species).
    readonly property alias hud_frame: frameFields
    readonly property alias content: contentFields
    QtObject {
        id: frameFields
        property string style
        property real scale
        property bool move_mode
        property real unit
        property real window_w
        property real window_h
        property real content_w
        property real content_h
    }
    QtObject {
        id: contentFields
        property string online_text
        property string prime_text
        property bool prime_ready
        property bool transmitting
        property bool in_game
        property string species
        property real growth
        property string stage_text
        property string growth_text
        property real world_w
        property real world_h
        property real map_image_scale
        property real player_x
        property real player_y
        property real view_span
        property string area_text
        property int party_count
        property string ptt_key_name
        property string map_key_name
        property string overlay_key_name
        property string app_key_name
    }
    // The pictures (image://overlay/… addresses) and the nearest place.
    property string minimap_image
    property string hex_minimap_image
    property string zone_text
    // The row models, set once: their rows are updated in place.
    property QtObject stat_rows
    property QtObject map_shapes
    property QtObject map_labels
    property QtObject map_groups
    property QtObject map_players
    property QtObject hex_map_groups
    property QtObject hex_map_labels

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
