import QtQuick

// Where the buy button would be on the player's own tier: the pass in use.
Item {
    property color color
    height: 28

    Text {
        objectName: "activePassText"
        y: (parent.height - height) / 2
        width: parent.width
        text: "✓ แพสที่คุณกำลังใช้งาน"
        color: parent.color
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: 12
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
