import QtQuick

// The one line the map area shows until the first map picture has arrived,
// centred in the area (and cut by its clip when the area is smaller).
Text {
    property real area_width: 0
    property real area_height: 0
    x: (area_width - width) / 2
    y: (area_height - height) / 2
    text: "กำลังโหลดแผนที่…"
    color: "#BCB1CF"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
