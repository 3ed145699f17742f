import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The Prime conditions two by two, in the order of the flat list: the cells
// of a line are equally tall (the taller one's need, at least 104 px), lines
// and columns 10 px apart; an odd last condition leaves the right slot empty.
GridLayout {
    id: grid
    objectName: "PrimeStatusGrid"
    // The width of the grid: the right card's less its padding.
    property real content_width: 0
    readonly property real cell_width: Math.max(0, (content_width - 10) / 2)
    columns: 2
    columnSpacing: 10
    rowSpacing: 10

    Repeater {
        model: AppBridge.prime_step_rows
        delegate: PrimeStatusRow {
            required property var model
            step: model
            Layout.preferredWidth: grid.cell_width
            Layout.minimumWidth: grid.cell_width
            Layout.maximumWidth: grid.cell_width
            Layout.minimumHeight: 104
            Layout.preferredHeight: implicitHeight
            Layout.fillHeight: true
            onToggled: (id, done) => AppBridge.prime_step_toggle(id, done)
        }
    }
}
