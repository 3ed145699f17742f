// The selected player's actions panel in the main window, signed in to the
// stand-in as its owner: each command from its button to the request and the
// status box, coin amounts, a direct message, kill and kick behind their
// questions, the Prime ticks and buttons, and a new choice that shows nothing
// of the previous player.
#include "admin_standin_fixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using wiringtest::wait_for;

namespace {

class AdminActionsStandin : public admintest::AdminStandin
{
protected:
    void SetUp() override
    {
        AdminStandin::SetUp();
        if (HasFatalFailure())
            return;
        open_tab(0, "AdminOnlinePlayersTab");
    }
    // The player's row in the online list once the list has placed its rows.
    QQuickItem* placed_row(const char* steam_id)
    {
        QQuickItem* row = nullptr;
        EXPECT_TRUE(wait_for([&] {
            row = nullptr;
            int k = 0;
            for (QQuickItem* it : find("adminPlayersColumn")->childItems()) {
                if (it->objectName() != QLatin1String("AdminPlayerListItem"))
                    continue;
                if (it->y() != 56 * k++ || it->height() != 50)
                    return false;
                if (it->property("steam_id").toString() == QLatin1String(steam_id))
                    row = it;
            }
            return row != nullptr;
        }));
        return row;
    }
    // Clicks the player's row in the online list and waits for the panel
    // with that player's wallet and Prime record.
    void choose(const char* steam_id, const char* name)
    {
        click(placed_row(steam_id));
        ASSERT_TRUE(wait_for([&] {
            return find("AdminPlayerActions") && text_of("adminActionsName") == QString::fromUtf8(name);
        }));
        ASSERT_TRUE(wait_for([&] {
            return text_of("adminCoinLabel") != QStringLiteral(u"🪙 เหรียญ –")
                && bridge.admin_prime_status().isEmpty();
        }));
    }
    // Scrolls the admin centre's view until the item is in sight (items of
    // the online list stay where they are), then clicks it.
    void click(QQuickItem* it)
    {
        ASSERT_NE(it, nullptr);
        auto* flick = find("adminScroll")->property("contentItem").value<QQuickItem*>();
        auto* content = flick->property("contentItem").value<QQuickItem*>();
        if (content->isAncestorOf(it)) {
            // The page's height may still grow while its rows come in, also
            // between the scroll and the frame that shows it: scroll again
            // until the item stands inside the window in a drawn frame.
            const auto in_sight = [&] {
                const QRectF r = it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
                return QRectF(QPointF(0, 0), host->window()->size()).contains(r);
            };
            const auto scrolled_to = [&] {
                const double top = it->mapToItem(content, QPointF(0, 0)).y();
                const double most
                    = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
                flick->setProperty("contentY", std::clamp(top - 40, 0.0, most));
                return in_sight();
            };
            for (int frame = 0; frame < 20; ++frame) {
                ASSERT_TRUE(wait_for(scrolled_to));
                QSignalSpy swapped(host->window(), &QQuickWindow::frameSwapped);
                host->window()->update();
                ASSERT_TRUE(swapped.wait(5000));
                if (in_sight())
                    break;
            }
            ASSERT_TRUE(in_sight()) << "the item kept moving out of the window";
        }
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, kit::centre_of(it), kit::click_spacing());
    }
    void press(const char* button) { click(quick_test::find_item(find(button), "face")); }
    void type_into(const char* field, const QString& text)
    {
        click(find(field));
        ASSERT_TRUE(wait_for([&] { return find(field)->hasActiveFocus(); }));
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(host->window()->activeFocusItem(), &commit);
        ASSERT_EQ(text_of(field), text);
    }
    QString text_of(const char* name) const
    {
        QQuickItem* it = find(name);
        return it ? it->property("text").toString() : QString();
    }
    // Empties a field the way a user does: all selected, then deleted.
    void clear_field(const char* field)
    {
        click(find(field));
        ASSERT_TRUE(wait_for([&] { return find(field)->hasActiveFocus(); }));
        QTest::keySequence(host->window(), QKeySequence::SelectAll);
        QTest::keyClick(host->window(), Qt::Key_Delete);
        ASSERT_EQ(text_of(field), QString());
    }
    // Whether the item lies wholly inside the admin centre's scrolled view
    // and the window's next frame shows its text there in that colour.
    bool drawn_in_sight(const char* name, const QColor& colour)
    {
        QQuickItem* it = find(name);
        QQuickItem* view = find("adminScroll");
        if (!it || !it->isVisible() || it->height() <= 0)
            return false;
        const QRectF in_view = it->mapRectToItem(view, QRectF(0, 0, it->width(), it->height()));
        if (!QRectF(0, 0, view->width(), view->height()).contains(in_view))
            return false;
        const QImage frame = host->window()->grabWindow();
        const QRect r = it->mapRectToScene(QRectF(0, 0, it->width(), it->height())).toAlignedRect();
        const qreal dpr = frame.devicePixelRatio();
        int matching = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor p = frame.pixelColor(int(x * dpr), int(y * dpr));
                matching += std::abs(p.red() - colour.red()) <= 12
                    && std::abs(p.green() - colour.green()) <= 12 && std::abs(p.blue() - colour.blue()) <= 12;
            }
        return matching >= 20;
    }
    // The status box's text once it has stopped waiting.
    bool settles_on(const QString& text)
    {
        return wait_for([&] { return text_of("adminHint") == text; });
    }
    QList<QQuickItem*> prime_rows() const
    {
        QList<QQuickItem*> out;
        for (QQuickItem* it : find("adminPrimeColumn")->childItems())
            if (it->objectName() == QLatin1String("AdminPrimeConditionItem"))
                out << it;
        return out;
    }
    QString badge() const
    {
        return quick_test::find_item(find("adminPrimeBadge"), "badgeLabel")->property("text").toString();
    }
};

} // namespace

