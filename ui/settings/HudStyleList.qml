import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// One line of HUD look cards: the looks of one group, side by side, sharing
// the width, each at least 150 px. The flat style model is filtered by group.
RowLayout {
    id: list
    objectName: "HudStyleList"
    property int group

    spacing: 10
    implicitHeight: 128

    Repeater {
        model: AppBridge.hud_style_rows
        HudStyleOptionRow {
            visible: model.group === list.group
            style_id: model.id
            name: model.text
            description: model.description
            number: model.number
        }
    }
}
