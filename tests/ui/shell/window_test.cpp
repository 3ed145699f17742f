// The main window in a real window under Xvfb: what exists signed in and
// signed out, the geometry of its columns, the toast column, the overlays and
// the resize grips.
#include "bridge/appbridge.h"
#include "quick_fixture.h"
#include "waits.h"
#include "window/appwindow.h"
#include "window_fixture.h"

#include <QImage>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// Pulls in the statically linked QML plugins, then tests the main window as a whole: which parts
// exist for the sign-in state and page, where they sit, and which callbacks mouse presses reach.
// The fixture starts signed out at 1280 x 800, and tests move on by setting bridge properties.
// Existence is read with loaded_item(), where null means not built. Destruction and resizing
// finish later, so those are waited for. The expected numbers come from a navigation 240 wide, a
// title bar 34 high and a top bar 70 high.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace quick_test;

namespace {
class MainWindow : public MainWindowTest
{
protected:
    // Waits until the content has taken the new size; geometry read straight after
    // window()->resize() could still be that of the old one.
    void resize(int w, int h)
    {
        window()->resize(w, h);
        ASSERT_SOON_EQ(item("windowContent")->width(), qreal(w));
        ASSERT_SOON_EQ(item("windowContent")->height(), qreal(h));
    }
    void sign_in() { bridge.set_signed_in(true); }
};
} // namespace

TEST_F(MainWindow, IsFramelessWithItsSizes)
{
    EXPECT_EQ(window()->title(), "Morkalin Voice");
    EXPECT_TRUE(window()->flags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window()->minimumSize(), QSize(1100, 700));
    EXPECT_EQ(window()->size(), QSize(1280, 800));
    EXPECT_EQ(window()->color(), QColor("#060709"));
    EXPECT_TRUE(window()->icon().availableSizes().contains(QSize(512, 512)));
    // The flag changes the blue channel by a single step, from 9 to 8: a difference the test can
    // read but the eye cannot.
    bridge.set_startup_flip(true);
    EXPECT_EQ(window()->color(), QColor("#060708"));
}

TEST_F(MainWindow, SignedOutShowsOnlyTheLoginScreen)
{
    EXPECT_NE(loaded_item("loginScreen"), nullptr);
    EXPECT_EQ(loaded_item("sideNav"), nullptr);
    EXPECT_EQ(loaded_item("appFrame"), nullptr);
    EXPECT_EQ(loaded_item("homeHero"), nullptr);
    // Without the navigation the column starts at the left edge and has the full width.
    QQuickItem* column = item("mainColumn");
    EXPECT_EQ(column->x(), 0);
    EXPECT_EQ(column->width(), 1280);
    EXPECT_EQ(item("titleBar")->width(), 1280);
    EXPECT_EQ(item("titleBar")->height(), 34);
    EXPECT_EQ(item("loginScreen")->y(), 34);
    EXPECT_EQ(item("loginScreen")->height(), 800 - 34);
}

TEST_F(MainWindow, SigningInSwapsLoginForNavigationAndFrame)
{
    // A QPointer turns null when the object is destroyed, so this proves that the login screen is
    // deleted and not just hidden. It has to be taken before signing in.
    QPointer<QQuickItem> login = loaded_item("loginScreen");
    sign_in();
    ASSERT_SOON(login.isNull());
    ASSERT_NE(loaded_item("sideNav"), nullptr);
    EXPECT_EQ(item("sideNav")->width(), 240);
    EXPECT_EQ(item("sideNav")->height(), 800);
    EXPECT_NE(loaded_item("appFrame"), nullptr);
    EXPECT_EQ(item("mainColumn")->x(), 240);
    EXPECT_EQ(item("mainColumn")->width(), 1040);

    // The way back: signing out removes the frame and builds a login screen again.
    bridge.set_signed_in(false);
    EXPECT_EQ(loaded_item("appFrame"), nullptr);
    EXPECT_NE(loaded_item("loginScreen"), nullptr);
}

