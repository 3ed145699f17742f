import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The admin team: the heading with the team's size, the owner-only notice
// for those who may only look, one row per admin, the add form for the
// owner, and the outcome of the last team action while there is one.
CardFrame {
    id: card
    objectName: "AdminTeamTab"

    implicitHeight: column.height + 32

    Column {
        id: column
        objectName: "adminTeamColumn"
        x: 16
        y: 16
        width: Math.max(0, card.width - 32)
        spacing: 10

        Item {
            objectName: "adminTeamHeader"
            width: column.width
            height: Math.max(24, title.implicitHeight)
            SectionTitle {
                id: title
                objectName: "adminTeamTitle"
                width: Math.max(0, parent.width - count.width)
                height: parent.height
                text: "👑 จัดการแอดมิน"
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Badge {
                id: count
                objectName: "adminTeamCount"
                x: parent.width - width
                tint: "#F2A93B"
                // Every admin the service listed, also those past the rows.
                text: AdminRules.team_count_text(Math.max(AppBridge.admin_team_rows.count, AppBridge.admin_team_sent))
            }
        }
        Loader {
            objectName: "adminOwnerNoticeSlot"
            active: !AppBridge.admin_can_manage
            visible: active
            width: column.width
            sourceComponent: MutedText {
                objectName: "AdminOwnerOnlyNotice"
                text: "เฉพาะเจ้าของเซิร์ฟเพิ่ม/ลบแอดมินได้"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        // Only the rows in view are made: ten show, 10 px apart as the
        // card's parts are, and the rest scroll inside the list.
        ListView {
            id: team
            objectName: "adminTeamList"
            readonly property int rows: AppBridge.admin_team_rows.count
            visible: rows > 0
            width: column.width
            height: Math.min(rows, 10) * 54 - 10
            clip: true
            spacing: 10
            boundsBehavior: Flickable.StopAtBounds
            model: AppBridge.admin_team_rows
            delegate: AdminTeamItem {
                width: team.width
                height: 44
            }
        }
        Loader {
            id: team_cut
            objectName: "adminTeamCutSlot"
            readonly property string note: UiRules.list_cut_note(team.rows, AppBridge.admin_team_sent, "คน")
            active: note !== ""
            visible: active
            width: column.width
            sourceComponent: MutedText {
                objectName: "adminTeamCutNote"
                text: team_cut.note
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Loader {
            objectName: "adminAddFormSlot"
            active: AppBridge.admin_can_manage
            visible: active
            width: column.width
            sourceComponent: AdminAddForm {}
        }
        Loader {
            objectName: "adminTeamStatusSlot"
            active: AppBridge.admin_status !== ""
            visible: active
            width: column.width
            sourceComponent: Text {
                objectName: "AdminTeamStatusLine"
                text: AppBridge.admin_status
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppBridge.admin_status_bad ? "#FF5A64" : "#3DDC84"
                font.pixelSize: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
