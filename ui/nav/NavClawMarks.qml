import QtQuick

// The three violet claw slashes behind the lower part of the navigation
// column; decoration only.
Item {
    implicitWidth: 200
    implicitHeight: 120
    opacity: 0.8

    Image {
        anchors.fill: parent
        source: "image://asset/pictures/claw-marks.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
        Accessible.role: Accessible.Graphic
    }
}
