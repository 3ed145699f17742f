// The overlay windows opened by the driver as real X11 windows under Xvfb:
// their hints and positions, mouse pass-through and move mode, the banner
// queue's timing, the big map's open, refresh and hide steps, and the party
// rows. The pictures are saved under the build folder for a look.
#include "bridge/appbridge.h"
#include "overlay/overlaylogic.h"
#include "pictures/imageprovider.h"
#include "quick_fixture.h"
#include "test_paths.h"
#include "waits.h"
#include "window/appwindow.h"
#include "x11_props.h"

#include <QDir>
#include <QPointer>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

using namespace quick_test;
using namespace map;

namespace {

// Edges are antialiased: a colour counts when every channel is near.
bool near_colour(QColor a, QColor b)
{
    // Channels run from 0 to 255, so 12 is a little under 5 percent. Alpha counts too: the right
    // colour at half opacity is not near.
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12
        && std::abs(a.blue() - b.blue()) <= 12 && std::abs(a.alpha() - b.alpha()) <= 12;
}

bool click_through(const OverlayWindow* w)
{
    // False for a missing overlay or window, so it can be polled before either exists. It reads
    // Qt's window flag and not the X server's input region.
    return w && w->window() && w->window()->flags().testFlag(Qt::WindowTransparentForInput);
}

// The host side of the driver: it lends the engine and the screens, hands out the banner cards and
// counts the driver's calls back.
class FakeHost : public OverlayHost
{
public:
    QQmlEngine* engine() override { return m_engine; }
    ScreenList screens() const override { return screen_list; }
    void log_line(const QString& text) override
    {
        log << text;
        qInfo("%s", qPrintable(text));
    }
    void hud_feed() override { ++feeds; }
    int killfeed_rows() const override { return killfeed; }
    std::optional<BannerCard> banner_take() override
    {
        // Each card is handed out once, in the order it was pushed, and an empty queue gives
        // nullopt.
        if (cards.empty())
            return std::nullopt;
        BannerCard c = cards.front();
        cards.pop_front();
        return c;
    }
    // The conditional picks the counter to raise, which keeps the first refresh of an opening
    // apart from the repeated ones that follow.
    void bigmap_refresh(BigMapOverlay&, bool first) override { (first ? first_refreshes : refreshes) += 1; }
    void windows_gone() override { ++gone; }

    // Borrowed from the fixture and null until its SetUp() runs.
    QQmlEngine* m_engine = nullptr;
    ScreenList screen_list { QRectF(0, 0, 1920, 1080) };
    QStringList log;
    int feeds = 0;
    int killfeed = 0;
    std::deque<BannerCard> cards;
    int first_refreshes = 0;
    int refreshes = 0;
    int gone = 0; // times the host was told that windows went
};

OverlayTimings short_timings()
{
    OverlayTimings t;
    // Only the status card's hide time is changed; the banner fade and the map's steps keep the
    // times OverlayTimings starts with.
    t.status_hide_ms = 300;
    return t;
}

class Driver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fonts_register_once();
        ui_engine_prepare(engine, bridge);
        // The driver was built before this line ran, while the host had no engine yet, so no
        // overlay may be opened earlier than this.
        host.m_engine = &engine;
    }
    static void save(const QImage& picture, const char* name)
    {
        const QString dir = morkalin_binary_path("snapshots/overlays");
        QDir().mkpath(dir);
        picture.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
    static void save(OverlayWindow* w, const char* name) { save(w->snapshot(), name); }

    QQmlEngine engine;
    AppBridge bridge;
    FakeHost host;
    // Declared last and so destroyed first: the driver goes while the host, the bridge and the
    // engine it relies on still exist.
    OverlayDriver driver { host, short_timings() };
};

HudSettings corner(const char* c)
{
    HudSettings s;
    s.corner = QString::fromLatin1(c);
    return s;
}