TEST_F(AdminActionsStandin, CommandButtonsReachTheServiceAndReportInTheStatusBox)
{
    choose(kDemoId, "DemoRex");
    const struct
    {
        const char* button;
        const char16_t* label;
        QJsonObject body;
    } cases[] = {
        { "adminWarpButton", u"วาปไปหา DemoRex", { { "fn", "tpto" }, { "steamId", kDemoId } } },
        { "adminPullButton", u"ดึง DemoRex มาหาคุณ", { { "fn", "tpme" }, { "steamId", kDemoId } } },
        { "adminHealButton", u"ฮีล DemoRex", { { "fn", "heal" }, { "steamId", kDemoId } } },
        { "adminFeedButton", u"เติมอาหาร น้ำ และสารอาหาร DemoRex",
            { { "fn", "feed" }, { "steamId", kDemoId } } },
        { "adminGrowthSetButton", u"ตั้งการโต DemoRex เป็น 75%",
            { { "fn", "grow" }, { "steamId", kDemoId }, { "value", 75 } } },
    };
    QStringList hints;
    QObject::connect(&bridge, &AppBridge::game_required_hint_changed, &bridge,
        [&] { hints << bridge.game_required_hint(); });
    int sent = 0;
    for (const auto& c : cases) {
        const QString label = QString::fromUtf16(c.label);
        SCOPED_TRACE(label.toStdString());
        hints.clear();
        press(c.button);
        ASSERT_TRUE(settles_on(QStringLiteral("✅ %1 สำเร็จ").arg(label)))
            << text_of("adminHint").toStdString();
        EXPECT_EQ(hints,
            QStringList({ QStringLiteral("⏳ %1…").arg(label), QStringLiteral("✅ %1 สำเร็จ").arg(label) }));
        EXPECT_FALSE(bridge.adm_bad());
        const QList<QJsonObject> posts = requests("POST", "/api/admin/game");
        ASSERT_EQ(posts.size(), ++sent);
        EXPECT_EQ(body_of(posts.last()), c.body);
    }
}

