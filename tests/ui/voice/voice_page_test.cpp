// The voice page in the signed-in main window at 1280 x 800, against bridge
// values: the talk card in both engine states, the hint box, the meter, the
// microphone row, the microphone card and the columns, and the same page in
// the settings voice tab.
#include "../pages/page_fixture.h"

#include <QAccessibleValueInterface>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_test;

namespace {

// Callbacks count or list what the page reports, so a test can check both that a call came and
// that none did. The slider reports through on_voice_setting_a and the microphone chooser through
// on_voice_setting_b.
class VoicePage : public Pages
{
protected:
    void SetUp() override
    {
        Pages::SetUp();
        if (HasFatalFailure())
            return;
        bridge.on_mic_prepare([this] { ++prepares; });
        bridge.on_mic_mute_toggle([this] { ++mute_toggles; });
        bridge.on_voice_prefs_changed([this](bool on) { ptt_calls << on; });
        // The bridge's volume is read inside the callback, which records whether the new value was
        // already stored when the call was made.
        bridge.on_voice_setting_a([this](float v) { volume_calls << std::pair(v, bridge.master_volume()); });
        bridge.on_voice_setting_b([this](int i) { mic_picks << i; });
    }
    // The page shown and laid out.
    QQuickItem* open(const char* page)
    {
        // The qualified name is needed: this open hides the base one, and a plain call would
        // recurse. The frame awaited next lets the layout settle before positions are read.
        QQuickItem* shown = Pages::open(page);
        // An EXPECT, since the ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_TRUE(next_frame(window()));
        return shown;
    }
    QQuickItem* open_ready()
    {
        // Readiness is set before opening, so the page comes up with the talk parts and without
        // the prepare button.
        bridge.set_voice_ready(true);
        return open("voice");
    }
    // Looked up anew on each call, because several tests close and reopen the page, and a kept
    // pointer could outlive its card.
    QQuickItem* card() const { return below("voiceTalkCard"); }

    int prepares = 0;
    int mute_toggles = 0;
    QList<bool> ptt_calls;
    QList<std::pair<float, float>> volume_calls;
    QList<int> mic_picks;
};

} // namespace

TEST_F(VoicePage, NotReadyHoldsOnlyThePrepareButton)
{
    const QString long_caption = QString("ลองเปิดไมค์อีกครั้ง ").repeated(6);
    // An ordinary caption, an empty one and a very long one cover both sides of the width rule
    // checked below.
    for (const QString& caption : { QString("กำลังเตรียมไมค์ของระบบ…"), QString(), long_caption }) {
        SCOPED_TRACE(caption.toStdString());
        bridge.set_mic_status_text(caption);
        open("voice");
        QQuickItem* button = below("VoiceMicPrepareButton");
        ASSERT_NE(button, nullptr);
        // One 36 px button between paddings of 18 px: 18 + 36 + 18 = 72.
        EXPECT_EQ(card()->height(), 72);
        EXPECT_EQ(item_rect(button, card()).topLeft(), QPointF(18, 18));
        EXPECT_EQ(button->height(), 36);
        const double label = button->property("label_width").toDouble();
        // The button fills the card's inner width, 420 - 2 * 18 = 384, until its caption needs
        // more. A label of 300 px keeps it at 384, while one of 500 px makes it 530.
        EXPECT_NEAR(button->width(), std::max(384.0, label + 30), 0.5);
        EXPECT_EQ(shown_text(quick_test::find_item(button, "label")), caption);
        EXPECT_EQ(button->property("kind").toString(), "primary");
        for (const char* name :
            { "VoiceTalkStatusBox", "VoiceLevelMeter", "VoiceMicToggleBlock", "VoiceCheckList" })
            EXPECT_EQ(below(name), nullptr) << name;
        // Leaving the page ends this case, so that the next open starts from no page and not from
        // the one already shown.
        bridge.set_page("");
    }

    // The status text is still the long caption from the last case, so the click is tried on the
    // widened button.
    open("voice");
    QQuickItem* button = below("VoiceMicPrepareButton");
    click(kit::centre_of(button));
    EXPECT_EQ(prepares, 1);
    // Pressed, moved off and released outside: no click.
    const QPoint inside = kit::centre_of(button);
    // The delay passed to QTest is waited out before the press, which keeps this press apart from
    // the click just made.
    QTest::mousePress(window(), Qt::LeftButton, {}, inside, kit::click_spacing());
    QTest::mouseMove(window(), inside + QPoint(0, 200));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, inside + QPoint(0, 200));
    EXPECT_EQ(prepares, 1);
}

