import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// Five one-click operations on the game server: a corpse of the chosen
// species or a nest where the admin's dinosaur stands, an announcement to
// everyone, a save and the removal of every corpse. The handlers show what
// happens on the admin centre's status line and ask before the wipe; the tab
// keeps only the picker's choice and the typed text, both fresh each time it
// is shown.
Item {
    id: tab
    objectName: "ServerToolsTab"

    readonly property real row_width: Math.max(0, width - 32)
    // The picker and the field take what their button leaves, never less
    // than 160.
    function fill_width(button) { return Math.max(160, row_width - 8 - button.width) }

    // The narrowest the rows fit in, as the host's layout asks it.
    implicitWidth: 32 + Math.max(160 + 8 + corpse.implicitWidth, nest.implicitWidth,
                                 160 + 8 + announce.implicitWidth, save.implicitWidth + 8 + wipe.implicitWidth)
    implicitHeight: spawn.height + 12 + server.height

    ServerToolsCard {
        id: spawn
        objectName: "serverToolsSpawnCard"
        title_name: "serverToolsSpawnTitle"
        width: tab.width
        title: "🍖 เสกซาก (ตรงที่คุณยืน)"
        rows: [
            Item {
                objectName: "serverToolsCorpseRow"
                width: tab.row_width
                height: 36
                PageComboBox {
                    id: species
                    objectName: "serverToolsSpecies"
                    width: tab.fill_width(corpse)
                    height: 36
                    model: AppBridge.spawn_species_choices
                    textRole: "text"
                    onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0
                }
                ActionButton {
                    id: corpse
                    objectName: "serverToolsCorpseButton"
                    x: species.width + 8
                    width: implicitWidth
                    kind: "gold"
                    text: "เสกซาก"
                    onClicked: AppBridge.admin_spawn_corpse(species.currentIndex)
                }
            },
            Item {
                objectName: "serverToolsNestRow"
                width: tab.row_width
                height: 36
                ActionButton {
                    id: nest
                    objectName: "serverToolsNestButton"
                    width: implicitWidth
                    text: "🥚 เสกรังตรงนี้"
                    onClicked: AppBridge.admin_spawn_nest()
                }
            }
        ]
    }
    ServerToolsCard {
        id: server
        objectName: "serverToolsServerCard"
        y: spawn.height + 12
        title_name: "serverToolsServerTitle"
        width: tab.width
        title: "📢 เซิร์ฟ"
        rows: [
            Item {
                objectName: "serverToolsAnnounceRow"
                width: tab.row_width
                height: 36
                PageTextField {
                    id: field
                    objectName: "serverToolsAnnounceField"
                    width: tab.fill_width(announce)
                    height: 36
                    placeholderText: "ประกาศถึงทุกคน"
                    Accessible.role: Accessible.EditableText
                    Accessible.name: text
                    Accessible.description: placeholderText
                }
                ActionButton {
                    id: announce
                    objectName: "serverToolsAnnounceButton"
                    x: field.width + 8
                    width: implicitWidth
                    text: "ประกาศ"
                    // The text goes as typed; the handler decides what a blank
                    // one is worth. The field empties every time.
                    onClicked: {
                        AppBridge.admin_announce_text(field.text);
                        field.text = "";
                    }
                }
            },
            Row {
                objectName: "serverToolsServerRow"
                width: tab.row_width
                height: 36
                spacing: 8
                ActionButton {
                    id: save
                    objectName: "serverToolsSaveButton"
                    width: implicitWidth
                    text: "💾 เซฟเซิร์ฟ"
                    onClicked: AppBridge.admin_save_server()
                }
                ActionButton {
                    id: wipe
                    objectName: "serverToolsWipeButton"
                    width: implicitWidth
                    kind: "danger"
                    text: "🧹 ลบซากทั้งหมด"
                    onClicked: AppBridge.admin_wipe_corpses()
                }
            }
        ]
    }
}
