// The settings page's HUD look, version and smoothness sections, in the
// signed-in main window with the shell's own state behind the bridge (quiet
// devices and service), and the HUD look miniature on its own.
#include "settings_fixture.h"

#include "bridge/uirules.h"
#include "platform/renderer.h"
#include "window/scenegraph.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_test;
using settings_test::SettingsShell;

namespace {

// --- the miniature ------------------------------------------------------------

class Preview : public kit::Kit
{
protected:
    QQuickItem* show_style(const char* style, int width = 134)
    {
        return show_qml(QByteArray("import Morkalin.Ui\nHudStylePreview { width: ")
                + QByteArray::number(width) + "; style: \"" + style + "\" }",
            { 300, 100 });
    }
    // The parts that exist, by name, and the marks of one.
    QStringList parts(QQuickItem* preview) const
    {
        QStringList out;
        for (QQuickItem* slot : preview->childItems()) {
            if (quick_test::loaded(slot))
                out << slot->objectName();
        }
        return out;
    }
    QList<QRectF> marks(QQuickItem* preview, const char* part) const
    {
        QList<QRectF> out;
        for (QQuickItem* m : named_below(child(preview, part), "mark"))
            out << item_rect(m, preview);
        return out;
    }
};

} // namespace

TEST_F(Preview, EachLookShowsItsTwoParts)
{
    const struct
    {
        const char* style;
        QStringList parts;
    } cases[] = { { "compass", { "compassRing", "barStack" } }, { "hex", { "hexBadge", "hexStatRow" } },
        { "minimal", { "minimalDisc", "minimalRings" } }, { "panel", { "statBlock", "barStack" } },
        { "numbers", { "statBlock", "numberRow" } }, { "classic", { "statBlock", "classicBars" } },
        { "strip", { "statBlock", "barStack" } }, { "", {} }, { "Hex", {} } };
    for (const auto& c : cases) {
        QQuickItem* p = show_style(c.style);
        EXPECT_EQ(parts(p), c.parts) << c.style;
        EXPECT_EQ(p->height(), 70);
        delete window;
        window = nullptr;
    }
}

TEST_F(Preview, MarksSitWhereTheCardWidthPutsThem)
{
    const auto xs = [](const QList<QRectF>& r) {
        QList<double> out;
        for (const QRectF& m : r)
            out << m.x();
        return out;
    };
    QQuickItem* p = show_style("hex");
    EXPECT_EQ(xs(marks(p, "hexStatRow")), (QList<double> { 66, 92, 118, 144 }));
    delete window;
    p = show_style("minimal");
    EXPECT_EQ(xs(marks(p, "minimalRings")), (QList<double> { 64, 91, 118, 145 }));
    delete window;
    p = show_style("numbers");
    const QList<QRectF> numbers = marks(p, "numberRow");
    EXPECT_EQ(xs(numbers), (QList<double> { 70, 105, 140, 175 }));
    EXPECT_EQ(numbers.first().width(), 29);
    delete window;
    p = show_style("classic");
    const QList<QRectF> bars = marks(p, "classicBars");
    ASSERT_EQ(bars.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bars[i], QRectF(10, 38 + 8 * i, 134 - 20, 4));
    EXPECT_EQ(item_rect(child(p, "block"), p), QRectF(8, 6, 134 - 16, 26));
    delete window;
    window = nullptr;

    // Panel to strip: the same block and bars, narrower and moved.
    p = show_style("panel");
    QPointer<QQuickItem> block = child(p, "block");
    EXPECT_EQ(block->width(), 54);
    EXPECT_EQ(marks(p, "barStack").first(), QRectF(72, 12, 134 - 82, 5));
    p->setProperty("style", "strip");
    EXPECT_EQ(child(p, "block"), block.data());
    EXPECT_EQ(block->width(), 40);
    EXPECT_EQ(marks(p, "barStack").first(), QRectF(56, 12, 134 - 66, 5));
}

// --- the sections in the window -----------------------------------------------

