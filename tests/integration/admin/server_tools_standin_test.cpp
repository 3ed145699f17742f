// The server tools signed in to the stand-in as its owner: what each button
// sends, the progress and outcome on the admin centre's status line, the
// blank announcement that sends nothing and the wipe that asks first.
#include "admin_standin_fixture.h"

using admintest::AdminCentreStandin;
using wiringtest::wait_for;

namespace {

class ServerToolsStandin : public AdminCentreStandin
{
protected:
    void SetUp() override
    {
        AdminCentreStandin::SetUp();
        if (HasFatalFailure())
            return;
        open_tab(3, "ServerToolsTab");
        QObject::connect(&bridge, &AppBridge::game_required_hint_changed, &bridge,
            [this] { shown << bridge.game_required_hint(); });
    }
    QString status() const { return text_of("adminHint"); }
    // Waits for the request's outcome on the status line.
    bool settles_with(const QString& outcome)
    {
        return wait_for([&] { return status() == outcome; });
    }

    QStringList shown; // every text of the status line since the tab opened
};

// One press of each button that sends at once: the body it posts and the
// status line before and after.
struct SendCase
{
    const char* name;
    const char* button;
    int species; // the picker's entry, -1 leaves it as the tab starts
    const char* path;
    QJsonObject body;
    const char16_t* label;
};

class ServerToolsSends : public ServerToolsStandin, public ::testing::WithParamInterface<SendCase>
{
};

TEST_P(ServerToolsSends, TheBodyThenProgressThenOutcome)
{
    const SendCase& c = GetParam();
    if (c.species >= 0)
        find("serverToolsSpecies")->setProperty("currentIndex", c.species);
    const QString label = QString::fromUtf16(c.label);
    click(face(c.button));
    EXPECT_TRUE(settles_with(QStringLiteral(u"✅ %1 สำเร็จ").arg(label))) << status().toStdString();
    // The progress showed just before.
    EXPECT_EQ(shown.mid(shown.size() - 2),
        QStringList({ QStringLiteral(u"⏳ %1…").arg(label), QStringLiteral(u"✅ %1 สำเร็จ").arg(label) }));
    const QList<QJsonObject> sent = requests("POST", c.path);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(body_of(sent[0]), c.body);
    EXPECT_FALSE(bridge.dlg_open());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ServerToolsSends,
    ::testing::Values(SendCase { "first_species", "serverToolsCorpseButton", -1, "/api/admin/game",
                          { { "fn", "corpse" }, { "species", "deer" } }, u"เสกซาก กวาง" },
        SendCase { "last_species", "serverToolsCorpseButton", 34, "/api/admin/game",
            { { "fn", "corpse" }, { "species", "spinosaurus" } }, u"เสกซาก Spinosaurus" },
        SendCase { "nest", "serverToolsNestButton", -1, "/api/admin/game", { { "fn", "nest" } }, u"เสกรัง" },
        SendCase { "save_without_asking", "serverToolsSaveButton", -1, "/api/admin/action",
            { { "action", "save" } }, u"เซฟเซิร์ฟ" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerToolsStandin, AnAnnouncementGoesTrimmedAndABlankOneNotAtAll)
{
    const QString before = status();
    find("serverToolsAnnounceField")->setProperty("text", QStringLiteral("   "));
    click(face("serverToolsAnnounceButton"));
    EXPECT_EQ(text_of("serverToolsAnnounceField"), QString());
    EXPECT_EQ(status(), before);

    find("serverToolsAnnounceField")->setProperty("text", QStringLiteral(u"  รีสตาร์ท 5 นาที "));
    click(face("serverToolsAnnounceButton"));
    EXPECT_EQ(text_of("serverToolsAnnounceField"), QString());
    EXPECT_TRUE(settles_with(QStringLiteral(u"✅ ประกาศ สำเร็จ"))) << status().toStdString();
    const QList<QJsonObject> sent = requests("POST", "/api/admin/action");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(body_of(sent[0]),
        QJsonObject({ { "action", "announce" }, { "text", QStringLiteral(u"รีสตาร์ท 5 นาที") } }));
}

TEST_F(ServerToolsStandin, TheWipeAsksAndOnlyAnAcceptSends)
{
    const struct
    {
        const char* answer;
        int sent;
    } rounds[] = { { "dialogCancel", 0 }, { "dialogAccept", 1 } };
    for (const auto& round : rounds) {
        click(face("serverToolsWipeButton"));
        ASSERT_TRUE(wait_for([&] { return bridge.dlg_open() && find(round.answer) != nullptr; }));
        EXPECT_EQ(bridge.dlg_icon(), QStringLiteral(u"🧹"));
        EXPECT_EQ(bridge.dlg_title(), QStringLiteral(u"ลบซากทั้งหมด?"));
        EXPECT_EQ(bridge.dlg_text(), QStringLiteral(u"ซากทุกตัวบนแมพจะหายไป"));
        EXPECT_EQ(bridge.dlg_ok(), QStringLiteral(u"ลบทั้งหมด"));
        EXPECT_TRUE(bridge.dlg_danger());
        click(find(round.answer));
        ASSERT_TRUE(wait_for([&] { return !bridge.dlg_open(); }));
        if (round.sent) {
            EXPECT_TRUE(settles_with(QStringLiteral(u"✅ ลบซากทั้งหมด สำเร็จ"))) << status().toStdString();
        }
        const QList<QJsonObject> sent = requests("POST", "/api/admin/action");
        ASSERT_EQ(sent.size(), round.sent) << round.answer;
        if (round.sent) {
            EXPECT_EQ(body_of(sent[0]), QJsonObject({ { "action", "wipecorpses" } }));
        }
    }
}

} // namespace
