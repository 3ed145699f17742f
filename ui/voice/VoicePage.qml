import QtQuick
import QtQuick.Controls.Basic
import Morkalin.Bridge
import Morkalin.Ui

// The proximity voice page: under the header, a 420 px left column with the
// talk card and the microphone card, and the how-it-works card in the rest
// of the width. The page host fills its area with it; the settings page's
// voice tab gives it a width and takes its height.
Item {
    id: page
    objectName: "VoicePage"

    readonly property real inner_width: Math.max(0, width - 40)
    readonly property real body_height: Math.max(left_column.height, how_card.height)
    implicitHeight: header.height + body_height + 54

    component Label12: Text {
        textFormat: Text.PlainText
        color: "#BCB1CF"
        font.pixelSize: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    PageHeader {
        id: header
        objectName: "voiceHeader"
        x: 20
        y: 20
        width: page.inner_width
        height: implicitHeight
        icon: "🎙️"
        title: "เสียงตามระยะ"
        subtitle: "คุยกับคนใกล้ ๆ ในเกม · ยิ่งไกลยิ่งเบา"
    }
    Item {
        id: body
        objectName: "voiceBody"
        x: 20
        y: header.y + header.height + 14
        width: page.inner_width
        height: Math.max(0, page.height - 20 - y)

        Item {
            id: left_column
            objectName: "voiceLeftColumn"
            width: 420
            height: talk_card.height + 14 + mic_card.height

            CardFrame {
                id: talk_card
                objectName: "voiceTalkCard"
                width: 420
                height: (AppBridge.voice_ready
                        ? 54 + 8 + toggle_slot.height + checks_slot.height + 3 * 12
                        : 36) + 36

                Loader {
                    objectName: "voicePrepareSlot"
                    x: 18
                    y: 18
                    active: !AppBridge.voice_ready
                    sourceComponent: VoiceMicPrepareButton {}
                }
                Loader {
                    id: status_slot
                    objectName: "voiceStatusSlot"
                    x: 18
                    y: 18
                    active: AppBridge.voice_ready
                    sourceComponent: VoiceTalkStatusBox {}
                }
                Loader {
                    id: meter_slot
                    objectName: "voiceMeterSlot"
                    x: 18
                    y: 18 + 54 + 12
                    active: AppBridge.voice_ready
                    sourceComponent: VoiceLevelMeter {}
                }
                Loader {
                    id: toggle_slot
                    objectName: "voiceToggleSlot"
                    x: 18
                    y: meter_slot.y + 8 + 12
                    active: AppBridge.voice_ready
                    sourceComponent: VoiceMicToggleBlock {}
                }
                Loader {
                    id: checks_slot
                    objectName: "voiceChecksSlot"
                    x: 18
                    y: toggle_slot.y + toggle_slot.height + 12
                    active: AppBridge.voice_ready
                    sourceComponent: VoiceCheckList {}
                }
            }
            CardFrame {
                id: mic_card
                objectName: "voiceMicCard"
                y: talk_card.height + 14
                width: 420
                height: slider.y + slider.height + 18

                Label12 {
                    id: mic_label
                    objectName: "micHeading"
                    x: 18
                    y: 18
                    width: 384
                    text: "ไมโครโฟน"
                }
                PageComboBox {
                    id: chooser
                    objectName: "micChooser"
                    x: 18
                    y: mic_label.y + mic_label.height + 10
                    width: 384
                    height: 32
                    model: AppBridge.mic_devices
                    textRole: "text"
                    currentIndex: AppBridge.voice_range
                    onActivated: (index) => {
                        // From the user's pick on, the box shows the pick.
                        currentIndex = index;
                        AppBridge.voice_setting_b(index);
                    }
                }
                Item {
                    id: volume_row
                    objectName: "volumeRow"
                    x: 18
                    y: chooser.y + chooser.height + 10
                    width: 384
                    height: Math.max(mix_label.height, percent.height)
                    Label12 {
                        id: mix_label
                        objectName: "mixHeading"
                        width: Math.max(0, 384 - percent.width)
                        text: "เสียงคนอื่น (รวม)"
                    }
                    Text {
                        id: percent
                        objectName: "volumePercent"
                        x: 384 - width
                        text: Math.round(AppBridge.master_volume) + "%"
                        textFormat: Text.PlainText
                        color: "#F5F1FB"
                        font.pixelSize: 12
                        font.weight: 600
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Slider {
                    id: slider
                    objectName: "volumeSlider"
                    x: 18
                    y: volume_row.y + volume_row.height + 10
                    width: 384
                    height: 20
                    padding: 0
                    from: 0
                    to: 200
                    stepSize: 1
                    value: AppBridge.master_volume
                    Accessible.role: Accessible.Slider
                    // Every change that does not come from the bridge is the
                    // user's: a drag, a key, a click on the track or an
                    // assistive tool setting the value.
                    onValueChanged: {
                        if (Math.abs(value - AppBridge.master_volume) < 1e-6)
                            return;
                        AppBridge.master_volume = value;
                        AppBridge.voice_setting_a(value);
                    }
                }
            }
        }
        Item {
            id: right_column
            objectName: "voiceRightColumn"
            x: 434
            width: Math.max(0, body.width - 434)
            height: body.height

            CardFrame {
                id: how_card
                objectName: "voiceHowCard"
                width: right_column.width
                height: how_texts.height + 36

                Column {
                    id: how_texts
                    objectName: "howTexts"
                    x: 18
                    y: 18
                    width: Math.max(0, how_card.width - 36)
                    spacing: 10
                    SectionTitle {
                        objectName: "howTitle"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "🎧 วิธีทำงาน"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    MutedText {
                        objectName: "howRange"
                        width: parent.width
                        text: AppBridge.voice_mode_text
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    MutedText {
                        objectName: "howNear"
                        width: parent.width
                        text: "ได้ยินเสียงผู้เล่นที่อยู่ใกล้เองอัตโนมัติ ยิ่งไกลยิ่งเบา เกินระยะแล้วไม่ได้ยิน"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    MutedText {
                        objectName: "howNoRadar"
                        width: parent.width
                        text: "แอปไม่แสดงชื่อหรือจำนวนคนที่อยู่ใกล้ เพื่อไม่ให้ใช้เป็นเรดาร์"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    MutedText {
                        objectName: "howVolume"
                        width: parent.width
                        text: "ปรับความดังรวมได้ที่ \"เสียงคนอื่น (รวม)\" ด้านซ้าย"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