// The line under the name carries nothing in use, for either player chosen,
// while the chosen player's summary holds the species and gauges the
// service's list gave.
TEST_F(AdminActionsStandin, TheDetailLineUnderTheNameStaysEmptyAndTheSummaryIsWritten)
{
    const struct
    {
        const char* id;
        const char* name;
        const char* summary;
    } cases[] = {
        { kDemoId, "DemoRex", "^Tyrannosaurus · โต 62% · ❤ \\d+% · ⚡ \\d+%$" },
        { kSecondId, "Sunny Trike", "^Triceratops · โต 100% · ❤ \\d+% · ⚡ \\d+%$" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.id, c.name);
        EXPECT_EQ(text_of("adminActionsDetail"), QString());
        EXPECT_TRUE(
            QRegularExpression(QString::fromUtf8(c.summary)).match(bridge.admin_player_summary()).hasMatch())
            << bridge.admin_player_summary().toStdString();
    }
}

// At the window's own 1280 × 800 the coin row is reached by scrolling, past
// the status box: what became of an amount is told under the field, in
// sight; a refused amount stays in the field to be mended; a fraction is
// refused, never cut; and the status box, shown on every tab, is left alone.
TEST_F(AdminActionsStandin, CoinAmountsAreToldInSightAndOnlyWholeOnesAreSent)
{
    ASSERT_EQ(host->window()->size(), QSize(1280, 800));
    choose(kDemoId, "DemoRex");
    const QString hint = text_of("adminHint");
    const qint64 start = text_of("adminCoinLabel").section(' ', -1).toLongLong();
    const struct
    {
        const char* typed;
        std::optional<int> delta;
        const char16_t* told;
    } cases[] = {
        { "+50", 50, u"✅ เพิ่มเหรียญ DemoRex 50 สำเร็จ" },
        { "-20", -20, u"✅ หักเหรียญ DemoRex 20 สำเร็จ" },
        { " 12 ", 12, u"✅ เพิ่มเหรียญ DemoRex 12 สำเร็จ" },
        { "5.9", std::nullopt, u"❌ จำนวนเหรียญต้องเป็นจำนวนเต็ม" },
        { "abc", std::nullopt, u"❌ จำนวนเหรียญต้องเป็นตัวเลข" },
    };
    qint64 balance = start;
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clear_field("adminCoinField");
        type_into("adminCoinField", QString::fromLatin1(c.typed));
        press("adminCoinButton");
        const QString told = QString::fromUtf16(c.told);
        ASSERT_TRUE(wait_for([&] { return text_of("adminCoinStatus") == told; }))
            << text_of("adminCoinStatus").toStdString();
        EXPECT_EQ(text_of("adminCoinField"), c.delta ? QString() : QString::fromLatin1(c.typed));
        // The line is drawn with the frame after its text changes.
        EXPECT_TRUE(wait_for([&] {
            return drawn_in_sight("adminCoinStatus", c.delta ? QColor("#BCB1CF") : QColor("#FF5A64"));
        }));
        EXPECT_EQ(text_of("adminHint"), hint);
        const QList<QJsonObject> posts = requests("POST", "/api/admin/coins");
        if (!c.delta) {
            EXPECT_TRUE(bridge.admin_coin_bad());
            EXPECT_EQ(posts.size(), sent);
            continue;
        }
        EXPECT_FALSE(bridge.admin_coin_bad());
        ASSERT_EQ(posts.size(), ++sent);
        EXPECT_EQ(body_of(posts.last()), QJsonObject({ { "steamId", kDemoId }, { "delta", *c.delta } }));
        balance += *c.delta;
        EXPECT_TRUE(wait_for([&] {
            return text_of("adminCoinLabel") == QStringLiteral(u"🪙 เหรียญ %1").arg(balance);
        })) << text_of("adminCoinLabel").toStdString();
    }
}