TEST_F(Driver, HudOpensThreeClickThroughWindowsWhereTheyBelong)
{
    host.killfeed = 2;
    driver.hud_show(corner("bl"), false);
    ASSERT_TRUE(driver.hud() && driver.key_hints() && driver.party());
    EXPECT_EQ(host.feeds, 1);
    EXPECT_TRUE(host.log.contains("HUD numbers at 16,767 size 474x257 screen 1920x1080"))
        << host.log.join('\n').toStdString();

    QQuickWindow* hud = driver.hud()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hud));
    EXPECT_EQ(hud->title(), "HUD");
    EXPECT_EQ(hud->size(), QSize(474, 257));
    // The HUD's lower edge, 767 + 257 = 1024, stays 12 px above the key hints at 1036. Those are
    // centred: (1920 - 670) / 2 = 625.
    EXPECT_EQ(hud->position(), QPoint(16, 767));
    EXPECT_EQ(driver.key_hints()->window()->position(), QPoint(625, 1036));
    EXPECT_EQ(driver.key_hints()->window()->size(), QSize(670, 40));
    EXPECT_TRUE(click_through(driver.key_hints()));
    // 1629 + 279 = 1908, which leaves 12 px to the screen's right edge.
    EXPECT_EQ(driver.party()->window()->position(), QPoint(1629, 178));
    EXPECT_EQ(driver.party()->window()->size(), QSize(279, 423));

    // Polled, since the HUD and the party list may turn click-through a moment after they are
    // shown; the key hints have to be so already.
    ASSERT_SOON_WITHIN(click_through(driver.hud()) && click_through(driver.party()), kWaitDeadlineMs);

    // With no killfeed rows left the party list moves up from 178 to 12; the two rows had pushed
    // it 166 px down.
    host.killfeed = 0;
    driver.party_place(0.75, 0);
    EXPECT_EQ(driver.party()->window()->position(), QPoint(1629, 12));
}

TEST_F(Driver, EveryOverlayIsAnUndecoratedToolWindowAboveOthers)
{
    driver.hud_show(corner("tr"), false);
    driver.status_show("⏳", "t", "x", 0, false);
    host.cards.push_back({ "quest", "⭐", "a", "b", 1000 });
    driver.banner_show_next();
    driver.bigmap_set_visible(true);
    // The status and event banners are two windows that share one title.
    const std::pair<OverlayWindow*, const char*> windows[]
        = { { driver.hud(), "HUD" }, { driver.key_hints(), "Morkalin key hints" },
              { driver.party(), "Party" }, { driver.status_banner(), "Banner" },
              { driver.event_banner(), "Banner" }, { driver.bigmap(), "Map" } };
    for (const auto& [overlay, title] : windows) {
        ASSERT_TRUE(overlay) << title;
        QQuickWindow* w = overlay->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << title;
        EXPECT_EQ(w->title(), QString::fromUtf8(title));
        EXPECT_EQ(w->color().alpha(), 0) << title;
        // The properties are read from the X server, so this checks what a window manager gets to
        // see and not what Qt was asked for. The window has to be exposed first.
        const QString type = xprop(w->winId(), "_NET_WM_WINDOW_TYPE");
        EXPECT_TRUE(type.contains("_NET_WM_WINDOW_TYPE_UTILITY")) << title << type.toStdString();
        const QString state = xprop(w->winId(), "_NET_WM_STATE");
        EXPECT_TRUE(state.contains("_NET_WM_STATE_ABOVE")) << title << state.toStdString();
        EXPECT_TRUE(xprop(w->winId(), "WM_HINTS").contains("False")) << title; // takes no focus
        // This property carries a client's wish about decorations. xprop prints "not found" when
        // it is absent, so only its presence is checked here.
        EXPECT_FALSE(xprop(w->winId(), "_MOTIF_WM_HINTS").contains("not found")) << title;
    }
    EXPECT_EQ(driver.hud()->window()->position(), QPoint(1920 - 474 - 16, 16));
    // Both banners start at x 650, and the status card sits 96 px below the event banner.
    EXPECT_EQ(driver.status_banner()->window()->position(), QPoint(650, 132));
    EXPECT_EQ(driver.event_banner()->window()->position(), QPoint(650, 36));
}

