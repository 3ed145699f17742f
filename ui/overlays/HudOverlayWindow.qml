import QtQuick
import QtQuick.Layouts

// The HUD over the game: a rounded dark frame with a header (voice badge,
// online count, Prime progress) that hosts one of the seven HUD looks. Program
// code writes every property below; in move mode a left press asks it to
// start moving the window.
OverlayFrameWindow {
    id: root

    property string style: "numbers"
    property real scale: 0.75
    property bool move_mode: false
    property string online_text
    property string prime_text
    property bool prime_ready: false
    property bool transmitting: false
    property bool in_game: false
    property string species
    property real growth: 0
    property string stage_text
    property string growth_text
    property var stat_rows: null
    property string minimap_image
    property real world_w: 1024
    property real world_h: 1024
    property real map_image_scale: 1.0
    property real player_x: 512
    property real player_y: 512
    property real view_span: 1024
    property var map_shapes: null
    property var map_labels: null
    property var map_groups: null
    property var map_players: null
    property string hex_minimap_image
    property var hex_map_groups: null
    property var hex_map_labels: null
    property string zone_text
    property string area_text
    property int party_count: 0
    property string ptt_key_name: "T"
    property string map_key_name: "M"
    property string overlay_key_name: "F4"
    property string app_key_name: "F3"

    signal start_move()

    // Base sizes of the looks before scaling; program code places the window
    // from the same table.
    readonly property size base_size: {
        switch (style) {
        case "panel": return Qt.size(430, 174);
        case "minimal": return Qt.size(286, 118);
        case "classic": return Qt.size(262, 360);
        case "strip": return Qt.size(664, 100);
        case "compass": return Qt.size(300, 300);
        case "hex": return Qt.size(430, 176);
        default: return Qt.size(440, 186);
        }
    }
    readonly property real unit: Math.fround(scale * 1.4)
    readonly property real window_w: Math.fround(base_size.width * (scale * 1.4) + 12)
    readonly property real window_h: Math.fround(base_size.height * (scale * 1.4) + 62)
    readonly property real content_w: window_w - 12
    readonly property real content_h: window_h - 62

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
                color: root.transmitting ? "#5246C96A" : "#14FFFFFF"
                border.color: root.transmitting ? "#6FE08C" : "#24FFFFFF"
                Text {
                    anchors.centerIn: parent
                    text: root.transmitting ? "🔊" : "🎙️"
                    font.pixelSize: 12
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Text {
                objectName: "onlineText"
                text: root.online_text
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
                text: root.prime_text
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 600
                color: root.prime_ready ? "#A5F5B6" : "#FFCF7A"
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

    // The looks come in later; each slot exists only while its style is chosen.
    Item {
        objectName: "styleArea"
        x: 6
        y: 56
        width: root.content_w
        height: root.content_h
        Loader { objectName: "style_numbers"; anchors.fill: parent; active: root.style === "numbers" }
        Loader { objectName: "style_panel"; anchors.fill: parent; active: root.style === "panel" }
        Loader { objectName: "style_compass"; anchors.fill: parent; active: root.style === "compass" }
        Loader { objectName: "style_minimal"; anchors.fill: parent; active: root.style === "minimal" }
        Loader { objectName: "style_classic"; anchors.fill: parent; active: root.style === "classic" }
        Loader { objectName: "style_strip"; anchors.fill: parent; active: root.style === "strip" }
        Loader { objectName: "style_hex"; anchors.fill: parent; active: root.style === "hex" }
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
