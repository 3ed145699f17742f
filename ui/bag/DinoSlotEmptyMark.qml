import QtQuick

// The large "+" of an empty slot, centred in the picture frame.
Item {
    objectName: "DinoSlotEmptyMark"
    Text {
        objectName: "emptyMark"
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
        text: "+"
        textFormat: Text.PlainText
        font.pixelSize: 36
        color: "#BCB1CF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
