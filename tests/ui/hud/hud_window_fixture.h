// The HUD window as the look tests drive it: made through its wrapper as the
// program makes it, opened with a look and a scale, its content changed as
// the feeder changes it; and the walk that the review pictures show.
#pragma once

#include "bridge/appbridge.h"
#include "bridge/hudlooks.h"
#include "map/hudfeed.h"
#include "overlay/overlaywindows.h"
#include "quick_fixture.h"
#include "test_paths.h"
#include "waits.h"
#include "window/appwindow.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

namespace hud_test {

class HudWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fonts_register_once();
        ui_engine_prepare(engine, bridge);
        QString error;
        hud = map::HudOverlay::create(engine, &error);
        ASSERT_TRUE(hud) << error.toStdString();
    }
    void open(const char* style, double scale = 0.75)
    {
        hud->set_frame(hud_frame(QString::fromLatin1(style), scale, false));
        hud->set_position({ 20, 20 });
        hud->show();
        ASSERT_TRUE(quick_test::wait_for_frame(hud->window()));
    }
    void content(const std::function<void(HudContent&)>& change)
    {
        HudContent c = hud->view().content;
        change(c);
        hud->set_content(c);
    }
    QQuickItem* root() const { return hud->window()->contentItem(); }
    // The look of a style while it is chosen, and its items by name.
    QQuickItem* look(const char* style) const
    {
        return quick_test::loaded(
            quick_test::find_item(root(), QStringLiteral("style_") + QLatin1String(style)));
    }
    QQuickItem* style_item(const char* style, const char* name) const
    {
        return quick_test::find_item(look(style), QString::fromLatin1(name));
    }
    QQuickItem* in_look(const char* style, const char* name) const { return style_item(style, name); }
    QQuickItem* loaded_in(const char* style, const char* name) const
    {
        return quick_test::loaded(in_look(style, name));
    }
    // Opens a look and checks that it fills the window's look area, w × h
    // at (6, 56); null when the look is not made.
    QQuickItem* open_filling(const char* style, double scale, double w, double h)
    {
        open(style, scale);
        QQuickItem* l = look(style);
        EXPECT_TRUE(l) << style;
        if (!l)
            return nullptr;
        EXPECT_EQ(quick_test::scene_pos(l), QPointF(6, 56));
        EXPECT_NEAR(l->width(), w, 1e-3);
        EXPECT_NEAR(l->height(), h, 1e-3);
        return l;
    }
    // A stat row of the given look.
    static HudStatRow row(const char* icon, QColor colour, float value, bool warn)
    {
        return { QString::fromUtf8(icon), QStringLiteral("ค่า"), colour, value, warn };
    }
    // Position relative to the look's top-left corner.
    QPointF at(const char* style, const QQuickItem* item) const
    {
        return quick_test::scene_pos(item) - quick_test::scene_pos(look(style));
    }

    // Each look out of and in the game on a walk past a lake, two layer
    // points and a zone, saved under the build folder for a look; `in_item`
    // names the look's item that stands only in the game, `out_item` the one
    // that stands out of it.
    void save_review_shots(
        std::initializer_list<const char*> styles, const char* in_item, const char* out_item = "notInGame")
    {
        QImage picture(512, 512, QImage::Format_RGB32);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                picture.setPixelColor(x, y, QColor::fromHsv((x / 32 * 20 + y / 32 * 7) % 360, 90, 110));
        hud->set_minimap_image(picture);
        hud->set_map_labels({ { QStringLiteral("ทะเลสาบใหญ่"), QColor("#4FB3FF"), 330, 360, false } });
        hud->set_map_groups(
            { { QStringLiteral("💧"), QStringLiteral("บ่อน้ำ"), QColor("#4FB3FF"), 260, 450, true },
                { QStringLiteral("🦌"), QStringLiteral("กวาง"), QColor("#E0A040"), 360, 470, false } });
        hud->set_map_shapes({ { QStringLiteral("M 200 300 L 330 290 L 380 380 L 250 400 Z"),
            QColor("#3034C759"), QColor("#34C759") } });
        hud->set_map_players(
            { { QStringLiteral("คุณ"), QStringLiteral("tyrannosaurus"), 45, 300, 420, true } });
        // The hex look's picture is made at its block's size, its markers in
        // the block's pixels.
        hud->set_hex_minimap_image(picture.copy(100, 200, 132, 152).scaled(132, 152));
        hud->set_hex_map_labels({ { QStringLiteral("ทะเลสาบใหญ่"), QColor("#4FB3FF"), 40, 52, false } });
        hud->set_hex_map_groups(
            { { QStringLiteral("💧"), QStringLiteral("บ่อน้ำ"), QColor("#4FB3FF"), 30, 110, true },
                { QStringLiteral("🦌"), QStringLiteral("กวาง"), QColor("#E0A040"), 96, 120, false } });
        hud->set_zone_text(QStringLiteral("หุบเขาแดง"));
        net::Json self { { "health", 0.9 }, { "stamina", 0.2 }, { "hunger", 0.55 }, { "thirst", 0.31 },
            { "boneBreak", 0.0 }, { "growth", 0.456 } };
        const QString dir = morkalin_binary_path("snapshots/hud");
        QDir().mkpath(dir);
        for (const char* style : styles) {
            for (bool in_game : { false, true }) {
                const bool hex = QLatin1String(style) == QLatin1String("hex");
                hud->set_stat_rows(in_game ? map::hud_stat_rows(self, hex) : QList<HudStatRow> {});
                open(style);
                content([&](HudContent& h) {
                    h.in_game = in_game;
                    h.species = QStringLiteral("Tyrannosaurus");
                    h.growth = 0.456f;
                    h.stage_text = QStringLiteral("กำลังโต");
                    h.growth_text = QStringLiteral("46% · กำลังโต");
                    h.online_text = QStringLiteral("👥 42 ออนไลน์");
                    h.prime_text = QStringLiteral("Prime 3/5 · อีก 2 ข้อ");
                    h.map_image_scale = 0.5f;
                    h.player_x = 300;
                    h.player_y = 420;
                    h.view_span = 204.8f;
                    h.party_count = 3;
                });
                ASSERT_TRUE(wait_until([&] {
                    QQuickItem* item = style_item(style, in_game ? in_item : out_item);
                    // A Loader once its item is made, any other item as it is.
                    return item && (!item->property("sourceComponent").isValid() || quick_test::loaded(item));
                }));
                QImage shot;
                ASSERT_TRUE(wait_until([&] {
                    shot = hud->snapshot();
                    return !shot.isNull();
                }));
                shot.save(
                    QStringLiteral("%1/%2-%3.png").arg(dir, QLatin1String(style), in_game ? "in" : "out"));
            }
        }
    }

    QQmlEngine engine;
    AppBridge bridge;
    std::unique_ptr<map::HudOverlay> hud;
};

} // namespace hud_test