TEST_F(VoicePage, ReadyStacksTheFourPartsTwelveApart)
{
    struct Case
    {
        QList<VoiceCheckRow> rows;
    };
    // No rows and three rows: the empty list must still take its place in the stack, with height
    // 0.
    const Case cases[] = { { {} }, { { { "a", true }, { "b", false }, { "c", true } } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        bridge.set_voice_check_rows(c.rows);
        open_ready();
        EXPECT_EQ(below("VoiceMicPrepareButton"), nullptr);
        double y = 18;
        QQuickItem* last = nullptr;
        // Listed from top to bottom, as y is carried from one part to the next. A height of -1
        // means the height is not fixed here and is taken from the item.
        for (const auto& [name, height] :
            { std::pair("VoiceTalkStatusBox", 54.0), std::pair("VoiceLevelMeter", 8.0),
                std::pair("VoiceMicToggleBlock", -1.0), std::pair("VoiceCheckList", -1.0) }) {
            QQuickItem* part = below(name);
            ASSERT_NE(part, nullptr) << name;
            // The first part sits at the padding, 18; the meter then at 18 + 54 + 12 = 84 and the
            // microphone row at 84 + 8 + 12 = 104.
            EXPECT_EQ(item_rect(part, card()).topLeft(), QPointF(18, y)) << name;
            EXPECT_EQ(part->width(), 384) << name;
            if (height > 0) {
                EXPECT_EQ(part->height(), height) << name;
            }
            y += part->height() + 12;
            last = part;
        }
        // After the loop, last points to the check list, the lowest of the four parts.
        const QList<QQuickItem*> lines = named_below(last, "VoiceCheckLine");
        ASSERT_EQ(lines.size(), c.rows.size());
        if (lines.isEmpty()) {
            EXPECT_EQ(last->height(), 0);
        } else {
            const double one = lines[0]->height();
            // Three lines have two gaps of 3 px between them, which gives the 6.
            EXPECT_NEAR(last->height(), 3 * one + 6, 0.5);
            EXPECT_NEAR(item_rect(lines[1], last).y(), one + 3, 0.5);
        }
        // y has run one 12 px gap past the last part, so that gap is taken off and the lower
        // padding of 18 added. An empty list still keeps the gap above it.
        EXPECT_NEAR(card()->height(), y - 12 + 18, 0.5);
        bridge.set_page("");
    }
}

TEST_F(VoicePage, TalkBoxShowsTheHintOrTheStatusInTheStateColours)
{
    struct Case
    {
        int state;
        const char* status;
        const char* key;
        const char* fill;
        const char* frame;
    };
    // State and status text act independently: the state picks the colours and the text decides
    // between hint and status line. State 0 with a text therefore keeps the resting colours, and
    // the unknown state 7 falls back to them.
    const Case cases[] = {
        { 0, "", "T", "#CC241938", "#3DB48CFF" },
        { 0, "", "F4", "#CC241938", "#3DB48CFF" },
        { 0, "", "", "#CC241938", "#3DB48CFF" },
        { 1, "ไมค์เปิดตลอด", "T", "#293DDC84", "#3DDC84" },
        { 1, "🔊 กำลังพูด…", "T", "#293DDC84", "#3DDC84" },
        { 2, "ปิดไมค์อยู่", "T", "#29E5484D", "#E5484D" },
        { 0, "ไมค์เปิดตลอด", "T", "#CC241938", "#3DB48CFF" },
        { 7, "", "T", "#CC241938", "#3DB48CFF" },
    };
    open_ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + c.status + " " + c.key);
        bridge.set_ptt_state(c.state);
        bridge.set_ptt_status_text(c.status);
        bridge.set_ptt_key(c.key);
        ASSERT_TRUE(next_frame(window()));
        QQuickItem* box = below("VoiceTalkStatusBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->height(), 54);
        EXPECT_TRUE(near_colour(colour_of(box), QColor(c.fill)));
        EXPECT_TRUE(near_colour(
            box->property("border").value<QObject*>()->property("color").value<QColor>(), QColor(c.frame)));
        // An empty status means the three hint parts are present and the status label is absent; a
        // filled one means the reverse.
        const bool hint = QByteArray(c.status).isEmpty();
        QList<QQuickItem*> parts;
        // The parts are collected from left to right. Both the indexes into parts and the centring
        // sum below rely on that order.
        for (const char* name : { "VoiceHoldLabel", "VoiceHoldKey", "VoiceToTalkLabel" }) {
            QQuickItem* part = quick_test::find_item(box, name);
            EXPECT_EQ(part != nullptr, hint) << name;
            if (part)
                parts << part;
        }
        QQuickItem* status = quick_test::find_item(box, "VoiceTalkStatusLabel");
        EXPECT_EQ(status != nullptr, !hint);
        if (status) {
            parts << status;
            EXPECT_EQ(shown_text(status), c.status);
            EXPECT_EQ(status->property("font").value<QFont>().weight(), 600);
        } else {
            EXPECT_EQ(shown_text(parts[0]), "กดค้าง");
            EXPECT_EQ(shown_text(parts[2]), "เพื่อพูด");
            QQuickItem* cap = parts[1];
            QQuickItem* label = quick_test::find_item(cap, "keyLabel");
            EXPECT_EQ(shown_text(label), c.key);
            EXPECT_EQ(cap->height(), 22);
            // The key cap grows with its label, 7 px on each side, and keeps that padding when the
            // key is empty. Its y of 16 centres 22 px in the 54 px box.
            EXPECT_NEAR(cap->width(), label->implicitWidth() + 14, 0.5);
            EXPECT_NEAR(item_rect(cap, box).y(), 16, 0.5);
        }
        // Centred as a group, 8 px between neighbours.
        double total = -8;
        // The sum starts at -8 because n parts have n - 1 gaps. Parts of 60, 24 and 50 px give 150
        // in total, so the group starts at (384 - 150) / 2 = 117.
        for (QQuickItem* p : parts)
            total += p->width() + 8;
        double x = (384 - total) / 2;
        for (QQuickItem* p : parts) {
            EXPECT_NEAR(item_rect(p, box).x(), x, 0.5) << p->objectName().toStdString();
            x += p->width() + 8;
        }
    }
}

