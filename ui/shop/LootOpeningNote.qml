import QtQuick

// Under a spinning box: the result comes from the server, pressing again
// does nothing. One line in the accent colour.
Text {
    property color accent
    text: "ผลรางวัลยืนยันจากเซิร์ฟเวอร์ · ไม่ต้องกดซ้ำ"
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.NoWrap
    color: accent
    font.pixelSize: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