TEST_F(Driver, ToggleClosesAllThreeAndReopensFreshOnes)
{
    driver.hud_toggle(corner("tl"), false);
    ASSERT_TRUE(driver.hud_open());
    // Turns null only when the window is destroyed, which tells a closed window from a hidden one.
    QPointer<QQuickWindow> first = driver.hud()->window();
    EXPECT_EQ(host.gone, 0);
    driver.hud_toggle(corner("tl"), false);
    EXPECT_FALSE(driver.hud_open());
    EXPECT_FALSE(driver.key_hints() || driver.party());
    // No events are processed between the toggle and this check, so the window has to be gone by
    // the time the toggle returns.
    EXPECT_TRUE(first.isNull());
    // The host is told once per close that windows went (it gives back what
    // they freed); a close with nothing open tells nothing.
    EXPECT_EQ(host.gone, 1);
    driver.hud_close();
    EXPECT_EQ(host.gone, 1);
    driver.hud_toggle(corner("tl"), false);
    ASSERT_TRUE(driver.hud_open());
    // The generation counts openings, not windows: two openings give 2, and each of them asked the
    // host for one feed.
    EXPECT_EQ(driver.hud_generation(), 2u);
    EXPECT_EQ(host.feeds, 2);
    driver.hud_toggle(corner("tl"), false);
    EXPECT_EQ(host.gone, 2);
}