TEST_F(VoicePage, MeterFillsItsShareOfTheTrack)
{
    // The level is a share of the 384 px track, clamped at both ends: 0.5 gives 192, 1.7 stops at
    // the full 384, and -0.2 gives 0 rather than a negative width.
    const std::pair<float, double> cases[]
        = { { 0.5f, 192 }, { 1.0f, 384 }, { 1.7f, 384 }, { -0.2f, 0 }, { 0, 0 } };
    open_ready();
    QQuickItem* meter = below("VoiceLevelMeter");
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->size(), QSizeF(384, 8));
    EXPECT_EQ(meter->property("radius").toDouble(), 4);
    // The same fill item is kept through the cases, so the checks show that it follows the bridge
    // without the page being reopened.
    QQuickItem* fill = quick_test::find_item(meter, "meterFill");
    for (const auto& [level, width] : cases) {
        SCOPED_TRACE(level);
        bridge.set_mic_level(level);
        EXPECT_NEAR(fill->width(), width, 0.5);
    }
    // The fill is rounded as the track is, a narrower pill while it is short.
    bridge.set_mic_level(0.5f);
    EXPECT_EQ(fill->property("radius").toDouble(), 4);
    bridge.set_mic_level(0.01f);
    // At 0.01 the fill is 3.84 px wide, less than the track's 8 px height, so its radius is half
    // its width, 1.92, instead of 4.
    EXPECT_NEAR(fill->property("radius").toDouble(), 384 * 0.01 / 2, 0.01);
}