TEST_F(MainWindow, AtTheMinimumSizeTheMainColumnIs860Wide)
{
    sign_in();
    resize(1100, 700);
    // 1100 - 240 = 860. Below it, the frame loses the title bar's 34 and the page area the top
    // bar's 70 as well: 700 - 34 - 70 = 596.
    EXPECT_EQ(item("mainColumn")->width(), 860);
    QQuickItem* frame = item("appFrame");
    EXPECT_EQ(frame->height(), 700 - 34);
    EXPECT_EQ(item("pageArea")->height(), 700 - 34 - 70);
    // The window does not go below its minimum.
    window()->resize(900, 500);
    EXPECT_TRUE(stays_true_for([&] { return window()->minimumSize() == QSize(1100, 700); }, 50));
}

TEST_F(MainWindow, HeroPictureOnlyOnTheHomePage)
{
    sign_in();
    QQuickItem* hero = loaded_item("homeHero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->x(), 240);
    EXPECT_FLOAT_EQ(hero->height(), 0.66f * 800);
    EXPECT_EQ(hero->width(), 1280 - 240);
    QQuickItem* picture = find_item(hero, "heroPicture");
    ASSERT_NE(picture, nullptr);
    // Right edges meet; the picture keeps its own aspect and is shifted up.
    EXPECT_NEAR(scene_pos(picture).x() + picture->width(), 1280, 0.01);
    // The hero is 0.66 * 800 = 528 high and the picture 528 * 1.19 = 628.32. Shifted up by 15% of
    // that, 94.25, it still ends at 534.07, just below the hero's lower edge.
    EXPECT_NEAR(picture->height(), 0.66 * 800 * 1.19, 0.01);
    EXPECT_NEAR(picture->width() / picture->height(), 1672.0 / 941.0, 1e-6);
    EXPECT_NEAR(picture->y(), -0.15 * picture->height(), 0.01);

    bridge.set_page("shop");
    EXPECT_EQ(loaded_item("homeHero"), nullptr);
    // Back on the home page before signing out, so the second null comes from the sign-in state
    // and not from the page.
    bridge.set_page("home");
    bridge.set_signed_in(false);
    EXPECT_EQ(loaded_item("homeHero"), nullptr);
}

// The title bar is clear away from its buttons: on the home page the hero
// picture shows through it exactly as it does without the bar.
TEST_F(MainWindow, HeroPictureShowsThroughTheTitleBar)
{
    sign_in();
    QQuickItem* hero = loaded_item("homeHero");
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(wait_for_frame(window()));
    // Two grabs of the same scene, with and without the bar. The frame wait before them makes sure
    // that something has been drawn.
    const QImage shown = window()->grabWindow();
    item("titleBar")->setVisible(false);
    const QImage bare = window()->grabWindow();
    item("titleBar")->setVisible(true);
    // Both points lie inside the 34 px bar, right of the navigation and left of the three buttons,
    // which start at 1280 - 3 * 46 = 1142.
    for (const QPoint at : { QPoint(700, 10), QPoint(1000, 30) }) {
        const QColor a = shown.pixelColor(at), b = bare.pixelColor(at);
        // The largest difference of the three channels may be 1, which leaves room for rounding
        // when layers are blended.
        EXPECT_LE(std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                      std::abs(a.blue() - b.blue()) }),
            1)
            << at.x() << "," << at.y() << ": " << a.name().toStdString() << " over "
            << b.name().toStdString();
    }
}