TEST_F(Driver, MoveModeTakesTheMouseAndOnlyALeftPressStartsAMove)
{
    driver.hud_show(corner("tl"), false);
    HudOverlay* hud = driver.hud();
    int moves = 0;
    hud->on_start_move([&] { ++moves; });
    ASSERT_TRUE(wait_for_frame(hud->window()));
    ASSERT_SOON_WITHIN(click_through(hud), kWaitDeadlineMs);
    QQuickItem* root = hud->window()->contentItem();
    // QTest hands the press to the window directly and not through the X server, so it arrives
    // although the window is click-through. What holds the move back here is therefore the mode
    // and not the flag.
    QTest::mousePress(hud->window(), Qt::LeftButton, {}, QPoint(200, 100));
    QTest::mouseRelease(hud->window(), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(loaded(find_item(root, "moveHandle")));

    driver.hud_set_move_mode(true);
    // Checked without a wait: the window must take the mouse as soon as the mode is on, and let it
    // through again as soon as it is off.
    EXPECT_FALSE(click_through(hud));
    EXPECT_TRUE(hud->view().frame.move_mode);
    QQuickItem* handle = loaded(find_item(root, "moveHandle"));
    ASSERT_TRUE(handle);
    // The handle is centred in the 474 px wide window, so its middle lies at 237.
    EXPECT_NEAR(handle->x() + handle->width() / 2, 474 / 2.0, 0.5);
    QTest::mousePress(hud->window(), Qt::RightButton, {}, QPoint(200, 100));
    QTest::mouseRelease(hud->window(), Qt::RightButton, {}, QPoint(200, 100));
    EXPECT_EQ(moves, 0);
    QTest::mousePress(hud->window(), Qt::LeftButton, {}, QPoint(200, 100));
    QTest::mouseRelease(hud->window(), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(moves, 1);
    // The border is a grouped property, an object of its own, so its colour takes a second lookup.
    EXPECT_EQ(
        find_item(root, "hudFrame")->property("border").value<QObject*>()->property("color").value<QColor>(),
        QColor("#F2A93B"));

    driver.hud_set_move_mode(false);
    EXPECT_TRUE(click_through(hud));
    EXPECT_FALSE(loaded(find_item(root, "moveHandle")));
}

TEST_F(Driver, StyleSlotsAreHostedOneAtATime)
{
    HudSettings s = corner("tl");
    s.style = QStringLiteral("strip");
    s.scale = 1.6;
    driver.hud_show(s, false);
    HudOverlay* hud = driver.hud();
    QQuickItem* root = hud->window()->contentItem();
    EXPECT_EQ(hud->view().frame.style, "strip");
    // 1499.36 is 664 * 2.24 + 12, where 2.24 is the scale 1.6 times 1.4; the width of the
    // "numbers" style further down follows the same sum with 440.
    EXPECT_NEAR(hud->window_size().width(), 1499.36, 1e-3);
    EXPECT_NEAR(hud->window_size().height(), 286, 1e-3);
    const char* style_ids[] = { "numbers", "panel", "compass", "minimal", "classic", "strip", "hex" };
    for (const char* id : style_ids)
        EXPECT_EQ(find_item(root, QStringLiteral("style_") + id)->property("active").toBool(),
            QLatin1String(id) == QLatin1String("strip"))
            << id;
    // The slots match the frame's id exactly: an unchecked id shows the frame only.
    hud->update([](HudView& v) { v.frame.style = QStringLiteral("Numbers"); });
    // update() writes the view as it is given, so the capital letter stays and none of the seven
    // slots matches.
    for (const char* id : style_ids)
        EXPECT_FALSE(find_item(root, QStringLiteral("style_") + id)->property("active").toBool()) << id;
    // hud_frame() turns the same name into the id "numbers" and gives the size with it: 440 * 2.24
    // + 12 = 997.6.
    hud->set_frame(hud_frame(QStringLiteral("Numbers"), 1.6, false));
    EXPECT_TRUE(find_item(root, QStringLiteral("style_numbers"))->property("active").toBool());
    EXPECT_NEAR(hud->window_size().width(), 440 * 2.24 + 12, 1e-3);
    // A window has whole pixels, so it can only come within 1 of 997.6.
    EXPECT_NEAR(hud->window()->width(), 440 * 2.24 + 12, 1);
}

TEST_F(Driver, HudHeaderShowsItsTextsAsPlainText)
{
    driver.hud_show(corner("tl"), false);
    HudOverlay* hud = driver.hud();
    HudContent content;
    content.online_text = QStringLiteral("👥 12 ออนไลน์");
    // The tag would vanish if the text were read as markup, and the 200 letters make it too long
    // for the header, which forces the elision checked below.
    content.prime_text = "<b>Prime</b> " + QString(200, QLatin1Char('x'));
    content.prime_ready = true;
    content.transmitting = true;
    hud->set_content(content);
    ASSERT_TRUE(wait_for_frame(hud->window()));
    QQuickItem* root = hud->window()->contentItem();
    QQuickItem* prime = find_item(root, "primeText");
    QQuickItem* online = find_item(root, "onlineText");
    EXPECT_EQ(prime->property("textFormat").toInt(), 0); // Text.PlainText
    EXPECT_EQ(prime->property("color").value<QColor>(), QColor("#A5F5B6"));
    EXPECT_TRUE(prime->property("truncated").toBool()); // elided, the title keeps its width
    // As wide as its text needs, so the long text beside it has not squeezed it.
    EXPECT_NEAR(online->width(), online->property("implicitWidth").toDouble(), 0.5);
    // Although elided, the text uses all its room and ends at x 454, 20 px before the window's
    // right edge.
    EXPECT_NEAR(scene_pos(prime).x() + prime->width(), 474 - 6 - 14, 0.5);
    save(hud, "hud");
}

TEST_F(Driver, EventBannersRunOneAfterAnother)
{
    host.cards.push_back({ "coins", "🪙", "ได้เหรียญ", "+50", 200 });
    // The largest quint64, far more milliseconds than an int timer can hold; cut down to an int it
    // would be -1. The driver has to limit it so that the card stays on.
    host.cards.push_back({ "migration", "📍", "ย้ายฝูง", "", ~quint64(0) });
    driver.banner_show_next();
    BannerOverlay* banner = driver.event_banner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->view().banner_title, "ได้เหรียญ");
    EXPECT_EQ(banner->view().banner_color, QColor("#FFC65C"));
    // The card is filled in and its window visible before banner_shown turns true, so the slide
    // starts from the hidden state.
    EXPECT_FALSE(banner->view().banner_shown);
    EXPECT_TRUE(banner->window()->isVisible());
    ASSERT_SOON_WITHIN(banner->view().banner_shown, kWaitDeadlineMs);
    EXPECT_TRUE(click_through(banner));
    ASSERT_SOON_WITHIN(!banner->view().banner_shown, kWaitDeadlineMs);
    EXPECT_EQ(banner->view().banner_title, "ได้เหรียญ"); // fading out for 300 ms first
    // The test asks for no second card; the driver takes the next one from the host itself once
    // the fade is over.
    ASSERT_SOON_EQ_WITHIN(banner->view().banner_title, QStringLiteral("ย้ายฝูง"), kWaitDeadlineMs);
    EXPECT_EQ(banner->view().banner_color, QColor("#4AA3DF"));
    ASSERT_SOON_WITHIN(banner->view().banner_shown, kWaitDeadlineMs);
    // the longest display time a timer holds: still on
    EXPECT_TRUE(stays_true_for([&] { return banner->view().banner_shown; }, 400));
}

TEST_F(Driver, TheLastBannerHidesTheWindow)
{
    // On display long enough that a slow machine still draws it slid in.
    host.cards.push_back({ "quest", "⭐", "เควสสำเร็จ", "ล่าเหยื่อครบ 3 ตัว", 4000 });
    driver.banner_show_next();
    BannerOverlay* banner = driver.event_banner();
    ASSERT_TRUE(banner);
    ASSERT_SOON_WITHIN(banner->view().banner_shown, kWaitDeadlineMs);
    // Slid in once the accent bar is drawn at its place.
    QImage shot;
    // Takes a new picture on each try, since the slide is still running; the last one is kept for
    // the file and for the check below.
    EXPECT_TRUE(wait_until([&] {
        shot = banner->snapshot();
        return near_colour(shot.pixelColor(310, 6 + 74), QColor("#F2A93B"));
    }));
    save(shot, "banner");
    // The accent bar along the card's bottom edge, in the kind's colour.
    EXPECT_TRUE(near_colour(shot.pixelColor(310, 6 + 74), QColor("#F2A93B")))
        << shot.pixelColor(310, 6 + 74).name().toStdString();
    // With the queue empty the window is hidden and not destroyed, so the overlay can still be
    // asked for it.
    EXPECT_TRUE(wait_until([&] { return !banner->window()->isVisible(); }));
}

TEST_F(Driver, StatusBannerKeepsOneCardAndHidesItself)
{
    // The fourth argument picks the colour: 0 gives amber, 1 green and 2 red. The last one says
    // whether the card hides itself after a while.
    driver.status_show("⏳", "กำลังเก็บตัว", "อีก 5 วินาที", 0, false);
    BannerOverlay* status = driver.status_banner();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->view().banner_color, QColor("#FFC14B"));
    EXPECT_TRUE(status->view().banner_shown);
    EXPECT_TRUE(click_through(status));

    driver.status_show("✅", "เก็บตัวแล้ว", "สำเร็จ", 1, true);
    EXPECT_EQ(status->view().banner_color, QColor("#64DC8C"));
    EXPECT_TRUE(host.log.contains("stash result overlay: เก็บตัวแล้ว"));
    // The hide comes from the driver's own timer, set to 300 ms for these tests.
    ASSERT_SOON_WITHIN(!status->window()->isVisible(), kWaitDeadlineMs);
    EXPECT_TRUE(status->view().banner_shown); // the next card is drawn in place at once

    // The same content shows again after a hide; not while it is on display.
    driver.status_show("✅", "เก็บตัวแล้ว", "สำเร็จ", 1, false);
    EXPECT_TRUE(status->window()->isVisible());
    // This hides the overlay behind the driver's back, so the driver still counts the card as on
    // display and the same call again leaves the window hidden.
    status->hide();
    driver.status_show("✅", "เก็บตัวแล้ว", "สำเร็จ", 1, false);
    EXPECT_FALSE(status->window()->isVisible());
}

