import QtQuick
import Morkalin.Ui

// Every widget of the kit in each of its states, on the window's dark
// background. The hover and pressed rows get their state from the test's
// pointer, one button at a time.
Rectangle {
    id: gallery
    width: 1000
    height: 940
    color: "#0D0915"
    readonly property var kinds: ["primary", "gold", "danger", "ghost", "", "other"]

    component Caption: Text {
        color: "#8E84A3"
        font.pixelSize: 11
        width: 70
        height: 36
        verticalAlignment: Text.AlignVCenter
    }
    component KindRow: Row {
        id: kind_row
        property string prefix
        property bool small: false
        property bool usable: true
        spacing: 14
        Repeater {
            model: gallery.kinds
            ActionButton {
                required property string modelData
                required property int index
                objectName: kind_row.prefix + index
                width: 128
                kind: modelData
                small: kind_row.small
                enabled: kind_row.usable
                text: modelData === "" ? "ปกติ" : modelData
            }
        }
    }

    Column {
        x: 24
        y: 20
        spacing: 14
        Row { spacing: 10; Caption { text: "kinds" } KindRow { prefix: "rest" } }
        Row { spacing: 10; Caption { text: "small" } KindRow { prefix: "small"; small: true } }
        Row { spacing: 10; Caption { text: "disabled" } KindRow { prefix: "off"; usable: false } }
        Row { spacing: 10; Caption { text: "hover" } KindRow { prefix: "hover" } }
        Row { spacing: 10; Caption { text: "pressed" } KindRow { prefix: "press" } }
        Row {
            spacing: 10
            Caption { text: "tabs" }
            TabStrip {
                objectName: "galleryTabs"
                width: 520
                tabs: ["HUD", "ปุ่มลัด", "บัญชี", "เวอร์ชัน"]
                current_index: 1
            }
            ToggleRow { width: 170; text: "🗺️ ชั้นน้ำ"; checked: false }
            ToggleRow { width: 170; text: "🔔 แจ้งเตือน"; checked: true }
        }
        Row {
            spacing: 10
            Caption { text: "badges" }
            Badge { text: "ยังไม่ผ่าน" }
            Badge { text: "ผ่านแล้ว"; success: true }
            Badge { text: "Premium"; tint: "#F2A93B" }
            Badge { text: "ออฟไลน์"; tint: "#FF5A64" }
            Column {
                width: 240
                spacing: 6
                StatTile { width: 240; label: "👑 สิทธิ์ Prime"; value: "มีสิทธิ์"; ok: true }
                StatTile { width: 240; label: "🧬 Elder"; value: "–" }
            }
            Column {
                spacing: 10
                ProgressBar { width: 200; height: 8; value: 0.3 }
                ProgressBar { width: 200; height: 5; value: 0.8; fill_color: "#3DDC84" }
                ProgressBar { width: 200; height: 4; value: 1.4; fill_color: "#F2A93B" }
            }
        }
        Row {
            spacing: 10
            Caption { text: "header" }
            PageHeader {
                width: 420
                height: 52
                icon: "🔔"
                title: "แจ้งเตือน"
                subtitle: "เลือกเรื่องที่อยากให้เตือน · ขึ้นมุมจอโดยไม่ดึงหน้าต่างขึ้นมาทับเกม"
            }
            PageHeader { width: 300; height: 52; title: "ร้านค้า" }
        }
        Row {
            spacing: 24
            Caption { text: "card" }
            CardFrame {
                objectName: "galleryCard"
                width: 300
                height: 150
                Text {
                    x: 18
                    y: 16
                    text: "การ์ด"
                    color: "#F5F1FB"
                    font.pixelSize: 16
                    font.weight: 700
                }
                // Placed past the corner: cut at the card's edge.
                Rectangle { x: 250; y: 110; width: 80; height: 60; color: "#F2A93B" }
            }
            CardFrame {
                width: 200
                height: 150
                background: "#EA10191E"
                border_color: "#593DDC84"
            }
            Grid {
                columns: 3
                spacing: 26
                HeadingArrowMarker { width: 24; height: 24; heading: 0 }
                HeadingArrowMarker { width: 24; height: 24; heading: 90 }
                HeadingArrowMarker { width: 24; height: 24; heading: 225 }
                SpeciesSilhouette { width: 65; height: 40; species: "tyrannosaurus" }
                SpeciesSilhouette { width: 65; height: 40; species: "stegosaurus" }
                SpeciesSilhouette { width: 65; height: 40; species: "nobody" }
            }
            Column {
                spacing: 8
                Rectangle {
                    width: 44; height: 30; radius: 6; color: "#1F2A22"
                    KillCauseIcon { x: 12; y: 4; width: 20; height: 22; player_kill: true }
                }
                Rectangle {
                    width: 44; height: 30; radius: 6; color: "#1F2A22"
                    KillCauseIcon { x: 12; y: 4; width: 20; height: 22; player_kill: false }
                }
            }
        }
        Row {
            spacing: 10
            Caption { text: "kill feed" }
            Item {
                width: 800
                height: 160
                KillFeedItem {
                    row_index: 0
                    revealed: true
                    has_killer: true
                    killer_name: "Rexy"
                    killer_species: "Tyrannosaurus"
                    killer_species_key: "tyrannosaurus"
                    victim_name: "Trike"
                    victim_species: "Triceratops"
                    victim_species_key: "triceratops"
                }
                KillFeedItem {
                    row_index: 1
                    revealed: true
                    victim_name: "Lonely"
                    victim_species: "Unknown"
                    victim_species_key: "spinosaurus"
                }
            }
        }
    }
}