TEST_F(VoicePage, MicrophoneRowButtonAndPushToTalkSwitch)
{
    struct Case
    {
        bool muted;
        const char* text;
        const char* kind;
    };
    // Being muted is the state that stands out: the button then has the danger kind, no border and
    // a heavier label, and its text offers to switch the microphone on.
    const Case cases[] = { { true, "🎙️ เปิดไมค์", "danger" }, { false, "🔇 ปิดไมค์", "" } };
    open_ready();
    QQuickItem* block = below("VoiceMicToggleBlock");
    ASSERT_NE(block, nullptr);
    QQuickItem* button = quick_test::find_item(block, "micToggleButton");
    QQuickItem* ptt = quick_test::find_item(block, "pttToggle");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bridge.set_mic_muted(c.muted);
        EXPECT_EQ(button->property("text").toString(), c.text);
        EXPECT_EQ(button->property("kind").toString(), c.kind);
        QQuickItem* face = quick_test::find_item(button, "face");
        EXPECT_EQ(face->property("border").value<QObject*>()->property("width").toInt(), c.muted ? 0 : 1);
        EXPECT_EQ(quick_test::find_item(button, "label")->property("font").value<QFont>().weight(),
            c.muted ? 600 : 500);
        EXPECT_NEAR(button->width(), button->property("label_width").toDouble() + 30, 0.5);
        EXPECT_EQ(button->height(), 36);
        // The switch takes what the button leaves. With a button of 110 px it starts at 122 and is
        // 262 px wide, so a change of caption moves and resizes it.
        EXPECT_NEAR(item_rect(ptt, block).x(), button->width() + 12, 0.5);
        EXPECT_NEAR(button->width() + 12 + ptt->width(), 384, 0.5);
        EXPECT_EQ(block->width(), 384);
        EXPECT_EQ(block->height(), 36);
    }
    click(kit::centre_of(button));
    EXPECT_EQ(mute_toggles, 1);

    // The test relies on the bridge starting in push-to-talk mode; without that, the click below
    // would turn the switch on instead of off.
    ASSERT_TRUE(bridge.ptt_mode());
    EXPECT_TRUE(ptt->property("checked").toBool());
    EXPECT_EQ(shown_text(quick_test::find_item(ptt, "label")), "กดค้างเพื่อพูด");
    click(kit::centre_of(ptt));
    EXPECT_FALSE(bridge.ptt_mode());
    EXPECT_EQ(ptt_calls, QList<bool> { false });
    // A change made elsewhere moves the switch again.
    bridge.set_ptt_mode(true);
    // This holds just if the click left the switch's link to the bridge intact; a switch that had
    // taken its own value for good would stay off.
    EXPECT_TRUE(ptt->property("checked").toBool());
}

TEST_F(VoicePage, VolumePercentAndSliderCalls)
{
    // The label rounds to whole percent, so 37.5 reads 38 and 12.4 reads 12. The slider keeps the
    // fraction, even though its step is 1.
    const std::pair<float, const char*> shown[]
        = { { 37.5f, "38%" }, { 100, "100%" }, { 200, "200%" }, { 0, "0%" }, { 12.4f, "12%" } };
    open("voice");
    QQuickItem* percent = below("volumePercent");
    QQuickItem* slider = below("volumeSlider");
    ASSERT_TRUE(percent && slider);
    for (const auto& [v, text] : shown) {
        bridge.set_master_volume(v);
        EXPECT_EQ(shown_text(percent), text);
        EXPECT_NEAR(slider->property("value").toDouble(), v, 1e-4);
    }
    EXPECT_TRUE(volume_calls.isEmpty()); // the bridge's own changes call nothing
    EXPECT_EQ(slider->property("from").toDouble(), 0);
    EXPECT_EQ(slider->property("to").toDouble(), 200);
    EXPECT_EQ(slider->property("stepSize").toDouble(), 1);
    EXPECT_EQ(slider->width(), 384);

    // An assistive tool sets a value; then the keyboard steps it.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(slider);
    ASSERT_TRUE(a && a->valueInterface());
    // A value set through the accessibility interface must count as a user's change: one callback,
    // unlike the bridge's own changes above.
    a->valueInterface()->setCurrentValue(120);
    ASSERT_EQ(volume_calls.size(), 1);
    EXPECT_FLOAT_EQ(volume_calls[0].first, 120);
    EXPECT_FLOAT_EQ(volume_calls[0].second, 120); // the bridge already holds it
    EXPECT_EQ(shown_text(percent), "120%");
    // Key events go to the focused item, so the slider takes focus first. One press of Right adds
    // one step, from 120 to 121.
    slider->forceActiveFocus();
    QTest::keyClick(window(), Qt::Key_Right);
    ASSERT_EQ(volume_calls.size(), 2);
    EXPECT_FLOAT_EQ(volume_calls[1].first, 121);
    EXPECT_FLOAT_EQ(bridge.master_volume(), 121);
    // A change smaller than a millionth is none.
    slider->setProperty("value", 121.0000001);
    // The value moved by a ten-millionth, so the count of calls must still be that of the two real
    // changes.
    EXPECT_EQ(volume_calls.size(), 2);
}

