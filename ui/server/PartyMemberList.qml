import QtQuick
import QtQuick.Layouts
import Morkalin.Bridge

// The in-game party, one 52 px row per member, 6 px apart.
ColumnLayout {
    objectName: "PartyMemberList"
    spacing: 6

    Repeater {
        model: AppBridge.party_rows
        delegate: PartyMemberItem {
            Layout.fillWidth: true
            Layout.minimumHeight: 52
            Layout.maximumHeight: 52
        }
    }
}