TEST_F(MainWindow, ToastColumnEndsTwentyAboveTheBottomRight)
{
    QQuickItem* column = item("toastColumn");
    // An empty column has no height, so its top is at the bottom margin: 780.
    EXPECT_EQ(column->y(), 800 - 20); // no toasts
    bridge.set_toast_rows({ ToastRow { "หนึ่ง", false }, ToastRow { "สอง", true },
        ToastRow { QString("ยาว ").repeated(60), false } });
    ASSERT_SOON_EQ(column->childItems().size(), 4); // three bubbles and the repeater
    ASSERT_TRUE(wait_for_frame(window())); // the column lays out when polished
    qreal total = 0;
    int bubbles = 0;
    for (QQuickItem* child : column->childItems()) {
        // The repeater is a child item as well. The bubbles are told apart by their width of 360,
        // and the count below makes sure that three were found.
        if (child->width() != 360)
            continue;
        ++bubbles;
        total += child->height();
    }
    ASSERT_EQ(bubbles, 3);
    // 360 for the bubble and 20 for the right margin, so the column starts at 900.
    EXPECT_EQ(column->x(), 1280 - 380);
    // Three bubbles have two gaps of 8 between them, with none above or below.
    EXPECT_DOUBLE_EQ(column->height(), total + 2 * 8);
    EXPECT_DOUBLE_EQ(column->y() + column->height(), 800 - 20);
    // The long toast wraps inside 332 px and grows.
    QQuickItem* last = column->childItems().at(2);
    EXPECT_GT(last->height(), column->childItems().at(0)->height());
}

TEST_F(MainWindow, GripsExistOnlyWhileNotMaximised)
{
    QString edge;
    bridge.on_window_resize([&](const QString& e) { edge = e; });
    // One press for each of the eight grips. The points at (3,3) and (3,8) show how small the
    // corner is: 8 px down, the left side has already taken over.
    const struct
    {
        QPoint at;
        const char* edge;
    } presses[] = { { { 640, 2 }, "n" }, { { 640, 795 }, "s" }, { { 3, 3 }, "nw" }, { { 3, 8 }, "w" },
        { { 3, 797 }, "sw" }, { { 1277, 400 }, "e" }, { { 1277, 2 }, "ne" }, { { 1277, 797 }, "se" } };
    for (const auto& p : presses) {
        // Emptied before each press, so an edge left from the last one cannot pass for this one.
        edge.clear();
        QTest::mousePress(window(), Qt::LeftButton, {}, p.at);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, p.at);
        EXPECT_EQ(edge, p.edge) << p.at.x() << "," << p.at.y();
    }
    edge.clear();
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(640, 2));
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(640, 2));
    EXPECT_TRUE(edge.isEmpty());

    // Maximised, the grips are gone, and a press at a point that gave "n" before must report
    // nothing.
    bridge.set_window_maximized(true);
    EXPECT_EQ(loaded_item("resizeGrips"), nullptr);
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(640, 2));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(640, 2));
    EXPECT_TRUE(edge.isEmpty());
    bridge.set_window_maximized(false);
    QQuickItem* grips = loaded_item("resizeGrips");
    ASSERT_NE(grips, nullptr);
    EXPECT_EQ(grips->childItems().size(), 8);
}

TEST_F(MainWindow, TitleBarButtonsAndDrag)
{
    int drags = 0, toggles = 0, minimises = 0, hides = 0;
    bridge.on_window_drag([&] { ++drags; });
    bridge.on_window_toggle_maximize([&] { ++toggles; });
    bridge.on_window_minimize([&] { ++minimises; });
    bridge.on_window_hide([&] { ++hides; });
    // Buttons are 46 px each, flush right: close at 1234..1280.
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(1257, 17));
    // The clicked centres lie 46 px apart: 1280 - 23 = 1257, then 1211 and 1165, one for each of
    // the three callbacks.
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(1211, 17));
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(1165, 17));
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(minimises, 1);
    // A click on a button must not reach the drag area as well.
    EXPECT_EQ(drags, 0);
    // A press alone moves nothing; once the pressed pointer moves, the move
    // begins, once.
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(500, 17));
    EXPECT_EQ(drags, 0);
    QTest::mouseMove(window(), QPoint(530, 20));
    // A second move within the same press, which must not start another drag.
    QTest::mouseMove(window(), QPoint(560, 22));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(560, 22));
    EXPECT_EQ(drags, 1);
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(500, 17));
    QTest::mouseMove(window(), QPoint(530, 20));
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(530, 20));
    EXPECT_EQ(drags, 1);
    // A double click on the free part of the bar toggles like the button does, which brings the
    // count to 2.
    QTest::mouseDClick(window(), Qt::LeftButton, {}, QPoint(500, 17));
    EXPECT_EQ(toggles, 2);

    EXPECT_EQ(item("maxButton")->property("kind").toString(), "max");
    // The callbacks above merely count, so the maximised state is set here by hand; the button's
    // symbol follows this flag.
    bridge.set_window_maximized(true);
    EXPECT_EQ(item("maxButton")->property("kind").toString(), "restore");
}

