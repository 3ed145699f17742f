import QtQuick

// The name tag hanging at a pin disc's lower right; at most 180 px wide, the
// name cut with an ellipsis beyond that.
Rectangle {
    id: tag
    property string text
    x: 14
    y: 15
    width: Math.min(measure.implicitWidth + 12, 180)
    height: 21
    radius: 5
    color: "#DD091017"

    Text {
        id: measure
        objectName: "text"
        x: 6
        y: (21 - height) / 2
        width: tag.width - 12
        text: tag.text
        textFormat: Text.PlainText
        color: "#FFFFFF"
        font.pixelSize: 11
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