// A refused coin amount is told under the field until the next action's
// status; a failure the service gives no text for says why in Thai, with the
// number.
TEST_F(AdminActionsStandin, ARefusedAmountGoesWithTheNextActionWhoseBareFailureSaysWhy)
{
    choose(kDemoId, "DemoRex");
    clear_field("adminCoinField");
    press("adminCoinButton");
    ASSERT_TRUE(wait_for([&] { return text_of("adminCoinStatus") == QStringLiteral(u"❌ ใส่จำนวนเหรียญก่อน"); }))
        << text_of("adminCoinStatus").toStdString();
    standin.fault({ { "path", "/api/admin/game" }, { "status", 503 } });
    press("adminHealButton");
    ASSERT_TRUE(wait_for([&] { return text_of("adminHint").startsWith(QStringLiteral(u"❌ ฮีล DemoRex: ")); }))
        << text_of("adminHint").toStdString();
    EXPECT_EQ(text_of("adminHint").toStdString(), "❌ ฮีล DemoRex: เซิร์ฟเวอร์ยังไม่พร้อม ลองใหม่ภายหลัง (503)");
    EXPECT_TRUE(bridge.adm_bad());
    EXPECT_EQ(text_of("adminCoinStatus").toStdString(), "");
    EXPECT_FALSE(bridge.admin_coin_bad());
}

TEST_F(AdminActionsStandin, AMessageGoesTrimmedAndTheFieldEmptiesAtOnce)
{
    choose(kDemoId, "DemoRex");
    type_into("adminMessageField", QStringLiteral("  hi  "));
    press("adminSendButton");
    EXPECT_EQ(text_of("adminMessageField"), QString());
    ASSERT_TRUE(settles_on(QStringLiteral(u"✅ ส่งข้อความถึง DemoRex สำเร็จ")));
    const QList<QJsonObject> posts = requests("POST", "/api/admin/action");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(
        body_of(posts[0]), QJsonObject({ { "action", "dm" }, { "steamId", kDemoId }, { "text", "hi" } }));
    // Blank text sends nothing.
    type_into("adminMessageField", QStringLiteral("   "));
    press("adminSendButton");
    EXPECT_EQ(text_of("adminMessageField"), QString());
    EXPECT_TRUE(wait_for([&] { return requests("POST", "/api/admin/action").size() == 1; }));
}