TEST_F(Driver, StatusAutoHideSparesNewerContent)
{
    driver.status_show("❌", "ล้มเหลว", "ลองใหม่", 2, true);
    BannerOverlay* status = driver.status_banner();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->view().banner_color, QColor("#FF6969"));
    driver.status_show("⏳", "รอ", "", 0, false);
    // The first card planned a hide after 300 ms. Watching for 500 goes past that moment, so a
    // hide that ignored the newer card would be seen.
    EXPECT_TRUE(stays_true_for([&] { return status->window()->isVisible(); }, 500));
}

TEST_F(Driver, BigMapOpensAfterItIsShownAndHidesLate)
{
    driver.bigmap_set_visible(true);
    BigMapOverlay* map = driver.bigmap();
    ASSERT_TRUE(map);
    // Held as a QPointer because the driver deletes this window later in the test, and its turning
    // null is what is waited for.
    QPointer<QQuickWindow> w = map->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->size(), QSize(804, 804));
    EXPECT_EQ(w->position(), QPoint(558, 138));
    // The open disc of 780 has 12 px on each side, which makes the window 804. Closed it is 468,
    // 0.6 of that, and centred at (804 - 468) / 2 = 168.
    EXPECT_DOUBLE_EQ(map->view().closed_size, 468);
    EXPECT_DOUBLE_EQ(map->view().closed_x, 168);
    EXPECT_DOUBLE_EQ(map->view().open_size, 780);
    EXPECT_DOUBLE_EQ(map->view().open_x, 12);
    EXPECT_FALSE(map->view().is_open);
    EXPECT_EQ(host.first_refreshes, 1);
    ASSERT_SOON_WITHIN(map->view().is_open, kWaitDeadlineMs);
    EXPECT_TRUE(click_through(map));
    // Two or more refreshes after the first show that they repeat and are not a single late one.
    ASSERT_SOON_WITHIN(host.refreshes >= 2, kWaitDeadlineMs);

    QQuickItem* disc = find_item(w->contentItem(), "bigMapDisc");
    ASSERT_SOON_EQ_WITHIN(disc->width(), 780.0, kWaitDeadlineMs);
    EXPECT_EQ(disc->x(), 12);
    ASSERT_SOON_EQ_WITHIN(disc->opacity(), 1.0, kWaitDeadlineMs);

    driver.bigmap_set_visible(false);
    EXPECT_FALSE(map->view().is_open);
    const int refreshes = host.refreshes;
    // Any picture will do: it is stored only to see it kept while the disc fades and dropped
    // together with the window.
    QImage crop(8, 8, QImage::Format_ARGB32_Premultiplied);
    crop.fill(Qt::blue);
    map->set_map_crop(crop);
    auto* provider = dynamic_cast<BridgeImageProvider*>(engine.imageProvider(QStringLiteral("overlay")));
    ASSERT_TRUE(provider);
    // A shared pointer, so the store can still be asked after the window has gone.
    const std::shared_ptr<PictureStore> pictures = provider->pictures();
    EXPECT_FALSE(pictures->picture(QStringLiteral("bigmap_crop")).isNull());
    EXPECT_TRUE(stays_true_for([&] { return w && w->isVisible(); }, 120)); // fading out
    EXPECT_EQ(host.gone, 0);
    // Faded out, the window goes, and the crop of the map with it; the host
    // is told, once.
    ASSERT_TRUE(wait_until([&] { return w.isNull(); }));
    EXPECT_FALSE(driver.bigmap());
    EXPECT_TRUE(pictures->picture(QStringLiteral("bigmap_crop")).isNull());
    EXPECT_EQ(host.gone, 1);
    // Compared with the count taken right after the hide, so a refresh during the fade or later
    // would raise it.
    EXPECT_LE(host.refreshes, refreshes); // the refresh stopped
}