namespace {

class Sections : public settings_test::SettingsShell
{
protected:
    // Tall enough for the whole HUD look card without scrolling.
    void tall_window()
    {
        resize(1280, 1060);
        ASSERT_TRUE(next_frame(window()));
    }
    QList<QQuickItem*> cards() const
    {
        QList<QQuickItem*> out;
        for (QQuickItem* c : named_below(below("HudLookSection"), "HudStyleOptionRow")) {
            if (c->isVisible())
                out << c;
        }
        return out;
    }
    QQuickItem* card(const QString& id) const
    {
        for (QQuickItem* c : cards()) {
            if (c->property("style_id").toString() == id)
                return c;
        }
        return nullptr;
    }
};

} // namespace

// Three lines of cards; a click asks for the look, and the outline and the
// mark move once the program has stored it.
TEST_F(Sections, StyleCardsChooseTheLook)
{
    start(1);
    const QList<QQuickItem*> lists = named_below(below("HudLookSection"), "HudStyleList");
    ASSERT_EQ(lists.size(), 3);
    const QStringList expected[]
        = { { "hex", "numbers", "compass" }, { "panel", "minimal", "classic" }, { "strip" } };
    for (int i = 0; i < 3; ++i) {
        QStringList ids;
        for (QQuickItem* c : named_below(lists[i], "HudStyleOptionRow")) {
            if (c->isVisible()) {
                ids << c->property("style_id").toString();
                EXPECT_EQ(c->height(), 128);
                EXPECT_GE(c->width(), 150);
            }
        }
        EXPECT_EQ(ids, expected[i]) << i;
    }
    EXPECT_EQ(card("strip")->width(), lists[2]->width());
    EXPECT_EQ(shown_text(quick_test::find_item(card("hex"), "name")), "1  รังผึ้ง");

    QStringList asked;
    const auto handler = shell_handlers(*state).hud_option_a.fn;
    bridge.on_hud_option_a([&, handler](const QString& id) {
        asked << id;
        EXPECT_FALSE(card("compass")->property("selected").toBool()); // not before it is stored
        handler(id);
    });
    click(kit::centre_of(card("compass")));
    EXPECT_EQ(asked, QStringList { "compass" });
    EXPECT_EQ(stored().value("overlayStyle").toString(), "compass");
    QQuickItem* chosen = card("compass");
    ASSERT_TRUE(wait_until([&] { return quick_test::find_item(chosen, "HudStyleCheckMark") != nullptr; }));
    EXPECT_EQ(chosen->property("border").value<QObject*>()->property("width").toInt(), 2);
    EXPECT_TRUE(near_colour(
        chosen->property("border").value<QObject*>()->property("color").value<QColor>(), QColor("#9B4DFF")));
    EXPECT_TRUE(
        near_colour(quick_test::find_item(chosen, "HudStyleCheckMark")->property("color").value<QColor>(),
            QColor("#FF5A64")));
    EXPECT_EQ(quick_test::find_item(card("numbers"), "HudStyleCheckMark"), nullptr);
}

// The four corner chips share the card's content width equally, 6 px
// apart, whatever their labels: in the 1280 px window the card is 1000 wide,
// so each chip is (964 - 18) / 4 = 236.5 wide from x 278 on. Read from the
// chips' borders on screen, the only pixels brighter than the card there.
TEST_F(Sections, CornerChipsShareTheWidthEqually)
{
    // A free position: no chip is drawn selected.
    start(1, R"({"overlayX":40,"overlayY":50})");
    QQuickItem* strip = below("cornerChips");
    const QRectF at(strip->mapToScene(QPointF(0, 0)), strip->size());
    ASSERT_LT(at.bottom(), window()->height());
    const QImage shown = window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    const int row = int(at.y() + 16);
    const int card_blue = qBlue(shown.pixel(int(at.x()) - 4, row));
    // Runs of bright pixels along the chips' middle, each as its weighted
    // centre: the borders, and the labels far inside the chips.
    QList<double> runs;
    double sum = 0, weight = 0;
    for (int x = int(at.x()) - 4; x <= int(at.right()) + 4; ++x) {
        // Over the card's blue: the chips' fill some 13, their borders 50.
        const int excess = qBlue(shown.pixel(x, row)) - card_blue - 18;
        if (excess > 0) {
            sum += (x + 0.5) * excess;
            weight += excess;
        } else if (weight > 0) {
            runs << sum / weight;
            sum = weight = 0;
        }
    }
    // Each chip's left and right border: one run within 2.5 px of where it
    // belongs (the chips stand 6 px apart; the labels 60 px or more inside).
    for (int i = 0; i < 4; ++i) {
        const double left = 278 + i * 242.5;
        for (const double edge : { left, left + 236.5 }) {
            SCOPED_TRACE(edge);
            QList<double> near;
            for (const double r : runs)
                if (std::abs(r - edge) < 2.5)
                    near << r;
            ASSERT_EQ(near.size(), 1) << [&] {
                QStringList all;
                for (const double r : runs)
                    all << QString::number(r);
                return QStringLiteral("runs at %1 (strip %2,%3 %4)")
                    .arg(all.join(' '))
                    .arg(at.x())
                    .arg(at.y())
                    .arg(at.width())
                    .toStdString();
            }();
            // A border's centre is half a pixel inside its chip.
            EXPECT_NEAR(near[0] + (edge == left ? -0.5 : 0.5), edge, 1.0);
        }
    }
}

