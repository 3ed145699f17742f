import QtQuick
import QtQuick.Layouts
import Morkalin.Ui

// One kill: killer (when known), cause icon, victim, on a dark framed plate.
// Fades in and slides 20 px leftwards when the row is revealed.
Item {
    id: row
    property int row_index: 0
    property bool has_killer: false
    property bool revealed: false
    property string killer_name
    property string killer_species
    property string killer_species_key
    property string victim_name
    property string victim_species
    property string victim_species_key

    property real appear: revealed ? 1 : 0
    Behavior on appear {
        NumberAnimation {
            duration: 280
            easing.type: Easing.Bezier
            easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
        }
    }

    objectName: "killRow" + row_index
    width: has_killer ? 500 : 260
    height: 72
    x: (has_killer ? 6 : 246) + (1 - appear) * 20
    y: 4 + 79 * row_index
    opacity: appear

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "#1F2A22"
        border.color: "#8C6E43"
        border.width: 1
        Accessible.role: Accessible.Graphic
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 12

        Loader {
            active: row.has_killer
            visible: active
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            sourceComponent: RowLayout {
                spacing: 8
                SpeciesImage {
                    objectName: "killerPicture"
                    species: row.killer_species_key
                    Layout.preferredWidth: 82
                    Layout.preferredHeight: 45
                }
                ColumnLayout {
                    spacing: 3
                    Layout.fillWidth: true
                    Text {
                        text: row.killer_name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "#F1EEE4"
                        font.pixelSize: 14
                        font.weight: 600
                        Layout.fillWidth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        text: row.killer_species
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "#B9C1B6"
                        font.pixelSize: 11
                        Layout.fillWidth: true
                    }
                }
            }
        }

        KillCauseIcon {
            objectName: "causeIcon"
            player_kill: row.has_killer
            Layout.minimumWidth: 20
            Layout.maximumWidth: 20
            Layout.preferredHeight: 22
            Layout.alignment: Qt.AlignVCenter
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            Layout.fillHeight: true
            ColumnLayout {
                spacing: 3
                Layout.fillWidth: true
                Text {
                    objectName: "victimName"
                    text: row.victim_name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignRight
                    color: "#E5D4C5"
                    font.pixelSize: 14
                    font.weight: 600
                    Layout.fillWidth: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    text: row.victim_species
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignRight
                    color: "#B9C1B6"
                    font.pixelSize: 11
                    Layout.fillWidth: true
                }
            }
            SpeciesImage {
                objectName: "victimPicture"
                species: row.victim_species_key
                mirrored: true
                Layout.preferredWidth: 82
                Layout.preferredHeight: 45
            }
        }
    }
}
