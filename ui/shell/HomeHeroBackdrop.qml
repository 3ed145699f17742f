import QtQuick

// The sharp hero picture behind the home page, right of the navigation column
// over the top two thirds of the window, faded into the background.
Item {
    id: backdrop
    property real windowWidth
    property real windowHeight
    readonly property real regionWidth: windowWidth - 240
    readonly property real regionHeight: 0.66 * windowHeight

    x: 240
    width: regionWidth
    height: regionHeight

    Item {
        anchors.fill: parent
        clip: true

        Image {
            objectName: "heroPicture"
            readonly property real h: backdrop.regionHeight * 1.19
            height: h
            width: h * 1672 / 941
            x: backdrop.regionWidth - width
            y: -0.15 * h
            source: "image://asset/pictures/home-hero.jpg"
            // Decoded at the size shown, so a frame copies it unscaled.
            sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
            fillMode: Image.Stretch
            Accessible.role: Accessible.Graphic
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "#E60D0915" }
                GradientStop { position: 0.36; color: "#700D0915" }
                GradientStop { position: 0.66; color: "#000D0915" }
            }
        }
        Rectangle {
            y: 0.55 * backdrop.regionHeight
            width: backdrop.regionWidth
            height: 0.45 * backdrop.regionHeight
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#000D0915" }
                GradientStop { position: 1.0; color: "#FF0D0915" }
            }
        }
    }
}