// The slider sends a multiple of 5 on release and shows whole percents; the
// corner chips follow the stored corner.
TEST_F(Sections, SizeSliderAndCornerChips)
{
    start(1, R"({"overlayScale":0.725,"overlayX":40,"overlayY":50})");
    EXPECT_EQ(shown_text(below("sizeValue")), "73%");
    EXPECT_EQ(below("cornerChips")->property("current_index").toInt(), -1);

    QQuickItem* chip = quick_test::find_item(below("cornerChips"), "tab1");
    click(kit::centre_of(chip));
    const QJsonObject o = stored();
    EXPECT_EQ(o.value("overlayCorner").toString(), "tr");
    EXPECT_TRUE(o.value("overlayX").isNull() || !o.contains("overlayX"));
    EXPECT_TRUE(wait_until([&] { return chip->property("selected").toBool(); }));

    // A drag to a point and a release there.
    QList<float> sent;
    const auto handler = shell_handlers(*state).hud_option_b.fn;
    bridge.on_hud_option_b([&, handler](float v) {
        sent << v;
        handler(v);
    });
    tall_window();
    QQuickItem* slider = below("sizeSlider");
    // Where the handle's centre is at a value.
    const auto at_value = [&](double v) {
        const double handle = slider->property("handle").value<QQuickItem*>()->width();
        const double travel = slider->property("availableWidth").toDouble() - handle;
        const double left = slider->property("leftPadding").toDouble() + handle / 2;
        const double pos = (v - 60) / 100;
        return slider->mapToScene(QPointF(left + pos * travel, slider->height() / 2)).toPoint();
    };
    QTest::mousePress(window(), Qt::LeftButton, {}, at_value(75));
    QTest::mouseMove(window(), at_value(80));
    QTest::mouseMove(window(), at_value(83));
    ASSERT_TRUE(wait_until([&] { return std::abs(bridge.hud_scale_percent() - 83) < 0.5; }));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(shown_text(below("sizeValue")), ui_rules::hud_scale_text(bridge.hud_scale_percent()));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at_value(83));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], 85);
    EXPECT_TRUE(wait_until([&] { return slider->property("value").toDouble() == sent[0]; }));
    EXPECT_NEAR(stored().value("overlayScale").toDouble(), sent[0] / 100.0, 1e-6);
}

