import QtQuick

// The miniature of one HUD look on its style card: two fixed shapes on a
// dark card hint at the look's layout. Nothing here is live data; the only
// input is the style id, and an unknown id shows the bare card.
Rectangle {
    id: preview
    objectName: "HudStylePreview"
    property string style

    readonly property var stat_colours: ["#FF5D6C", "#FFD23F", "#F29A4A", "#4FB3FF"]
    readonly property var block_styles: ["panel", "numbers", "classic", "strip"]
    readonly property var bar_styles: ["panel", "strip", "compass"]
    readonly property bool has_block: block_styles.indexOf(style) >= 0
    readonly property bool has_bars: bar_styles.indexOf(style) >= 0

    height: 70
    radius: 8
    color: "#0B1D16"
    clip: true

    // The hexagon's outline in its 100 x 115.47 view box, stretched to w x h:
    // a picture, since the CPU renderer paints a vector shape that has
    // scrolled out of the page's view over what lies outside it.
    component HexOutline: Image {
        property color fill
        property color stroke
        source: "image://hexagon/" + width + "x" + height + "/" + String(fill).substring(1) + "/"
                + String(stroke).substring(1) + "/1.5"
    }

    Loader {
        objectName: "compassRing"
        active: preview.style === "compass"
        sourceComponent: Rectangle {
            x: 10
            y: 7
            width: 56
            height: 56
            radius: 28
            color: "#1F3A2B"
            border.width: 4
            border.color: "#B2FF5D6C"
        }
    }
    Loader {
        objectName: "hexBadge"
        active: preview.style === "hex"
        sourceComponent: HexOutline {
            x: 10
            y: 8
            width: 47
            height: 54
            fill: "#1F3A2B"
            stroke: "#FFD98A"
        }
    }
    Loader {
        objectName: "hexStatRow"
        active: preview.style === "hex"
        sourceComponent: Item {
            Repeater {
                model: preview.stat_colours
                HexOutline {
                    required property int index
                    required property color modelData
                    objectName: "mark"
                    x: 66 + 26 * index
                    y: 22
                    width: 22
                    height: 26
                    fill: Qt.rgba(modelData.r, modelData.g, modelData.b, 64 / 255)
                    stroke: modelData
                }
            }
        }
    }
    Loader {
        objectName: "minimalDisc"
        active: preview.style === "minimal"
        sourceComponent: Rectangle {
            x: 10
            y: 12
            width: 46
            height: 46
            radius: 23
            color: "#1F3A2B"
        }
    }
    Loader {
        objectName: "minimalRings"
        active: preview.style === "minimal"
        sourceComponent: Item {
            Repeater {
                model: preview.stat_colours
                Rectangle {
                    required property int index
                    required property color modelData
                    objectName: "mark"
                    x: 64 + 27 * index
                    y: 22
                    width: 22
                    height: 22
                    radius: 11
                    color: "transparent"
                    border.width: 3
                    border.color: modelData
                }
            }
        }
    }
    Loader {
        objectName: "statBlock"
        active: preview.has_block
        sourceComponent: Rectangle {
            objectName: "block"
            x: 8
            y: preview.style === "classic" ? 6 : 8
            width: preview.style === "classic" ? preview.width - 16 : preview.style === "strip" ? 40 : 54
            height: preview.style === "classic" ? 26 : 54
            radius: 5
            color: "#1F3A2B"
        }
    }
    Loader {
        objectName: "numberRow"
        active: preview.style === "numbers"
        sourceComponent: Item {
            id: number_row
            // Four cells share the card's width past x 70, 6 px apart.
            readonly property real cell: (preview.width - 18) / 4
            Repeater {
                model: preview.stat_colours
                Text {
                    required property int index
                    required property color modelData
                    objectName: "mark"
                    x: 70 + index * (number_row.cell + 6)
                    y: 18
                    width: number_row.cell
                    height: 70
                    text: "86"
                    font.pixelSize: 15
                    font.weight: 700
                    color: modelData
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
    Loader {
        objectName: "barStack"
        active: preview.has_bars
        sourceComponent: Item {
            id: bar_stack
            readonly property real bar_x: preview.style === "strip" ? 56 : 72
            Repeater {
                model: preview.stat_colours
                Rectangle {
                    required property int index
                    required property color modelData
                    objectName: "mark"
                    x: bar_stack.bar_x
                    y: 12 + 11 * index
                    width: preview.width - bar_stack.bar_x - 10
                    height: 5
                    radius: 2.5
                    color: modelData
                }
            }
        }
    }
    Loader {
        objectName: "classicBars"
        active: preview.style === "classic"
        sourceComponent: Item {
            Repeater {
                model: preview.stat_colours.slice(0, 3)
                Rectangle {
                    required property int index
                    required property color modelData
                    objectName: "mark"
                    x: 10
                    y: 38 + 8 * index
                    width: preview.width - 20
                    height: 4
                    radius: 2
                    color: modelData
                }
            }
        }
    }
}
