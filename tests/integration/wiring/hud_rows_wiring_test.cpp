// The HUD of the running client while the live state's rows come and go:
// every look through a broken bone that shows and heals (five stat rows,
// four, five), the own dinosaur leaving the game and coming back (none,
// five), and a species of every kind the service could send, each state
// pushed over the live session while the stand-in's own states are paused.
// The same program runs with the accessibility bridge on (its own AT-SPI
// bus) and off; either way the client lives on and says nothing in QML.
#include "wiring_fixture.h"

#include "app/overlaymodule.h"
#include "overlay/overlaylogic.h"
#include "overlay/overlaywindows.h"
#include "quick_fixture.h"

#include <malloc.h>

#include <QAccessible>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickItem>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace wiringtest;

// A block is filled as it is freed, in the sanitizer build as in the normal
// one: the Qt libraries check no use of a gone object themselves, and one
// that reads or writes such an object then fails at once instead of finding
// the old values still standing.
extern "C" const char* __asan_default_options()
{
    return "max_free_fill_size=65536";
}

namespace {

// A look and the name its one delegate per stat row carries, numbered from 0.
struct Look
{
    const char* style;
    const char* entry;
};

constexpr Look kLooks[] = { { "numbers", "statTile" }, { "panel", "statLine" }, { "compass", "statEntry" },
    { "minimal", "statRing" }, { "classic", "statLine" }, { "strip", "statBlock" }, { "hex", "statTile" } };

// A species of each kind of JSON value, and what the HUD's species line says
// for it: a text as it is, a number in its JSON form, anything else nothing.
struct Species
{
    QJsonValue value; // Undefined: the entry is left out
    const char* shown;
};

const Species kSpecies[] = { { 7, "7" }, { 2.5, "2.5" }, { "Carnotaurus", "Carnotaurus" },
    { QJsonValue::Null, "" }, { true, "" }, { QJsonArray { 1, 2 }, "" },
    { QJsonObject { { "name", "Rex" } }, "" }, { QJsonValue::Undefined, "" } };

// The stat rows of each state in turn: a broken bone's row comes and goes,
// then the dinosaur leaves the game (no rows) and comes back.
constexpr int kRowCounts[] = { 5, 4, 5, 0, 5 };

class HudRowsWiring : public Wiring
{
protected:
    bool with_ui_engine() const override { return true; }
    void SetUp() override
    {
        Wiring::SetUp();
        if (HasFatalFailure())
            return;
        QObject::connect(ui_engine.get(), &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const QQmlError& e : list)
                qml_warnings << e.toString();
        });
        mallopt(M_PERTURB, 0x5A);
        // Only the states this test sends reach the client.
        ASSERT_EQ(standin.post_json("/_standin/sim", { { "paused", true } }).status, 200);
    }
    // A state whose own dinosaur has `rows` stat rows (none: out of the game,
    // its entry null or missing by turns) and the given species.
    void send_state(int rows, const Species& species, int step)
    {
        QJsonObject message { { "type", "state" }, { "serverOnline", true }, { "count", 3 } };
        if (rows > 0) {
            QJsonObject self { { "health", 0.8 - 0.01 * step }, { "stamina", 0.2 }, { "hunger", 0.55 },
                { "thirst", 0.31 }, { "growth", 0.46 }, { "rank", "growing" } };
            if (!species.value.isUndefined())
                self.insert("species", species.value);
            if (rows == 5)
                self.insert("boneBreak", step % 2 ? 0.0 : 0.4);
            message.insert("self", self);
        } else if (step % 2 == 0) {
            message.insert("self", QJsonValue::Null);
        }
        ASSERT_EQ(standin.post_json("/_standin/ws/send", { { "message", message } }).status, 200);
    }
    map::HudOverlay* hud()
    {
        return read_state<map::HudOverlay*>([](AppState& s) { return s.features.overlay->windows().hud(); });
    }

    QStringList qml_warnings;
};

TEST_F(HudRowsWiring, EveryLookLivesThroughRowsAndSpeciesThatChange)
{
    // The program is either side of the bridge as its entry asks.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        ASSERT_TRUE(wait_for([] { return QAccessible::isActive(); }));
    else
        EXPECT_FALSE(QAccessible::isActive());
    int step = 0;
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.style);
        bridge.hud_option_a(QString::fromLatin1(look.style));
        if (!read_state<bool>([](AppState& s) { return s.features.overlay->windows().hud_open(); }))
            bridge.hud_show();
        ASSERT_TRUE(hud());
        const bool hex = QLatin1String(look.style) == QLatin1String("hex");
        // Twice through the counts, the species going round their kinds.
        for (int pass = 0; pass < 2; ++pass) {
            for (const int rows : kRowCounts) {
                const Species& species = kSpecies[step % std::size(kSpecies)];
                SCOPED_TRACE(step);
                send_state(rows, species, step);
                ++step;
                // The hex look adds a growth row in the game.
                const int shown = rows > 0 && hex ? rows + 1 : rows;
                const QString entry = QString::fromLatin1(look.entry);
                ASSERT_TRUE(wait_for([&] {
                    map::HudOverlay* w = hud();
                    if (!w || w->stat_rows().size() != shown || w->view().content.in_game != (rows > 0))
                        return false;
                    if (rows > 0 && w->view().content.species != QString::fromUtf8(species.shown))
                        return false;
                    QQuickItem* root = w->window()->contentItem();
                    return (shown == 0 || quick_test::find_item(root, entry + QString::number(shown - 1)))
                        && !quick_test::find_item(root, entry + QString::number(shown));
                })) << "rows "
                    << rows;
            }
        }
    }
    EXPECT_TRUE(qml_warnings.isEmpty()) << qml_warnings.join('\n').toStdString();
}

} // namespace