// The drag button names what a press will do; the hint shows exactly while
// the HUD can be dragged. The statistics switch stores its state.
TEST_F(Sections, DragModeButtonHintAndStatisticsSwitch)
{
    start(1);
    QQuickItem* drag = below("dragButton");
    EXPECT_EQ(drag->property("text").toString(), "✋ ลากย้ายตำแหน่ง HUD");
    EXPECT_EQ(below("HudDragHint"), nullptr);
    const double plain_height = below("HudLookSection")->height();
    bridge.set_hud_drag_mode(true);
    QQuickItem* hint = nullptr;
    ASSERT_TRUE(wait_until([&] { return (hint = below("HudDragHint")) != nullptr; }));
    EXPECT_EQ(drag->property("text").toString(), "✅ เสร็จ (บันทึกตำแหน่ง)");
    EXPECT_EQ(shown_text(hint).toUtf8().size(), 246);
    EXPECT_EQ(shown_text(hint),
        "ลาก HUD บนจอไปวางตรงไหนก็ได้ แล้วกด \"เสร็จ\" · ระหว่างนี้ HUD จะรับเมาส์ (เล่นเกมไม่ได้ชั่วคราว)");
    EXPECT_TRUE(wait_until([&] {
        return std::abs(below("HudLookSection")->height() - (plain_height + hint->height() + 12)) < 0.5;
    }));
    bridge.set_hud_drag_mode(false);
    EXPECT_TRUE(wait_until([&] { return below("HudDragHint") == nullptr; }));

    tall_window();
    QQuickItem* perf = below("perfSwitch");
    EXPECT_FALSE(perf->property("checked").toBool());
    click(kit::centre_of(perf));
    EXPECT_TRUE(stored().value("devHud").toBool());
    EXPECT_TRUE(bridge.hud_dev());
    // Published from elsewhere: the switch follows, also after the click.
    bridge.hud_dev_set(false);
    EXPECT_TRUE(wait_until([&] { return !perf->property("checked").toBool(); }));
}

// The version card at start, after a check and with an offered update.
TEST_F(Sections, VersionCardAndTheEggHost)
{
    start(3);
    EXPECT_EQ(shown_text(below("versionTitle")), "MORKALIN VOICE");
    EXPECT_EQ(shown_text(below("versionLine")), "เวอร์ชัน " + bridge.app_version());
    EXPECT_TRUE(bridge.app_version().endsWith(" · native"));
    EXPECT_EQ(below("VersionStatusLine"), nullptr);
    EXPECT_EQ(below("UpdateEggTree"), nullptr);
    // The two sections of the tab, version above smoothness, 14 px apart.
    QQuickItem* version = below("SettingsVersionSection");
    QQuickItem* smooth = below("SettingsPerformanceSection");
    ASSERT_NE(smooth, nullptr);
    EXPECT_EQ(version->x(), smooth->x());
    EXPECT_NEAR(item_rect(smooth, version).y(), version->height() + 14, 0.5);
    const double card = version->height();
    EXPECT_NEAR(card,
        22 + below("versionTitle")->height() + 14 + below("versionLine")->height() + 14
            + below("versionNote")->height() + 14 + 36 + 22,
        0.5);

    int checks = 0;
    bridge.on_update_check([&] {
        ++checks;
        bridge.set_update_status_text("กำลังตรวจหาอัปเดต…");
    });
    click(kit::centre_of(below("checkButton")));
    EXPECT_EQ(checks, 1);
    QQuickItem* status = nullptr;
    ASSERT_TRUE(wait_until([&] { return (status = below("VersionStatusLine")) != nullptr; }));
    EXPECT_EQ(shown_text(status), "กำลังตรวจหาอัปเดต…");

    int starts = 0;
    bridge.on_update_start([&] { ++starts; });
    bridge.set_update_latest_version("0.7.30");
    bridge.set_update_available(true);
    QQuickItem* host = nullptr;
    ASSERT_TRUE(wait_until([&] { return (host = below("UpdateEggTree")) != nullptr; }));
    QQuickItem* egg = quick_test::find_item(host, "egg");
    const struct
    {
        float progress;
        const char* version_text;
        const char* label;
        bool pressable;
        bool failure;
    } states[] = {
        { -1, "", "กดไข่เพื่ออัปเดตเป็น v0.7.30", true, false },
        { 0, "กำลังดาวน์โหลด v0.7.30…", "กำลังดาวน์โหลด v0.7.30…", false, false },
        { 0.5f, "กำลังดาวน์โหลด 53%", "กำลังดาวน์โหลด 53%", false, false },
        { 1, "ฟักแล้ว! กำลังเปิด v0.7.30…", "ฟักแล้ว! กำลังเปิด v0.7.30…", false, false },
        { -1, "อัปเดตไม่สำเร็จ: หมดเวลา · กดไข่อีกครั้งเพื่อลองใหม่", "กดไข่เพื่ออัปเดตเป็น v0.7.30", true, true },
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.label);
        bridge.set_update_version_text(QString::fromUtf8(s.version_text));
        bridge.set_update_progress(s.progress);
        ASSERT_TRUE(
            wait_until([&] { return shown_text(quick_test::find_item(host, "eggLabel")) == s.label; }));
        EXPECT_EQ(quick_test::find_item(host, "eggFailure") != nullptr, s.failure);
        if (s.failure) {
            QQuickItem* line = quick_test::find_item(host, "eggFailure");
            EXPECT_EQ(shown_text(line), QString::fromUtf8(s.version_text));
            EXPECT_TRUE(near_colour(line->property("color").value<QColor>(), QColor("#FF5A64")));
        }
        // A pointing hand exactly while a press starts the update.
        const QList<QQuickItem*> touch
            = items_below(egg, [](QQuickItem* i) { return i->inherits("QQuickMouseArea"); });
        ASSERT_EQ(touch.size(), 1);
        EXPECT_EQ(touch[0]->cursor().shape(), s.pressable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        const int before = starts;
        click(kit::centre_of(egg));
        EXPECT_EQ(starts - before, s.pressable ? 1 : 0);
    }
    bridge.set_update_available(false);
    EXPECT_TRUE(wait_until([&] { return below("UpdateEggTree") == nullptr; }));
}