TEST_F(VoicePage, ChooserFollowsTheShownIndexUntilThePick)
{
    bridge.set_mic_devices({ { "ไมค์เริ่มต้นของระบบ" }, { "USB mic" }, { "Headset" } });
    // set_voice_range supplies the index the chooser shows: 1 here selects the second device, and
    // 0 below goes back to the first.
    bridge.set_voice_range(1);
    open("voice");
    QQuickItem* chooser = below("micChooser");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->property("count").toInt(), 3);
    EXPECT_EQ(chooser->property("currentIndex").toInt(), 1);
    EXPECT_EQ(chooser->property("displayText").toString(), "USB mic");
    bridge.set_voice_range(0);
    EXPECT_EQ(chooser->property("currentIndex").toInt(), 0);
    EXPECT_EQ(chooser->width(), 384);
    EXPECT_GE(chooser->height(), 32);

    chooser->forceActiveFocus();
    // Down on the closed box moves from index 0 to 1 and is reported once as a pick.
    QTest::keyClick(window(), Qt::Key_Down);
    EXPECT_EQ(mic_picks, QList<int> { 1 });
    EXPECT_EQ(chooser->property("currentIndex").toInt(), 1);
    // Index 2 is neither the old value nor the picked one, so a chooser still following the bridge
    // would be noticed.
    bridge.set_voice_range(2); // after the pick the box keeps it
    EXPECT_EQ(chooser->property("currentIndex").toInt(), 1);
}

TEST_F(VoicePage, CheckLinesTickOrCrossAndWrap)
{
    const QString long_text = QString("ส่งเสียงออก 120 · เซิร์ฟได้รับ 118 ").repeated(5);
    bridge.set_voice_check_rows({ { "abc", true }, { "abc", false }, { "", true }, { long_text, false } });
    open_ready();
    const QList<QQuickItem*> lines = named_below(below("VoiceCheckList"), "VoiceCheckLine");
    ASSERT_EQ(lines.size(), 4);
    // The mark and the colour come from the flag alone: the same text appears once with each. An
    // empty text still shows its mark, with the space after it.
    const struct
    {
        QString text;
        const char* colour;
    } want[] = { { "✔ abc", "#3DDC84" }, { "✖ abc", "#FF5A64" }, { "✔ ", "#3DDC84" },
        { "✖ " + long_text, "#FF5A64" } };
    double y = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown_text(lines[i]), want[i].text);
        EXPECT_TRUE(near_colour(colour_of(lines[i]), QColor(want[i].colour)));
        EXPECT_EQ(lines[i]->width(), 384);
        // Each line's y builds on the real heights of those above it, so the rule of 3 px between
        // lines does not depend on the font.
        EXPECT_NEAR(lines[i]->y(), y, 0.5);
        y += lines[i]->height() + 3;
    }
    // One and a half times a single line leaves room for rounding while still telling two lines
    // from one.
    EXPECT_GT(lines[3]->height(), 1.5 * lines[0]->height()); // wrapped
}