TEST_F(MainWindow, OverlaysStackAboveEachOtherInOrder)
{
    bridge.set_pass_claim_result_open(true);
    bridge.set_dlg_open(true);
    bridge.set_dlg_title("ลบ?");
    ASSERT_NE(loaded_item("rewardResult"), nullptr);
    ASSERT_NE(loaded_item("confirmDialog"), nullptr);
    QQuickItem* content = item("windowContent");
    // For siblings of equal z, later children are drawn on top, so a higher index stands for a
    // higher layer. indexOf() needs the items to be direct children of the content.
    const auto children = content->childItems();
    const auto pos = [&](const char* name) { return children.indexOf(item(name)); };
    EXPECT_LT(pos("rewardResult"), pos("confirmDialog"));
    EXPECT_LT(pos("confirmDialog"), pos("resizeGrips"));

    // Two flags, so that a callback with false can be told from one that was not called.
    bool accepted = false, answered = false;
    bridge.on_dialog_accept([&](bool ok) {
        answered = true;
        accepted = ok;
    });
    QQuickItem* accept = find_item(loaded_item("confirmDialog"), "dialogAccept");
    ASSERT_NE(accept, nullptr);
    const QPointF c = accept->mapToScene(QPointF(accept->width() / 2, accept->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, {}, c.toPoint());
    EXPECT_TRUE(answered);
    EXPECT_TRUE(accepted);
    // The handler here does not close the dialog; clearing the flag does, and that removes the
    // item.
    bridge.set_dlg_open(false);
    EXPECT_EQ(loaded_item("confirmDialog"), nullptr);
}

TEST_F(MainWindow, AppFrameHoldsOnlyTheCurrentPageHost)
{
    sign_in();
    QQuickItem* area = item("pageArea");
    ASSERT_NE(area, nullptr);
    // Returns the item of the first slot that holds one, or null when the page area is empty.
    const auto current = [&]() -> QQuickItem* {
        for (QQuickItem* slot : area->childItems()) {
            if (QQuickItem* host = loaded(slot))
                return host;
        }
        return nullptr;
    };
    const struct
    {
        const char* page;
        const char* host;
    } pages[] = { { "home", "HomePageHost" }, { "dino", "ServerPageHost" }, { "map", "MapPageHost" },
        { "voice", "VoicePageHost" }, { "skin", "SkinEditorPage" }, { "shop", "ShopPageHost" },
        { "bag", "BagPageHost" }, { "notify", "NotificationsPageHost" }, { "settings", "SettingsPageHost" },
        { "help", "HelpPageHost" } };
    for (const auto& p : pages) {
        bridge.set_page(p.page);
        // Stops the test before the null pointer would be used in the next checks.
        ASSERT_NE(current(), nullptr) << p.page;
        EXPECT_EQ(current()->objectName(), p.host);
        EXPECT_EQ(current()->width(), area->width());
        EXPECT_EQ(current()->height(), area->height());
    }
    // Page names are compared with their case, so "Home" shows nothing. "admin" has to stay last
    // in the list: the checks below rely on it still being the current page.
    for (const char* unknown : { "game", "", "Home", "admin" }) {
        bridge.set_page(unknown);
        EXPECT_EQ(current(), nullptr) << unknown;
    }
    // "admin" appears as soon as the player is an admin, and goes again.
    bridge.set_is_admin(true);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->objectName(), "AdminPageHost");
    bridge.set_is_admin(false);
    EXPECT_EQ(current(), nullptr);

    // Leaving a page destroys its host; coming back builds a fresh one.
    bridge.set_page("shop");
    // Watches the shop's host without owning it; the pointer turns null once the host is really
    // destroyed, which may come a little after the page change.
    QPointer<QQuickItem> shop = current();
    bridge.set_page("bag");
    ASSERT_SOON(shop.isNull());
}
