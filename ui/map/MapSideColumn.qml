import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Morkalin.Bridge
import Morkalin.Ui

// The scrolling column of the map page's side panel: marking, naming and
// sharing a point, the pin list, the admin tools, the layer switches and the
// Prime conditions. Every child stands 16 px in and is 268 px wide; only the
// buttons and inputs grow when their own minimum is wider.
Column {
    id: column
    width: 300
    topPadding: 16
    bottomPadding: 16
    spacing: 8

    SectionTitle {
        objectName: "pinsHeading"
        x: 16
        width: 268
        text: MapPanelRules.shared_pins_heading(pin_rows.rows)
    }
    Text {
        objectName: "sharingLine"
        x: 16
        width: 268
        text: MapPanelRules.sharing_line(AppBridge.map_mark_mode)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "#BCB1CF"
        font.pixelSize: 11
    }
    ActionButton {
        objectName: "markButton"
        x: 16
        width: Math.max(268, implicitWidth)
        kind: MapPanelRules.mark_kind(AppBridge.pin_armed)
        text: MapPanelRules.mark_label(AppBridge.pin_armed)
        enabled: !AppBridge.pin_saving
        onClicked: {
            AppBridge.pin_armed = !AppBridge.pin_armed
            if (AppBridge.pin_armed) {
                AppBridge.adminmap_warp_mode = false
                AppBridge.map_follow_me = false
            }
        }
    }
    TextField {
        id: name_field
        objectName: "pinNameField"
        x: 16
        width: Math.max(268, implicitBackgroundWidth)
        height: Math.max(32, implicitHeight)
        topPadding: 6
        bottomPadding: 6
        leftPadding: 12
        rightPadding: 12
        text: AppBridge.pin_name
        onTextEdited: AppBridge.pin_name = text
        placeholderText: "ชื่อจุด เช่น จุดนัดพบ / น้ำ"
        placeholderTextColor: "#8F84A3"
        color: "#F5F1FB"
        selectionColor: "#9B4DFF"
        selectedTextColor: "#FFFFFF"
        font.pixelSize: 13
        verticalAlignment: TextInput.AlignVCenter
        background: Rectangle {
            radius: 10
            color: "#CC2A1D42"
            border.width: 1
            border.color: name_field.activeFocus ? "#80B48CFF" : "#40B48CFF"
        }
    }
    ComboBox {
        id: kind_box
        objectName: "pinKindBox"
        x: 16
        width: Math.max(268, implicitBackgroundWidth)
        height: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
        topPadding: 6
        bottomPadding: 6
        model: ["ทั่วไป", "อาหาร", "น้ำ", "อันตราย", "จุดนัดพบ"]
        currentIndex: AppBridge.pin_kind
        onActivated: (index) => AppBridge.pin_kind = index
        Accessible.role: Accessible.ComboBox
        contentItem: Text {
            leftPadding: 12
            rightPadding: kind_box.indicator.width + 6
            text: kind_box.displayText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: "#F5F1FB"
            font.pixelSize: 13
        }
        background: Rectangle {
            radius: 10
            color: "#CC2A1D42"
            border.width: 1
            border.color: kind_box.visualFocus ? "#9B4DFF" : "#40B48CFF"
        }
        delegate: ItemDelegate {
            id: choice
            objectName: "pinKindChoice"
            required property string modelData
            required property int index
            width: kind_box.width
            text: modelData
            highlighted: kind_box.highlightedIndex === index
            contentItem: Text {
                text: choice.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                color: "#F5F1FB"
                font.pixelSize: 13
            }
            background: Rectangle {
                color: choice.highlighted ? "#9B4DFF" : "#2A1D42"
            }
        }
    }
    RowLayout {
        objectName: "saveRow"
        x: 16
        width: 268
        height: 36
        spacing: 6
        ActionButton {
            objectName: "saveButton"
            Layout.alignment: Qt.AlignTop
            kind: "gold"
            text: MapPanelRules.save_label(AppBridge.pin_saving)
            // A save or removal of unknown outcome waits for the pins read again.
            enabled: AppBridge.pin_picked && !AppBridge.pin_saving && !AppBridge.pins_reloading
            onClicked: AppBridge.map_pin_save()
        }
        ActionButton {
            objectName: "refreshButton"
            Layout.alignment: Qt.AlignTop
            small: true
            text: "รีเฟรช"
            enabled: !AppBridge.pin_saving
            onClicked: AppBridge.map_action_d()
        }
    }
    Text {
        objectName: "hintLine"
        x: 16
        width: 268
        text: AppBridge.map_hint_text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "#F2A93B"
        font.pixelSize: 11
    }
    MutedText {
        objectName: "limitNote"
        x: 16
        width: 268
        font.pixelSize: 10
        text: "จุดของคุณสูงสุด 5 จุด · หมดอายุใน 1 ชั่วโมง"
    }
    ActionButton {
        objectName: "shareSettingsButton"
        x: 16
        width: Math.max(268, implicitWidth)
        small: true
        text: "ตั้งค่าการแชร์กับเพื่อน"
        // The share switches sit on the friends card of the server page.
        onClicked: AppBridge.navigate("dino")
    }
    // Only the pin rows in view are made: a thousand pins cost what five
    // rows do. The list is at most 440 px tall; the rest scroll inside it.
    ListView {
        id: pin_rows
        objectName: "pinList"
        readonly property int rows: AppBridge.shared_pin_rows.count
        visible: rows > 0
        x: 16
        width: 268
        height: Math.min(contentHeight, 440)
        clip: true
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        model: AppBridge.shared_pin_rows
        delegate: PinListRow {
            pin_id: model.id
            label: model.label
            owner: model.owner
            expires: model.expires
            mine: model.mine
            pin_x: model.x
            pin_y: model.y
        }
    }
    Loader {
        id: pins_cut
        objectName: "pinsCutSlot"
        readonly property string note: UiRules.list_cut_note(pin_rows.rows, AppBridge.shared_pin_sent, "จุด")
        active: note !== ""
        visible: active
        x: 16
        width: 268
        sourceComponent: MutedText {
            objectName: "pinsCutNote"
            text: pins_cut.note
            font.pixelSize: 11
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Item {
        objectName: "pinsSpacer"
        x: 16
        width: 268
        height: 8
    }
    Loader {
        objectName: "adminSlot"
        // An inactive loader keeps its last size: hidden, it takes no room.
        visible: active
        x: 16
        width: 268
        active: AppBridge.is_admin
        sourceComponent: AdminMapPanel {}
    }
    SectionTitle {
        objectName: "layersHeading"
        x: 16
        width: 268
        text: "🗺️ ชั้นแผนที่"
    }
    Repeater {
        model: AppBridge.map_layer_rows
        delegate: MapLayerToggleRow {
            x: 16
            text: model.label
            layer_id: model.id
            layer_on: model.on
        }
    }
    Item {
        objectName: "layersSpacer"
        x: 16
        width: 268
        height: 6
    }
    Item {
        id: prime_row
        objectName: "primeHeadingRow"
        x: 16
        width: 268
        // An inactive loader keeps its last size; only an active one counts.
        readonly property real badge_width: badge_slot.active ? badge_slot.width : 0
        height: Math.max(prime_title.implicitHeight, badge_slot.active ? badge_slot.height : 0)
        SectionTitle {
            id: prime_title
            objectName: "primeHeading"
            width: 268 - prime_row.badge_width
            text: "⭐ เงื่อนไข Prime"
            elide: Text.ElideRight
        }
        Loader {
            id: badge_slot
            objectName: "primeBadgeSlot"
            x: 268 - width
            active: AppBridge.dino_known
            sourceComponent: MapPrimeProgressBadge {}
        }
    }
    Loader {
        objectName: "primeEmptySlot"
        // An inactive loader keeps its last size: hidden, it takes no room.
        visible: active
        x: 16
        width: 268
        active: !AppBridge.dino_known
        sourceComponent: MapPrimeEmptyNotice {}
    }
    Loader {
        objectName: "primeDeadlineSlot"
        // An inactive loader keeps its last size: hidden, it takes no room.
        visible: active
        x: 16
        width: 268
        active: AppBridge.prime_summary_text !== ""
        sourceComponent: MapPrimeDeadlineNote {}
    }
    Repeater {
        model: AppBridge.prime_step_rows
        delegate: MapPrimeConditionRow {
            x: 16
            step_id: model.id
            number: model.number
            label: model.label
            detail: model.detail
            done: model.done
            locked: model.locked
        }
    }
    Text {
        objectName: "cannibalWarning"
        x: 16
        width: 268
        text: "⚠️ อย่ากินพวกเดียวกัน — จะติด Muscle Spasms และเสียสิทธิ์ Prime ทั้งชีวิตนั้น"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "#F2A93B"
        font.pixelSize: 11
    }
}
