// The shared pictogram widget: which picture a name picks, contain fit, and
// the tint as it reaches the screen.
#include "host_window.h"

#include "pictures/assetprovider.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace quick_test;

namespace {

// Loads one small QML window holding three NamedIcon items and checks them through their
// properties and grabbed pixels. The window and engine are shared by a suite and held in statics,
// so SetUp puts back the icon name and tint that the previous test may have changed. Name tests
// compare the resulting image URL and load status, while tint tests read the pixel at the icon's
// centre. The black window background matters, because a half-transparent tint is judged by how it
// blends with it.
const char kIconHost[] = R"(
import QtQuick
import QtQuick.Window
import Morkalin.Ui
Window {
    width: 200
    height: 120
    color: "#000000"
    NamedIcon { objectName: "icon"; x: 10; y: 10; width: 38; height: 38; icon: "play" }
    NamedIcon { objectName: "wide"; x: 100; y: 10; width: 26; height: 22; icon: "gear" }
    NamedIcon { objectName: "named"; x: 140; y: 10; width: 24; height: 24; name: "bell" }
}
)";

class NamedIconTest : public ::testing::Test
{
protected:
    // GoogleTest runs this for each suite derived from the fixture, so IconNames and IconTint each
    // fill the shared statics again after the previous suite's teardown.
    static void SetUpTestSuite()
    {
        host.engine = new QQmlEngine;
        // The pictograms need no bridge pictures; only the program's modules
        // and its pictures, which paint them in their tint.
        host.engine->addImportPath(QStringLiteral("qrc:/"));
        host.engine->addImageProvider(QStringLiteral("asset"), new AssetImageProvider);
        const std::string error = host.open(kIconHost);
        ASSERT_TRUE(error.empty()) << error;
        window = host.window;
    }
    static void TearDownTestSuite()
    {
        host.close();
        window = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(window, nullptr);
        icon = find_item(window->contentItem(), "icon");
        icon->setProperty("icon", "play");
        icon->setProperty("tint", QColor("#FFFFFF"));
    }
    // grabWindow returns device pixels while item coordinates are logical, so the point is scaled.
    // The 38 px icon at (10, 10) has its centre at (29, 29), which becomes (58, 58) at a pixel
    // ratio of 2.
    QColor centre_pixel()
    {
        wait_for_frame(window);
        const QImage shot = window->grabWindow();
        const QPointF c = icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2));
        return shot.pixelColor((c * window->devicePixelRatio()).toPoint());
    }

    static inline SuiteWindow host;
    static inline QQuickWindow* window = nullptr;
    QQuickItem* icon = nullptr;
};

struct NameCase
{
    const char* icon;
    const char* picture;
};

class IconNames : public NamedIconTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(IconNames, NamePicksItsPictureAndAnythingElseTheHouse)
{
    icon->setProperty("icon", GetParam().icon);
    // The ffffff part comes from the white tint set in SetUp.
    EXPECT_EQ(icon->property("source").toUrl(),
        QUrl(QStringLiteral("image://asset/tint/ffffff/icons/%1.svg").arg(GetParam().picture)));
    wait_for_frame(window);
    EXPECT_EQ(icon->property("status").toInt(), 1) << "the picture did not load"; // Image.Ready
}

// The last five cases cover the fallback: an empty name, an unknown one, wrong case and a leading
// space give the house, so names are matched exactly, without trimming.
INSTANTIATE_TEST_SUITE_P(Names, IconNames,
    ::testing::Values(NameCase { "home", "home" }, NameCase { "game", "game" }, NameCase { "map", "map" },
        NameCase { "megaphone", "megaphone" }, NameCase { "cart", "cart" }, NameCase { "bag", "bag" },
        NameCase { "trophy", "trophy" }, NameCase { "people", "people" }, NameCase { "gear", "gear" },
        NameCase { "mic", "mic" }, NameCase { "palette", "palette" }, NameCase { "lifebuoy", "lifebuoy" },
        NameCase { "shield", "shield" }, NameCase { "bell", "bell" }, NameCase { "help", "help" },
        NameCase { "user", "user" }, NameCase { "dna", "dna" }, NameCase { "bone", "bone" },
        NameCase { "coin", "coin" }, NameCase { "play", "play" }, NameCase { "", "home" },
        NameCase { "shop", "home" }, NameCase { "Home", "home" }, NameCase { "DNA", "home" },
        NameCase { " map", "home" }));

TEST_F(NamedIconTest, SecondNameSetsTheSamePicture)
{
    QQuickItem* named = find_item(window->contentItem(), "named");
    EXPECT_EQ(named->property("icon").toString(), QStringLiteral("bell"));
    EXPECT_EQ(
        named->property("source").toUrl(), QUrl(QStringLiteral("image://asset/tint/ffffff/icons/bell.svg")));
}

TEST_F(NamedIconTest, ContainFitKeepsTheSquareGlyphSquare)
{
    QQuickItem* wide = find_item(window->contentItem(), "wide");
    wait_for_frame(window);
    // The box is 26 x 22, so the shorter side limits a square picture to 22 x 22.
    EXPECT_NEAR(wide->property("paintedWidth").toReal(), 22, 0.5);
    EXPECT_NEAR(wide->property("paintedHeight").toReal(), 22, 0.5);
    EXPECT_NEAR(icon->property("paintedWidth").toReal(), 38, 0.5);
}

struct TintCase
{
    const char* tint;
    const char* seen; // on black
};

class IconTint : public NamedIconTest, public ::testing::WithParamInterface<TintCase>
{
};

// Tints are written #AARRGGBB. For #80FF0000 over black, red becomes 255 * 128 / 255 = 128, hence
// #800000; the tolerance of 3 absorbs rounding in blending.
TEST_P(IconTint, TintColoursTheGlyphAndItsAlphaScalesIt)
{
    icon->setProperty("tint", QColor(GetParam().tint));
    const QColor seen = centre_pixel();
    const QColor want(GetParam().seen);
    EXPECT_NEAR(seen.red(), want.red(), 3) << seen.name().toStdString();
    EXPECT_NEAR(seen.green(), want.green(), 3) << seen.name().toStdString();
    EXPECT_NEAR(seen.blue(), want.blue(), 3) << seen.name().toStdString();
    EXPECT_EQ(icon->width(), 38); // keeps its size even when invisible
}

INSTANTIATE_TEST_SUITE_P(Tints, IconTint,
    ::testing::Values(TintCase { "#FFFFFF", "#FFFFFF" }, TintCase { "#FF8CC1", "#FF8CC1" },
        TintCase { "#00FFFFFF", "#000000" }, TintCase { "#80FF0000", "#800000" }));

} // namespace
