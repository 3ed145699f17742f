import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The staff tools of the map: every player or friends only, click-to-warp,
// fly mode and hiding the own dinosaur, the game's last answer and the
// players on the map. Everything it shows lives in the bridge.
Column {
    id: panel
    objectName: "AdminMapPanel"
    // The fly and hide switches need the game's confirmed states and no
    // request waiting.
    readonly property bool tools_enabled: AppBridge.adminmap_control && !AppBridge.adminmap_busy

    width: 268
    spacing: 8

    SectionTitle {
        objectName: "adminTitle"
        width: 268
        text: "🛡️ แผนที่แอดมิน"
    }
    ToggleRow {
        objectName: "showAllToggle"
        width: 268
        text: "แสดงผู้เล่นทั้งเซิร์ฟ"
        // A binding element, since the click assigns `checked` itself.
        Binding on checked {
            value: AppBridge.map_show_players
        }
        onToggled: (value) => {
            AppBridge.map_show_players = value
            AppBridge.adminmap_action()
        }
    }
    ActionButton {
        objectName: "warpButton"
        width: Math.max(268, implicitWidth)
        kind: MapPanelRules.warp_kind(AppBridge.adminmap_warp_mode)
        text: MapPanelRules.warp_label(AppBridge.adminmap_warp_mode)
        enabled: !AppBridge.adminmap_busy
        onClicked: {
            AppBridge.pin_armed = false
            AppBridge.adminmap_warp_mode = !AppBridge.adminmap_warp_mode
        }
    }
    MutedText {
        objectName: "warpNote"
        width: 268
        text: "ปิดโหมดคลิกวาร์ปเพื่อเลื่อนแผนที่ · ล้อเมาส์ซูมได้"
    }
    ActionButton {
        objectName: "flyButton"
        width: Math.max(268, implicitWidth)
        text: MapPanelRules.fly_label(AppBridge.adminmap_fly)
        enabled: panel.tools_enabled
        onClicked: AppBridge.adminmap_tool("spectator", !AppBridge.adminmap_fly)
    }
    ActionButton {
        objectName: "hideButton"
        width: Math.max(268, implicitWidth)
        text: MapPanelRules.hide_label(AppBridge.adminmap_hidden)
        enabled: panel.tools_enabled
        onClicked: AppBridge.adminmap_tool("hidden", !AppBridge.adminmap_hidden)
    }
    Text {
        objectName: "gameStatus"
        width: 268
        text: AppBridge.game_status_text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "#F2A93B"
        font.pixelSize: 12
    }
    MutedText {
        objectName: "controlNote"
        width: 268
        text: "วาร์ปตัวที่ควบคุมอยู่ · เมื่อบินจะย้ายกล้องแอดมิน"
    }
    Text {
        objectName: "playersHeading"
        width: 268
        text: MapPanelRules.map_players_heading(players.rows)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: "#F5F1FB"
        font.pixelSize: 12
        font.weight: 700
    }
    // Only the rows in view are made: a server of hundreds of players costs
    // what ten rows do. Ten rows show; the rest scroll inside the list.
    ListView {
        id: players
        objectName: "adminPlayersList"
        readonly property int rows: AppBridge.adminmap_player_rows.count
        width: 268
        height: Math.min(rows, 10) * 36 - (rows > 0 ? 8 : 0)
        visible: rows > 0
        clip: true
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        model: AppBridge.adminmap_player_rows
        delegate: AdminMapPlayerRow {
            label: model.label
            species: model.species
            player_x: model.x
            player_y: model.y
        }
    }
    Item {
        objectName: "bottomSpacer"
        width: 268
        height: 8
    }
}