TEST_F(VoicePage, ColumnsAndHowItWorksCard)
{
    bridge.set_voice_mode_text("(ระยะ 60 ม.)");
    open("voice");
    QQuickItem* page = below("VoicePage");
    ASSERT_NE(page, nullptr);
    // On its own the page fills the host. Its 20 px margins leave 1000 px for the header and the
    // columns.
    EXPECT_EQ(item_rect(page, host()), QRectF(0, 0, 1040, 696));
    QQuickItem* body = below("voiceBody");
    QQuickItem* header = below("voiceHeader");
    EXPECT_EQ(item_rect(header, page).topLeft(), QPointF(20, 20));
    EXPECT_EQ(header->width(), 1000);
    EXPECT_NEAR(item_rect(body, page).y(), 20 + header->height() + 14, 0.5);
    EXPECT_EQ(below("voiceLeftColumn")->width(), 420);
    // The left column's 420 px and a gap of 14 put the right column at 434, which leaves it 566
    // px.
    EXPECT_EQ(item_rect(below("voiceRightColumn"), body).x(), 434);
    EXPECT_EQ(below("voiceRightColumn")->width(), 1000 - 434);
    QQuickItem* talk = card();
    QQuickItem* mic = below("voiceMicCard");
    EXPECT_EQ(item_rect(mic, body).y(), talk->height() + 14);
    const QString texts[]
        = { "🎧 วิธีทำงาน", "(ระยะ 60 ม.)", "ได้ยินเสียงผู้เล่นที่อยู่ใกล้เองอัตโนมัติ ยิ่งไกลยิ่งเบา เกินระยะแล้วไม่ได้ยิน",
              "แอปไม่แสดงชื่อหรือจำนวนคนที่อยู่ใกล้ เพื่อไม่ให้ใช้เป็นเรดาร์", "ปรับความดังรวมได้ที่ \"เสียงคนอื่น (รวม)\" ด้านซ้าย" };
    const QList<QQuickItem*> how = below("howTexts")->childItems();
    // Asserted before the loop, which indexes five children; the order of the children is also the
    // order from top to bottom.
    ASSERT_EQ(how.size(), 5);
    double y = 18;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown_text(how[i]), texts[i]);
        EXPECT_NEAR(item_rect(how[i], below("voiceHowCard")).y(), y, 0.5);
        y += how[i]->height() + 10;
    }
    // The loop ends one 10 px gap below the last text; that gap is taken off and the lower padding
    // of 18 added.
    EXPECT_NEAR(below("voiceHowCard")->height(), y - 10 + 18, 0.5);
    for (const char* name : { "voiceTalkCard", "voiceMicCard", "voiceHowCard" }) {
        // QML adds a generated suffix to the class names of its types, so the name is compared by
        // its beginning.
        EXPECT_TRUE(QByteArray(below(name)->metaObject()->className()).startsWith("CardFrame")) << name;
    }
    // Microphone card: heading, chooser, volume row, slider, 10 apart.
    double my = 18;
    for (const char* name : { "micHeading", "micChooser", "volumeRow", "volumeSlider" }) {
        // The height is compared with the item's own, so this checks the place and the 384 px
        // width, while the running sum ties the heights together.
        EXPECT_EQ(item_rect(below(name), mic), QRectF(18, my, 384, below(name)->height())) << name;
        my += below(name)->height() + 10;
    }
    EXPECT_NEAR(mic->height(), my - 10 + 18, 0.5);
    EXPECT_EQ(shown_text(below("micHeading")), "ไมโครโฟน");
    EXPECT_EQ(shown_text(below("mixHeading")), "เสียงคนอื่น (รวม)");
}

TEST_F(VoicePage, SettingsVoiceTabHoldsTheSamePage)
{
    bridge.set_settings_tab(4);
    bridge.set_voice_ready(true);
    // Set before the page opens, so the first width, 0.25 * 384 = 96, checks the starting value
    // and the later 192 a live change.
    bridge.set_mic_level(0.25f);
    open("settings");
    QQuickItem* page = below("VoicePage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(item_rect(page, host()).x(), 20);
    EXPECT_EQ(page->width(), host()->width() - 40);
    // In the settings tab the page is as tall as its content, not stretched to the host as it is
    // on the voice page.
    EXPECT_NEAR(page->height(), page->implicitHeight(), 0.5);
    QQuickItem* fill = quick_test::find_item(page, "meterFill");
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->width(), 96, 0.5);
    bridge.set_mic_level(0.5f);
    EXPECT_NEAR(fill->width(), 192, 0.5);
}

// Every text from the system or the service shows literally.
TEST_F(VoicePage, OutsideTextsArePlain)
{
    const QString markup = "<b>x</b>&amp;<img src=\"a.png\">";
    bridge.set_mic_status_text(markup);
    bridge.set_voice_mode_text(markup);
    bridge.set_mic_devices({ { markup } });
    // Index 0 selects the one device, so that its name appears in the chooser's closed box.
    bridge.set_voice_range(0);
    open("voice");
    // A lambda, because the set of matching texts changes with readiness and has to be gathered
    // again after it.
    const auto shown = [&] {
        return items_below(host(), [&](QQuickItem* i) {
            return i->inherits("QQuickText") && i->property("text").toString().contains(markup);
        });
    };
    QList<QQuickItem*> texts = shown();
    EXPECT_EQ(texts.size(), 3); // the prepare caption, the range line, the chosen device
    bridge.set_ptt_status_text(markup);
    bridge.set_voice_check_rows({ { markup, true } });
    // Becoming ready removes the prepare caption and adds two texts, so the count goes from 3 to 4
    // while the range line and the device stay.
    bridge.set_voice_ready(true);
    texts = shown();
    EXPECT_EQ(texts.size(), 4); // the status line and the check line replace the caption
    for (QQuickItem* t : texts) {
        EXPECT_EQ(t->property("textFormat").toInt(), 0) << t->objectName().toStdString(); // Text.PlainText
        // The check line puts its mark before the text, so the comparison is with the end of the
        // string and not the whole.
        EXPECT_TRUE(t->property("text").toString().endsWith(markup));
    }
}
