import QtQuick

// Cuts its content to the disc it spans without an offscreen pass. A layer
// would draw the content into a picture of its own, and every change inside
// it would cost the window a second frame. Here eight squares, turned in
// steps of 11.25 degrees, each clip the content: their overlap is a
// 32-sided figure with its corners on the circle and its sides at most half
// a percent of the radius inside it. Its edge is not smoothed, so what
// reaches the edge is drawn under a ring or cut smoothly on its own. The
// content keeps the disc's coordinates.
Item {
    id: disc
    default property alias content: inner.data
    readonly property real side: Math.min(width, height) * Math.cos(Math.PI / 32)

    // A square clip turned by `turn` degrees; what it holds is turned back.
    component TurnedClip: Item {
        id: turned
        property real turn: 0
        default property alias held: straight.data
        anchors.centerIn: parent
        width: disc.side
        height: disc.side
        rotation: turn
        clip: true
        Item {
            id: straight
            anchors.fill: parent
            rotation: -turned.turn
        }
    }

    TurnedClip {
        turn: 0
        TurnedClip {
            turn: 11.25
            TurnedClip {
                turn: 22.5
                TurnedClip {
                    turn: 33.75
                    TurnedClip {
                        turn: 45
                        TurnedClip {
                            turn: 56.25
                            TurnedClip {
                                turn: 67.5
                                TurnedClip {
                                    turn: 78.75
                                    Item {
                                        id: inner
                                        objectName: "discContent"
                                        anchors.centerIn: parent
                                        width: disc.width
                                        height: disc.height
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
