import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The 70 px band at the top of the signed-in window: server status pill with
// players, ping and clock, the update notice while one is on offer, and the
// notifications, help and account buttons at the right edge.
Item {
    id: bar
    height: 70

    readonly property real pillWidth: 14 + chip.width + players.width + 1 + ping.width + 1 + clock.width
    // On a narrow window the pill gives way before it reaches the round
    // buttons: first the statistics' side margins (36 px down to 12), then
    // the status text, which ends in "…".
    readonly property real pillNatural: 14 + chip.natural_width + players.implicitWidth + 1 + ping.implicitWidth + 1
                                        + clock.implicitWidth
    // The notice, while offered, keeps the room for its egg and first line
    // (and the version while no failure is told) out of the pill's.
    readonly property real noticeMinimum: noticeShown && noticeLoader.item ? (noticeLoader.item as UpdateNotice).minimum_width : 0
    readonly property real pillRoom: buttons.x - 12 - pill.x - (noticeShown ? 24 + noticeMinimum : 0)
    readonly property real squeeze: Math.max(0, pillNatural - pillRoom)
    readonly property real statSqueeze: Math.min(squeeze / 3, 48)
    readonly property real buttonsLeft: width - 20 - 150 - 24
    // Spare width of the row after every cell got its preferred width; the
    // filler and the notice share it equally.
    readonly property bool noticeShown: AppBridge.update_available
    readonly property real noticePreferred: noticeLoader.item ? (noticeLoader.item as Item).implicitWidth : 0
    readonly property real spare: (width - 44) - (pillWidth + 12 + 0 + (noticeShown ? 12 + noticePreferred : 0) + 12 + 150 + 24)
    readonly property real fillerWidth: Math.max(0, noticeShown ? spare / 2 : spare)

    // 1. status pill
    BoxShadow {
        anchors.fill: pill
        blur: 16
        radius: 16
        color: "#80000000"
    }
    Rectangle {
        id: pill
        objectName: "statusPill"
        x: 24
        y: 3
        width: bar.pillWidth
        height: 64
        radius: 16
        color: "#E0120C1E"
        border.width: 1
        border.color: AppBridge.premium_shell ? "#88E5B972" : "#40B48CFF"

        Rectangle {
            id: chip
            objectName: "statusChip"
            readonly property real natural_width: statusText.implicitWidth + 40
            x: 14
            y: 13
            width: Math.max(40, natural_width - Math.max(0, bar.squeeze - 3 * bar.statSqueeze))
            height: 38
            radius: 19
            border.width: 1
            color: AppBridge.server_online ? "#183DDC84" : "#22E5484D"
            border.color: AppBridge.server_online ? "#663DDC84" : "#77E5484D"

            BoxShadow {
                anchors.fill: dot
                blur: 6
                radius: 5
                color: dot.color
            }
            Rectangle {
                id: dot
                objectName: "statusDot"
                x: 14
                y: 14
                width: 10
                height: 10
                radius: 5
                color: AppBridge.server_online ? "#3DDC84" : "#E5484D"
            }
            Text {
                id: statusText
                objectName: "statusText"
                x: 34
                width: chip.width - 34
                height: 38
                verticalAlignment: Text.AlignVCenter
                text: UiRules.server_status_text(AppBridge.server_online, AppBridge.in_game)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: UiRules.pt(13.5)
                font.weight: 600
                color: AppBridge.server_online ? "#6FF0A4" : "#FF8A8E"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        TopBarStat {
            id: players
            objectName: "playersStat"
            x: chip.x + chip.width
            width: implicitWidth - bar.statSqueeze
            height: 64
            icon: "\uE716"
            caption: "ผู้เล่น"
            value: AppBridge.online_count_text
        }
        Rectangle {
            x: players.x + players.width
            y: 15
            width: 1
            height: 34
            color: "#33B48CFF"
        }
        TopBarStat {
            id: ping
            objectName: "pingStat"
            x: players.x + players.width + 1
            width: implicitWidth - bar.statSqueeze
            height: 64
            icon: "\uE701"
            caption: "PING"
            value: AppBridge.ping_text
        }
        Rectangle {
            x: ping.x + ping.width
            y: 15
            width: 1
            height: 34
            color: "#33B48CFF"
        }
        TopBarStat {
            id: clock
            objectName: "clockStat"
            x: ping.x + ping.width + 1
            width: implicitWidth - bar.statSqueeze
            height: 64
            icon: "\uE823"
            caption: "เวลา"
            value: AppBridge.clock_text
            // Room for the widest seconds ("00" in the bar's digits): a
            // second's tick redraws the digits alone, and the pill, its
            // shadow and the row after it move at most once a minute.
            steady_value: AppBridge.clock_text.replace(/[0-9][0-9]$/, "00")
        }
    }

    // 2. filler: takes the width the others leave (half of it while the
    // update notice exists).
    Rectangle {
        objectName: "filler"
        x: pill.x + pill.width + 12
        width: bar.fillerWidth
        height: 70
        color: "#01000000"
    }

    // 3. update notice
    Loader {
        id: noticeLoader
        objectName: "updateNotice"
        active: bar.noticeShown
        x: pill.x + pill.width + 12 + bar.fillerWidth + 12
        width: Math.max(0, bar.buttonsLeft - 12 - x)
        height: 70
        sourceComponent: UpdateNotice {}
    }

    // 4.-6. the round buttons, ending 20 px from the right edge
    Row {
        id: buttons
        objectName: "topBarButtons"
        x: bar.width - 20 - width
        y: 10
        spacing: 12
        TopBarIconButton {
            objectName: "notifyButton"
            icon: "bell"
            label: "แจ้งเตือน"
            active: AppBridge.page === "notify"
            dot: AppBridge.notification_rows.count > 0
            onClicked: AppBridge.navigate("notify")
        }
        TopBarIconButton {
            objectName: "helpButton"
            icon: "help"
            label: "ช่วยเหลือ"
            active: AppBridge.page === "help"
            onClicked: AppBridge.navigate("help")
        }
        AccountButton {
            objectName: "accountButton"
        }
    }
}
