import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The Prime conditions in one column, 10 px apart, each at least 104 px
// high; a click on an open condition goes to the service logic. No rows, no
// height.
ColumnLayout {
    id: list
    objectName: "PrimeStatusList"
    // The width the rows are measured at: the right card's less its padding.
    property real content_width: 0
    spacing: 10

    Repeater {
        model: AppBridge.prime_step_rows
        delegate: PrimeStatusRow {
            required property var model
            step: model
            Layout.preferredWidth: Math.max(0, list.content_width)
            Layout.fillWidth: true
            Layout.minimumHeight: 104
            Layout.preferredHeight: implicitHeight
            onToggled: (id, done) => AppBridge.prime_step_toggle(id, done)
        }
    }
}