TEST_F(Driver, BigMapShownAgainWithinTheFadeStaysUp)
{
    // A hide planned a second on: a loaded machine's wait for the fade to
    // start must not outlast the window.
    OverlayTimings timings = short_timings();
    timings.bigmap_hide_ms = 1000;
    // A second driver on the same host. The fixture's own driver opens nothing in this test, so
    // the host's counters belong to this one alone.
    OverlayDriver slow { host, timings };
    slow.bigmap_set_visible(true);
    BigMapOverlay* map = slow.bigmap();
    ASSERT_TRUE(map);
    ASSERT_SOON_WITHIN(map->view().is_open, kWaitDeadlineMs);
    QPointer<QQuickItem> disc = find_item(map->window()->contentItem(), "bigMapDisc");
    ASSERT_TRUE(disc);
    ASSERT_SOON_EQ_WITHIN(disc->opacity(), 1.0, kWaitDeadlineMs);
    slow.bigmap_set_visible(false);
    // The wait also ends when the disc is gone, so the check after it can report that cause
    // instead of a plain timeout.
    ASSERT_SOON_WITHIN(!disc || disc->opacity() < 1.0, kWaitDeadlineMs); // the fade is under way
    ASSERT_TRUE(disc) << "the window went before the fade was seen";
    slow.bigmap_set_visible(true);
    // The same overlay has to come back; a new one would mean that the old window was thrown away
    // in mid-fade.
    ASSERT_EQ(slow.bigmap(), map);
    ASSERT_SOON_WITHIN(map->view().is_open, kWaitDeadlineMs);
    // The hide that the fade had planned comes and goes.
    EXPECT_TRUE(stays_true_for(
        [&] { return slow.bigmap() == map && map->window()->isVisible(); }, timings.bigmap_hide_ms + 400));
    ASSERT_EQ(slow.bigmap(), map);
    EXPECT_TRUE(map->view().is_open);
    // Showing the map again starts with a first refresh once more, although the window is the old
    // one.
    EXPECT_EQ(host.first_refreshes, 2);
    EXPECT_EQ(host.gone, 0); // the window stayed
}