namespace {

// The renderer as the start-up chooses it, forced the way a developer does
// with MORKALIN_RENDERER, then the scene graph that draws the windows on this
// machine (through OpenGL, or in software without a graphics device); put
// back to the test run's own afterwards.
class RendererForced : public settings_test::SettingsShell
{
protected:
    void force(const char* renderer, bool device)
    {
        qputenv("MORKALIN_RENDERER", renderer);
        choose_renderer(true);
        const GraphicsProbe probe { [device] { return device; },
            [] { return QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"); } };
        renderer_follow_scene_graph(scene_graph_choose(!gpu_in_use(), QString(), probe));
    }
    void TearDown() override
    {
        SettingsShell::TearDown();
        qputenv("MORKALIN_RENDERER", "software");
        choose_renderer(false);
        qunsetenv("MORKALIN_RENDERER");
    }
    int logged(const QByteArray& line) const { return int(dir.read("native.log").count(line)); }
};

struct RendererLook
{
    bool on;
    const char* status;
    bool restart;
};

struct RendererCase
{
    const char* name;
    const char* renderer; // what the start-up chose
    bool device; // whether the machine has a graphics device
    const char* mode; // the stored renderMode
    const char* marker; // contents of the "render-safe" marker, or none
    RendererLook start;
    QList<RendererLook> flips; // after each flip of the switch
};

class RendererRows : public RendererForced, public ::testing::WithParamInterface<RendererCase>
{
};

const char* const kOnCard = "ตอนนี้: ใช้การ์ดจอ (ลื่น กิน CPU น้อย)";
const char* const kCompatible = "ตอนนี้: โหมดเข้ากันได้ (ใช้ CPU วาดหน้าจอ)";
const char* const kSwitchedForYou = "ตอนนี้: โหมดเข้ากันได้ · แอปสลับให้เอง เพราะครั้งก่อนเปิดด้วยการ์ดจอแล้วค้าง";
const char* const kNoDevice = "ตอนนี้: โหมดเข้ากันได้ (ใช้ CPU วาดหน้าจอ) · ไม่พบการ์ดจอในเครื่องนี้";

} // namespace

// What the smoothness card shows for each running renderer, stored choice
// and marker, and after the player flips the switch: the choice is stored
// and logged, turning it on drops both start markers, and the restart
// button stands left of the log-folder button exactly while the stored
// choice waits for a restart.
TEST_P(RendererRows, SwitchStatusAndRestartButton)
{
    const RendererCase& c = GetParam();
    force(c.renderer, c.device);
    if (c.marker) {
        dir.write("render-safe", c.marker);
        dir.write("gpu-starting", "1");
    }
    start(3, QByteArray(R"({"renderMode":")") + c.mode + "\"}");
    QList<bool> asked;
    const auto handler = shell_handlers(*state).set_render_mode.fn;
    bridge.on_set_render_mode([&, handler](bool v) {
        asked << v;
        handler(v);
    });
    QQuickItem* gpu = below("gpuSwitch");
    const auto shows = [&](const RendererLook& look) {
        SCOPED_TRACE(look.status);
        EXPECT_EQ(gpu->property("checked").toBool(), look.on);
        EXPECT_EQ(shown_text(below("rendererStatus")), QString::fromUtf8(look.status));
        EXPECT_TRUE(
            near_colour(below("rendererStatus")->property("color").value<QColor>(), QColor("#F2A93B")));
        // The row places its buttons on the next frame.
        const auto placed = [&] {
            QQuickItem* restart = below("RestartNotice");
            const double log_folder = item_rect(below("logFolderButton"), below("performanceButtons")).x();
            if ((restart != nullptr) != look.restart)
                return false;
            return restart ? restart->x() == 0 && std::abs(log_folder - (restart->width() + 10)) < 0.5
                           : log_folder == 0;
        };
        EXPECT_TRUE(wait_until(placed));
    };
    shows(c.start);
    for (const RendererLook& after : c.flips) {
        const int chose_card = logged("renderer: player chose graphics card");
        const int chose_cpu = logged("renderer: player chose compatibility mode");
        click(kit::centre_of(gpu));
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.last(), after.on);
        EXPECT_EQ(stored().value("renderMode").toString(), after.on ? "auto" : "software");
        EXPECT_EQ(logged("renderer: player chose graphics card"), chose_card + (after.on ? 1 : 0));
        EXPECT_EQ(logged("renderer: player chose compatibility mode"), chose_cpu + (after.on ? 0 : 1));
        if (after.on) {
            EXPECT_FALSE(dir.exists("render-safe"));
            EXPECT_FALSE(dir.exists("gpu-starting"));
        }
        shows(after);
    }
    EXPECT_EQ(asked.size(), c.flips.size());
}

INSTANTIATE_TEST_SUITE_P(Rows, RendererRows,
    ::testing::Values(RendererCase { "CardRunningCardChosen", "gpu", true, "auto", nullptr,
                          { true, kOnCard, false }, { { false, kOnCard, true }, { true, kOnCard, false } } },
        RendererCase { "CardRunningCompatibleChosen", "gpu", true, "software", "start",
            { false, kOnCard, true }, { { true, kOnCard, false } } },
        RendererCase { "CompatibleRunningCompatibleChosen", "software", true, "software", nullptr,
            { false, kCompatible, false }, { { true, kCompatible, true } } },
        RendererCase { "CompatibleRunningCardChosen", "software", true, "auto", nullptr,
            { true, kCompatible, true }, { { false, kCompatible, false } } },
        RendererCase { "SwitchedAfterAFrozenStart", "software", true, "auto", "start",
            { true, kSwitchedForYou, false },
            { { false, kCompatible, false }, { true, kCompatible, true } } },
        // The card chosen on a machine without one: the windows draw on the
        // CPU, the card says why, and no restart is offered that would
        // start on the CPU again.
        RendererCase { "CardChosenWithoutADevice", "gpu", false, "auto", nullptr, { true, kNoDevice, false },
            { { false, kCompatible, false }, { true, kNoDevice, false } } },
        RendererCase { "CompatibleChosenWithoutADevice", "software", false, "software", nullptr,
            { false, kCompatible, false }, { { true, kNoDevice, false } } }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct ButtonLook
{
    const char* button;
    // Gradient stops at 0 / 0.55 / 1, or the one solid fill.
    QStringList idle, hovered, pressed;
};

class SmoothnessButtons : public RendererForced, public ::testing::WithParamInterface<ButtonLook>
{
};

QStringList fills(const QQuickItem* face)
{
    QStringList out;
    const QList<QColor> stops = quick_test::gradient_colours(face);
    for (const QColor& c : stops)
        out << c.name(QColor::HexArgb);
    if (stops.isEmpty())
        out << face->property("color").value<QColor>().name(QColor::HexArgb);
    return out;
}

::testing::AssertionResult near_fills(const QStringList& got, const QStringList& want)
{
    if (got.size() != want.size())
        return ::testing::AssertionFailure()
            << got.join(' ').toStdString() << " has not the stops of " << want.join(' ').toStdString();
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (!near_colour(QColor(got[i]), QColor(want[i])))
            return ::testing::AssertionFailure()
                << got.join(' ').toStdString() << " is not " << want.join(' ').toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// The two buttons' fills at rest, under the pointer and held down, each
// state's colour made brighter or darker channel by channel. A press let go
// outside the button does nothing.
TEST_P(SmoothnessButtons, FillsAtRestHoveredAndPressed)
{
    const ButtonLook& c = GetParam();
    // The graphics card runs while the compatibility mode is stored.
    force("gpu", true);
    start(3, R"({"renderMode":"software"})");
    int actions = 0;
    bridge.on_restart_app([&] { ++actions; });
    bridge.on_open_log_folder([&] { ++actions; });
    QQuickItem* button = nullptr;
    ASSERT_TRUE(wait_until([&] { return (button = below(c.button)) != nullptr; }));
    QQuickItem* face = quick_test::find_item(button, "face");
    const auto shows = [&](const QStringList& want) {
        EXPECT_TRUE(wait_until([&] { return bool(near_fills(fills(face), want)); }))
            << near_fills(fills(face), want).message();
    };
    shows(c.idle);
    hover(kit::centre_of(button));
    shows(c.hovered);
    QTest::mousePress(window(), Qt::LeftButton, {}, kit::centre_of(button));
    shows(c.pressed);
    QTest::mouseMove(window(), QPoint(5, 400));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(5, 400));
    shows(c.idle);
    EXPECT_EQ(actions, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SmoothnessButtons,
    ::testing::Values(
        ButtonLook { "RestartNotice", { "#FFAB55FF", "#FF9B4DFF", "#FF9047EC" },
            { "#FFBF5FFF", "#FFAE56FF", "#FFA150EC" }, { "#FF8E46E9", "#FF8140D4", "#FF773BC4" } },
        ButtonLook { "logFolderButton", { "#CC2A1D42" }, { "#CC2F204A" }, { "#CC231837" } }),
    [](const auto& info) { return std::string(info.param.button); });

// Service and program text on these cards is shown as it is.
TEST_F(Sections, ServiceTextIsPlain)
{
    const QString markup = "<b>x</b>&amp;<img src=\"a.png\">";
    start(3);
    bridge.set_update_status_text(markup);
    bridge.set_render_status_text(markup);
    bridge.set_update_latest_version(markup);
    bridge.set_update_available(true);
    ASSERT_TRUE(wait_until([&] { return below("UpdateEggTree") && below("VersionStatusLine"); }));
    for (const char* name : { "VersionStatusLine", "rendererStatus" }) {
        EXPECT_EQ(shown_text(below(name)), markup) << name;
        EXPECT_EQ(below(name)->property("textFormat").toInt(), 0) << name; // Text.PlainText
    }
    QQuickItem* label = quick_test::find_item(below("UpdateEggTree"), "eggLabel");
    EXPECT_EQ(shown_text(label), "กดไข่เพื่ออัปเดตเป็น v" + markup);
    EXPECT_EQ(label->property("textFormat").toInt(), 0);
}

// The smoothness hint names this desktop's own way to the same switch (the
// tray icon's menu, where the desktop has a tray), not a place on the screen
// that another desktop keeps it in.
TEST_F(Sections, TheRendererHintNamesTheTray)
{
    start(3);
    ASSERT_TRUE(wait_until([&] { return below("rendererHint") != nullptr; }));
    EXPECT_EQ(shown_text(below("rendererHint")),
        "ถ้าหน้าต่างแอปดำ ค้าง หรือกระตุก ให้ปิดตัวเลือกนี้ (โหมดเข้ากันได้) · "
        "บนเดสก์ท็อปที่มีถาดระบบ สลับได้จากเมนูคลิกขวาที่ไอคอนแอปในถาดเช่นกัน");
}