// Kill and kick ask in the danger dialog; only its accept sends.
TEST_F(AdminActionsStandin, KillAndKickAskFirstAndOnlyTheAcceptSends)
{
    choose(kDemoId, "DemoRex");
    const struct
    {
        const char* button;
        const char16_t *icon, *title, *text, *ok, *done;
        const char* path;
        QJsonObject body;
    } cases[] = {
        { "adminKillButton", u"💀", u"ฆ่า DemoRex?", u"ไดโนตัวนี้จะตายทันที", u"ฆ่า", u"✅ ฆ่า DemoRex สำเร็จ",
            "/api/admin/game", { { "fn", "slay" }, { "steamId", kDemoId } } },
        { "adminKickButton", u"👢", u"เตะ DemoRex?", u"ผู้เล่นจะหลุดออกจากเซิร์ฟ เข้าใหม่ได้", u"เตะ",
            u"✅ เตะ DemoRex สำเร็จ", "/api/admin/action", { { "action", "kick" }, { "steamId", kDemoId } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        for (bool accept : { false, true }) {
            press(c.button);
            ASSERT_TRUE(wait_for([&] { return bridge.dlg_open() && find("dialogAccept") != nullptr; }));
            EXPECT_EQ(bridge.dlg_icon(), QString::fromUtf16(c.icon));
            EXPECT_EQ(bridge.dlg_title(), QString::fromUtf16(c.title));
            EXPECT_EQ(bridge.dlg_text(), QString::fromUtf16(c.text));
            EXPECT_EQ(bridge.dlg_ok(), QString::fromUtf16(c.ok));
            EXPECT_TRUE(bridge.dlg_danger());
            click(find(accept ? "dialogAccept" : "dialogCancel"));
            ASSERT_TRUE(wait_for([&] { return !bridge.dlg_open(); }));
            if (!accept) {
                EXPECT_TRUE(requests("POST", c.path).isEmpty());
                continue;
            }
            ASSERT_TRUE(settles_on(QString::fromUtf16(c.done))) << text_of("adminHint").toStdString();
            const QList<QJsonObject> posts = requests("POST", c.path);
            ASSERT_EQ(posts.size(), 1);
            EXPECT_EQ(body_of(posts[0]), c.body);
        }
    }
}

TEST_F(AdminActionsStandin, PrimeTicksCountLocallyAndTheButtonsSaveOrAsk)
{
    choose(kDemoId, "DemoRex");
    ASSERT_TRUE(wait_for([&] { return prime_rows().size() == 10; }));
    EXPECT_EQ(badge(), QStringLiteral(u"2/10 · ยังไม่ได้ Prime"));
    click(prime_rows()[2]);
    click(prime_rows()[3]);
    ASSERT_TRUE(wait_for([&] { return badge() == QStringLiteral(u"4/10 · ยังไม่ได้ Prime"); }));
    click(prime_rows()[4]);
    ASSERT_TRUE(wait_for([&] { return badge() == QStringLiteral(u"5/10 · ได้ Prime ✅"); }));
    QQuickItem* fifth = quick_test::find_item(prime_rows()[4], "adminPrimeConditionText");
    EXPECT_EQ(fifth->property("text").toString(), QStringLiteral(u"☑  5. ย้ายถิ่น"));
    EXPECT_TRUE(kit::near_colour(kit::colour_of(fifth), QColor("#F2A93B")));
    // Ticking sends nothing; the save button sends the ticks as shown.
    EXPECT_TRUE(requests("POST", "/api/admin/prime").isEmpty());
    press("adminPrimeSaveButton");
    ASSERT_TRUE(settles_on(QStringLiteral(u"✅ ตั้ง Prime ของ DemoRex สำเร็จ")))
        << text_of("adminHint").toStdString();
    QList<QJsonObject> posts = requests("POST", "/api/admin/prime");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(body_of(posts[0]), QJsonObject({ { "steamId", kDemoId }, { "bits", "1111100000" } }));

    // Clearing asks first; cancel keeps everything.
    press("adminPrimeClearButton");
    ASSERT_TRUE(wait_for([&] { return bridge.dlg_open() && find("dialogCancel") != nullptr; }));
    EXPECT_EQ(bridge.dlg_icon(), QStringLiteral(u"⭐"));
    EXPECT_EQ(bridge.dlg_title(), QStringLiteral(u"ล้าง Prime ของ DemoRex?"));
    EXPECT_EQ(bridge.dlg_text(), QStringLiteral(u"เควส Prime ทั้ง 10 ข้อจะกลับเป็นยังไม่ผ่าน"));
    EXPECT_TRUE(bridge.dlg_danger());
    click(find("dialogCancel"));
    ASSERT_TRUE(wait_for([&] { return !bridge.dlg_open(); }));
    EXPECT_EQ(badge(), QStringLiteral(u"5/10 · ได้ Prime ✅"));
    EXPECT_EQ(requests("POST", "/api/admin/prime").size(), 1);

    press("adminPrimeGiveButton");
    ASSERT_TRUE(wait_for([&] { return requests("POST", "/api/admin/prime").size() == 2; }));
    EXPECT_TRUE(settles_on(QStringLiteral(u"✅ ตั้ง Prime ของ DemoRex สำเร็จ")));
    posts = requests("POST", "/api/admin/prime");
    EXPECT_EQ(body_of(posts[1]), QJsonObject({ { "steamId", kDemoId }, { "bits", "1111111111" } }));
    EXPECT_EQ(badge(), QStringLiteral(u"10/10 · ได้ Prime ✅"));
}

// Half a second after a save the player's Prime record is loaded again:
// the stand-in's clock gives the gap between the save and the reload.
TEST_F(AdminActionsStandin, APrimeSaveLoadsTheRecordAgainHalfASecondLater)
{
    choose(kDemoId, "DemoRex");
    ASSERT_TRUE(wait_for([&] { return prime_rows().size() == 10; }));
    const QString record = QStringLiteral("/api/admin/prime/%1").arg(kDemoId);
    const qsizetype loads = requests("GET", record).size();
    press("adminPrimeGiveButton");
    ASSERT_TRUE(settles_on(QStringLiteral(u"✅ ตั้ง Prime ของ DemoRex สำเร็จ")));
    ASSERT_TRUE(wait_for([&] { return requests("GET", record).size() == loads + 1; }));
    const qint64 saved = requests("POST", "/api/admin/prime").value(0).value("atMs").toInteger(-1);
    const qint64 reloaded = requests("GET", record).last().value("atMs").toInteger(-1);
    ASSERT_GE(saved, 0);
    RecordProperty("reload_gap_ms", int(reloaded - saved));
    EXPECT_GE(reloaded - saved, 500);
    EXPECT_LT(reloaded - saved, 2500);
    EXPECT_TRUE(wait_for([&] { return bridge.admin_prime_status().isEmpty(); }));
    EXPECT_EQ(badge(), QStringLiteral(u"10/10 · ได้ Prime ✅"));
}

// A record of other than ten conditions cannot be saved: the status box
// says so, in the failure look, and nothing is sent.
TEST_F(AdminActionsStandin, SavingOtherThanTenConditionsSaysWhyAndSendsNothing)
{
    standin.fault(QJsonObject { { "path", QStringLiteral("/api/admin/prime/%1").arg(kSecondId) },
        { "body", R"({"bits": "101000", "labels": ["a", "b", "c", "d", "e", "f"]})" } });
    choose(kSecondId, "Sunny Trike");
    ASSERT_TRUE(wait_for([&] { return prime_rows().size() == 6; }));
    click(prime_rows()[1]);
    ASSERT_TRUE(wait_for([&] { return badge() == QStringLiteral(u"3/10 · ยังไม่ได้ Prime"); }));
    press("adminPrimeSaveButton");
    EXPECT_TRUE(settles_on(QStringLiteral(u"❌ ตั้ง Prime ของ Sunny Trike: ต้องมีเงื่อนไขครบ 10 ข้อ (ตอนนี้มี 6 ข้อ)")))
        << text_of("adminHint").toStdString();
    EXPECT_TRUE(bridge.adm_bad());
    EXPECT_TRUE(stays_true_for([&] { return requests("POST", "/api/admin/prime").isEmpty(); }, 300));
}

// A save of the ticks while the player's record is still on its way sends
// nothing and says the conditions are loading; no count that never came is
// told, and the notice goes once the record is there.
TEST_F(AdminActionsStandin, SavingWhileTheRecordLoadsSaysSoAndSendsNothing)
{
    choose(kDemoId, "DemoRex");
    standin.fault(QJsonObject {
        { "path", QStringLiteral("/api/admin/prime/%1").arg(kSecondId) }, { "delayMs", 3000 } });
    QStringList shown;
    QObject::connect(&bridge, &AppBridge::game_required_hint_changed, &bridge,
        [&] { shown << bridge.game_required_hint(); });
    click(placed_row(kSecondId));
    ASSERT_TRUE(wait_for([&] { return text_of("adminActionsName") == QStringLiteral(u"Sunny Trike"); }));
    ASSERT_EQ(bridge.admin_prime_status(), QStringLiteral(u"กำลังโหลด…"));
    press("adminPrimeSaveButton");
    EXPECT_TRUE(
        settles_on(QStringLiteral(u"⏳ ตั้ง Prime ของ Sunny Trike: เงื่อนไขยังโหลดไม่เสร็จ รอสักครู่แล้วกดบันทึกอีกครั้ง")))
        << text_of("adminHint").toStdString();
    EXPECT_FALSE(bridge.adm_bad());
    ASSERT_TRUE(
        wait_for([&] { return prime_rows().size() == 10 && bridge.admin_prime_status().isEmpty(); }, 10000));
    EXPECT_TRUE(settles_on(QString())) << text_of("adminHint").toStdString();
    EXPECT_TRUE(requests("POST", "/api/admin/prime").isEmpty());
    for (const QString& text : shown)
        EXPECT_FALSE(text.contains(QStringLiteral(u"ตอนนี้มี"))) << text.toStdString();
}

TEST_F(AdminActionsStandin, APlayerOutOfTheGameHasNoTicksYet)
{
    standin.post_json(
        QStringLiteral("/_standin/player"), QJsonObject { { "steamId", kSecondId }, { "inGame", false } });
    choose(kDemoId, "DemoRex");
    click(placed_row(kSecondId));
    ASSERT_TRUE(wait_for([&] {
        return text_of("AdminPrimeNote") == QStringLiteral(u"ยังไม่มีค่าจากเกม (ไดโนต้องอยู่ในเกม ~15 วิ)");
    }));
    ASSERT_TRUE(wait_for([&] { return prime_rows().size() == 10; }));
    for (QQuickItem* r : prime_rows())
        EXPECT_TRUE(quick_test::find_item(r, "adminPrimeConditionText")
                        ->property("text")
                        .toString()
                        .startsWith(QStringLiteral(u"☐  ")));
    EXPECT_EQ(badge(), QStringLiteral(u"0/10 · ยังไม่ได้ Prime"));
}

// Choosing another player shows nothing of the previous one: the balance
// reads "–", the ticks are gone and the card says it loads, until the new
// answers land; what was typed for the previous player is gone too.
TEST_F(AdminActionsStandin, ANewChoiceShowsNothingOfThePreviousPlayer)
{
    choose(kDemoId, "DemoRex");
    ASSERT_TRUE(wait_for([&] { return prime_rows().size() == 10; }));
    type_into("adminMessageField", QStringLiteral(u"ไปที่ฐาน"));
    type_into("adminCoinField", QStringLiteral("+50"));
    const QString sunny_path = QStringLiteral("/api/admin/wallet/%1").arg(kSecondId);
    standin.fault(QJsonObject { { "path", sunny_path }, { "delayMs", 1500 } });
    standin.fault(QJsonObject {
        { "path", QStringLiteral("/api/admin/prime/%1").arg(kSecondId) }, { "delayMs", 1500 } });
    click(placed_row(kSecondId));
    ASSERT_TRUE(wait_for([&] { return text_of("adminActionsName") == QStringLiteral("Sunny Trike"); }));
    EXPECT_EQ(text_of("adminCoinLabel"), QStringLiteral(u"🪙 เหรียญ –"));
    EXPECT_EQ(text_of("AdminPrimeNote"), QStringLiteral(u"กำลังโหลด…"));
    EXPECT_EQ(badge(), QStringLiteral(u"–"));
    EXPECT_TRUE(wait_for([&] { return prime_rows().isEmpty(); }));
    EXPECT_EQ(text_of("adminMessageField"), QString());
    EXPECT_EQ(text_of("adminCoinField"), QString());
    ASSERT_TRUE(wait_for(
        [&] { return text_of("adminCoinLabel") != QStringLiteral(u"🪙 เหรียญ –"); }, 8000));
    EXPECT_EQ(text_of("adminCoinLabel"),
        QStringLiteral(u"🪙 เหรียญ %1").arg(bridge.admin_player_coins()));
    ASSERT_TRUE(
        wait_for([&] { return prime_rows().size() == 10 && bridge.admin_prime_status().isEmpty(); }, 8000));
    EXPECT_EQ(badge(), QStringLiteral(u"2/10 · ยังไม่ได้ Prime"));
}
