import QtQuick
import Morkalin.Bridge

// The strip of the four global keys near the bottom of the screen; the
// push-to-talk cap turns green while the microphone is being sent.
OverlayFrameWindow {
    id: root

    // The keys and the talking state, written whole by program code.
    property keyHintsView view

    readonly property var key_hints_rows: [
        { key: view.ptt_key_name, label: "กดค้างพูด" },
        { key: view.app_key_name, label: "เปิด/ซ่อนแอป" },
        { key: view.overlay_key_name, label: "เปิด/ปิด HUD" },
        { key: view.map_key_name, label: "กดค้างดูแผนที่" }
    ]

    title: "Morkalin key hints"
    fixed_w: 670
    fixed_h: 40

    Rectangle {
        objectName: "keyHintsBar"
        width: hints.implicitWidth + 28
        height: 32
        x: (670 - width) / 2
        y: 4
        radius: 16
        color: "#E00C100F"
        border.width: 1
        border.color: "#24FFFFFF"

        Row {
            id: hints
            x: 14
            height: 32
            spacing: 16
            Repeater {
                model: root.key_hints_rows
                delegate: Row {
                    id: hint
                    required property int index
                    required property var modelData
                    readonly property bool talking: index === 0 && root.view.transmitting
                    objectName: "keyHint" + index
                    height: 32
                    spacing: 6
                    Rectangle {
                        objectName: "keyCap"
                        y: 6
                        width: Math.max(keyText.implicitWidth + 12, 22)
                        height: 20
                        radius: 5
                        border.width: 1
                        color: hint.talking ? "#5246C96A" : "#1CFFFFFF"
                        border.color: hint.talking ? "#6FE08C" : "#38FFFFFF"
                        Text {
                            id: keyText
                            anchors.centerIn: parent
                            text: hint.modelData.key
                            textFormat: Text.PlainText
                            font.pixelSize: 12 // 11.5 px rounded: pixel sizes are whole
                            font.weight: 700
                            color: hint.talking ? "#A5F5B6" : "#FFD98A"
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    Text {
                        height: 32
                        text: hint.modelData.label
                        font.pixelSize: 12 // 11.5 px rounded: pixel sizes are whole
                        color: "#DFE5E1"
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