TEST_F(Driver, BigMapDiscDrawsItsRowsScaled)
{
    // Set before the map is shown, as its size comes from the screen: here a disc of 624 and a
    // window of 624 + 2 * 12 = 648.
    host.screen_list = { QRectF(0, 0, 1280, 800) };
    driver.bigmap_set_visible(true);
    BigMapOverlay* map = driver.bigmap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->window()->size(), QSize(648, 648));
    // As large as the open disc, so the picture is drawn one to one and its colour can be compared
    // exactly.
    QImage crop(624, 624, QImage::Format_ARGB32_Premultiplied);
    crop.fill(QColor("#3C5A32"));
    map->set_map_crop(crop);
    // The marker at (200, 312) and the label at (420, 300) stay clear of the disc point (100,
    // 312), where the picture's colour is read below.
    map->set_marker_rows({ { "⛺", QColor("#8BD25F"), 200, 312 } });
    map->set_label_rows({ { "<i>Lake</i>", 420, 300, false } });
    map->update([](BigMapView& v) {
        v.zone_name = QStringLiteral("Sanctuary");
        v.heading_visible = true;
        v.heading = 45;
    });
    ASSERT_SOON_WITHIN(map->view().is_open, kWaitDeadlineMs);
    QQuickItem* disc = find_item(map->window()->contentItem(), "bigMapDisc");
    ASSERT_SOON_EQ_WITHIN(disc->width(), 624.0, kWaitDeadlineMs);
    ASSERT_SOON_EQ_WITHIN(disc->opacity(), 1.0, kWaitDeadlineMs);
    ASSERT_TRUE(wait_for_frame(map->window()));
    const QImage shot = map->snapshot();
    save(shot, "bigmap");
    // Gold inner ring on the right edge of the open disc, picture inside it.
    EXPECT_TRUE(near_colour(shot.pixelColor(12 + 624 - 4, 12 + 312), QColor("#FFD98A")))
        << shot.pixelColor(12 + 624 - 4, 12 + 312).name().toStdString();
    EXPECT_EQ(shot.pixelColor(12 + 100, 12 + 312), QColor("#3C5A32"));
    // The disc's centre is (324, 324) and its radius 312; this point is about 430 px away, so it
    // has to be fully transparent.
    EXPECT_EQ(shot.pixelColor(20, 20).alpha(), 0); // outside the circle
}

TEST_F(Driver, PartyRowsFollowTheMembers)
{
    driver.hud_show(corner("tl"), false);
    PartyOverlay* party = driver.party();
    ASSERT_TRUE(party);
    EXPECT_EQ(party->window()->size(), QSize(279, 423)); // the size rule's at the HUD scale 0.75
    QQuickItem* root = party->window()->contentItem();
    // With no members there is no panel at all, only the empty window.
    EXPECT_FALSE(loaded(find_item(root, "partyPanel")));

    HudPartyRow leader { "120 ม.", "👑 Rex", "Tyrannosaurus · โต 80% · ❤ 20% · ⚡ 50%", 0.2f, 0.5f, true,
        true };
    // Values of -1 mean there is nothing to draw as a bar: this row gets no bars, and it is dimmed
    // to 0.55.
    HudPartyRow away { "", "Trike", "ไม่ได้อยู่ในเกม", -1, -1, false, false };
    party->set_members({ leader, away });
    ASSERT_TRUE(wait_for_frame(party->window()));
    QQuickItem* panel = loaded(find_item(root, "partyPanel"));
    ASSERT_TRUE(panel);
    EXPECT_NEAR(panel->x(), 12, 1e-6);
    EXPECT_NEAR(panel->width(), 261, 1e-6);
    // The header's count is one more than the two rows handed in.
    EXPECT_EQ(find_item(panel, "partyCount")->property("text").toString(), "3 คน");
    QQuickItem* first = find_item(panel, "partyRow0");
    QQuickItem* second = find_item(panel, "partyRow1");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->opacity(), 1.0);
    EXPECT_EQ(second->opacity(), 0.55);
    // The 30 unit header takes 27 px, so one unit is 0.9 px here and the 10 units of the bars make
    // the 9 px below.
    EXPECT_NEAR(first->y(), 27, 1e-6); // below the 30u header
    EXPECT_NEAR(first->height() - second->height(), 9, 1e-6); // the bars and their spacing, 10u
    EXPECT_NEAR(panel->height(), 27 + first->height() + second->height(), 1e-6);
    QQuickItem* health = find_item(first, "healthBar");
    ASSERT_TRUE(health);
    EXPECT_EQ(find_item(health, "barFill")->property("color").value<QColor>(), QColor("#FF5A5F"));
    // The track is 117 px wide, so 20 percent health fills 23.4 px of it.
    EXPECT_NEAR(find_item(health, "barFill")->width(), 117 * 0.2, 1e-4);
    EXPECT_FALSE(loaded(find_item(second, "memberBars")));
    save(party, "party");

    // An empty list takes the panel away again while the window stays open.
    party->set_members({});
    EXPECT_FALSE(loaded(find_item(root, "partyPanel")));
}

TEST_F(Driver, KeyHintsGrowWithTheirNamesAndLightThePushToTalkCap)
{
    HudSettings s = corner("tl");
    s.ptt_key = QStringLiteral("CapsLock");
    s.map_key = QString();
    driver.hud_show(s, false);
    KeyHintsOverlay* hints = driver.key_hints();
    ASSERT_TRUE(hints);
    ASSERT_TRUE(wait_for_frame(hints->window()));
    QQuickItem* root = hints->window()->contentItem();
    // A key name change builds the hints anew: look the caps up each time.
    const auto cap
        = [&](int i) { return find_item(find_item(root, "keyHint" + QString::number(i)), "keyCap"); };
    const auto border = [](QQuickItem* item) {
        return item->property("border").value<QObject*>()->property("color").value<QColor>();
    };
    ASSERT_TRUE(cap(0) && cap(3));
    EXPECT_GT(cap(0)->width(), 22);
    EXPECT_EQ(cap(3)->width(), 22); // empty name: the minimum cap
    QQuickItem* bar = find_item(root, "keyHintsBar");
    // The window is 670 px wide, so its middle is 335, and the bar has to stay centred there
    // whatever its width.
    EXPECT_NEAR(bar->x() + bar->width() / 2, 335, 0.5);
    const double before = bar->width();
    // "T" is shorter than "CapsLock", so the first cap and the whole bar shrink. The bar itself
    // survives the change, so its pointer stays good while the caps are looked up again.
    hints->update([](KeyHintsView& v) { v.ptt_key_name = QStringLiteral("T"); });
    ASSERT_SOON_WITHIN(bar->width() < before, kWaitDeadlineMs);
    EXPECT_NEAR(bar->x() + bar->width() / 2, 335, 0.5);

    hints->update([](KeyHintsView& v) { v.transmitting = true; });
    // Only the first cap lights up while transmitting; the next keeps its faint border, with alpha
    // 56 of 255.
    EXPECT_EQ(border(cap(0)), QColor("#6FE08C"));
    EXPECT_EQ(border(cap(1)).alpha(), 56);
    ASSERT_TRUE(wait_for_frame(hints->window()));
    save(hints, "keys");
}

} // namespace
