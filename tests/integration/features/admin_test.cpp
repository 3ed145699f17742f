// The admin centre's player panel in the client as its root composes it,
// signed in as the stand-in's admin: the actions on a player and what they
// send, the selected player's panel, coins, Prime and admins, and the
// refusals once that account is no admin any more.
#include "admin_fixture.h"

#include "category_log.h"

using namespace wiringtest;

namespace {

// Has to be the account that kAdminToken signs in: selecting this id is expected to make the panel
// say that the selected player is the signed-in one.
constexpr char kAdminId[] = "76561190000000033";
constexpr char kOwnerId[] = "76561190000000001";

// One row of the action table: the bridge call to make, and what must follow on the wire and on
// screen. The texts are UTF-8 and are converted before they are compared.
struct ActionCase
{
    // Becomes the test's name suffix, so it must be unique in the table and hold nothing but
    // letters, digits, underscores and spaces, the spaces being replaced further down.
    const char* name;
    std::function<void(AppBridge&)> press;
    // Matched whatever the request's method, so a plain load of the same path would count as well.
    const char* path;
    // The action's wording without its mark: the test puts ⏳ and … around it while the call runs,
    // and ✅ and สำเร็จ once it has succeeded.
    const char* label;
    // The least the request must carry. Keys left out here are not compared, so the growth row,
    // for one, says nothing about the steamId it sends.
    QJsonObject body;
    bool coin_line = false; // told under the coin row, not in the status box
};

// Joins the signed-in admin fixture to the table. Each row is a test of its own, with its own
// SetUp and sign-in, so no row depends on what another did to the player.
class AdminActions : public Admin, public ::testing::WithParamInterface<ActionCase>
{
};

// Presses one action, accepts its question if there is one, then follows the status from pending
// to done and checks the single request behind it.
TEST_P(AdminActions, ReachTheStandinWithTheirBodyAndReportOnTheStatusLine)
{
    const ActionCase& c = GetParam();
    open_admin_with(kDemoId);
    // Comes after the player is selected, so that the loads made by opening the page are out of
    // the log and the count of one below is the action's alone.
    standin.reset();
    const QString hint = bridge.game_required_hint();
    // Picks the line by row but reads it anew at each call, so the same lambda serves the
    // immediate checks and the polling.
    const auto told = [&] { return c.coin_line ? bridge.admin_coin_status() : bridge.game_required_hint(); };
    c.press(bridge);
    // Some actions ask before they send and others send at once. Accepting only an open dialog
    // lets both kinds share this body.
    if (bridge.dlg_open())
        bridge.dialog_accept(true);
    // Read without waiting: the pending text must be there by the time the press or the accept
    // returns. The wait below relies on it, as it would otherwise end at once on the old text.
    EXPECT_EQ(told(), QStringLiteral("⏳ %1…").arg(QString::fromUtf8(c.label)));
    // Waits for the end of the pending state, not for success, so a refusal ends the wait early
    // and the next comparison shows its text instead of a timeout.
    ASSERT_TRUE(wait([&] { return !told().startsWith("⏳"); }));
    EXPECT_EQ(told(), QStringLiteral("✅ %1 สำเร็จ").arg(QString::fromUtf8(c.label)));
    EXPECT_FALSE(c.coin_line ? bridge.admin_coin_bad() : bridge.adm_bad());
    if (c.coin_line) {
        // A coin action must leave the status box as it was before the press.
        EXPECT_EQ(bridge.game_required_hint(), hint);
    }
    const auto sent = requests(c.path);
    // Must stop the test on a mismatch, since the first element is read next and the list may be
    // empty.
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = body_of(sent[0]);
    // Walks the expected keys, not the sent ones. A key missing from the request reads as
    // undefined, which equals none of the expected values, so it fails too.
    for (auto it = c.body.begin(); it != c.body.end(); ++it)
        EXPECT_EQ(body.value(it.key()), it.value()) << it.key().toStdString();
}

// Several inputs are untidy on purpose of the check: "++250" must arrive as the number 250 and "
// -1 " as -1, while the label shows 1 with the verb for taking. Texts and the phone number lose
// their outer spaces. Corpse index 5 gives seaturtle, and 99, past the list, still gives a
// species, spinosaurus.
INSTANTIATE_TEST_SUITE_P(Table, AdminActions,
    ::testing::Values(ActionCase { "heal", [](AppBridge& b) { b.admin_player_action("heal"); },
                          "/api/admin/game", "ฮีล DemoRex", { { "fn", "heal" }, { "steamId", kDemoId } } },
        ActionCase { "feed", [](AppBridge& b) { b.admin_player_action("feed"); }, "/api/admin/game",
            "เติมอาหาร น้ำ และสารอาหาร DemoRex", { { "fn", "feed" }, { "steamId", kDemoId } } },
        ActionCase { "teleport_to", [](AppBridge& b) { b.admin_player_action("tpto"); }, "/api/admin/game",
            "วาปไปหา DemoRex", { { "fn", "tpto" }, { "steamId", kDemoId } } },
        ActionCase { "teleport_here", [](AppBridge& b) { b.admin_player_action("tpme"); }, "/api/admin/game",
            "ดึง DemoRex มาหาคุณ", { { "fn", "tpme" }, { "steamId", kDemoId } } },
        ActionCase { "growth", [](AppBridge& b) { b.admin_set_growth(75); }, "/api/admin/game",
            "ตั้งการโต DemoRex เป็น 75%", { { "fn", "grow" }, { "value", 75 } } },
        ActionCase { "kill", [](AppBridge& b) { b.admin_kill_player(); }, "/api/admin/game", "ฆ่า DemoRex",
            { { "fn", "slay" }, { "steamId", kDemoId } } },
        ActionCase { "kick", [](AppBridge& b) { b.admin_kick_player(); }, "/api/admin/action", "เตะ DemoRex",
            { { "action", "kick" }, { "steamId", kDemoId } } },
        ActionCase { "message", [](AppBridge& b) { b.admin_message_player("  สวัสดี  "); }, "/api/admin/action",
            "ส่งข้อความถึง DemoRex", { { "action", "dm" }, { "text", "สวัสดี" } } },
        ActionCase { "coins", [](AppBridge& b) { b.admin_adjust_coins("++250"); }, "/api/admin/coins",
            "เพิ่มเหรียญ DemoRex 250", { { "steamId", kDemoId }, { "delta", 250 } }, true },
        ActionCase { "take coins", [](AppBridge& b) { b.admin_adjust_coins(" -1 "); }, "/api/admin/coins",
            "หักเหรียญ DemoRex 1", { { "delta", -1 } }, true },
        ActionCase { "corpse", [](AppBridge& b) { b.admin_spawn_corpse(5); }, "/api/admin/game",
            "เสกซาก เต่าทะเล", { { "fn", "corpse" }, { "species", "seaturtle" } } },
        ActionCase { "corpse clamp", [](AppBridge& b) { b.admin_spawn_corpse(99); }, "/api/admin/game",
            "เสกซาก Spinosaurus", { { "species", "spinosaurus" } } },
        ActionCase { "nest", [](AppBridge& b) { b.admin_spawn_nest(); }, "/api/admin/game", "เสกรัง",
            { { "fn", "nest" } } },
        ActionCase { "announce", [](AppBridge& b) { b.admin_announce_text(" ปิดเซิร์ฟ 5 นาที "); },
            "/api/admin/action", "ประกาศ", { { "action", "announce" }, { "text", "ปิดเซิร์ฟ 5 นาที" } } },
        ActionCase { "save", [](AppBridge& b) { b.admin_save_server(); }, "/api/admin/action", "เซฟเซิร์ฟ",
            { { "action", "save" } } },
        ActionCase { "wipe", [](AppBridge& b) { b.admin_wipe_corpses(); }, "/api/admin/action", "ลบซากทั้งหมด",
            { { "action", "wipecorpses" } } },
        ActionCase { "promptpay", [](AppBridge& b) { b.admin_save_promptpay(" 0812345678 "); },
            "/api/admin/economy", "บันทึกเบอร์ PromptPay", { { "promptpay", "0812345678" } } },
        ActionCase { "prime all", [](AppBridge& b) { b.admin_set_prime_bits("1111111111"); },
            "/api/admin/prime", "ตั้ง Prime ของ DemoRex",
            { { "bits", "1111111111" }, { "steamId", kDemoId } } }),
    [](const auto& info) {
        // GoogleTest accepts no spaces in a parameter's name, so "take coins" becomes take_coins.
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// A player action verb outside the four is refused with a log line: nothing
// is sent and the status line stays as it was.
TEST_F(Admin, UnknownPlayerActionsAreRefusedWithALogLine)
{
    open_admin_with(kDemoId);
    standin.reset();
    const QString hint = bridge.game_required_hint();
    // Near misses: "kill" has a bridge method of its own, "HEAL" differs by case and "heal " by a
    // space. The verb is therefore matched exactly, with no trimming, unlike the typed texts in
    // the table above.
    for (const char* verb : { "kill", "HEAL", "heal ", "", "release" }) {
        SCOPED_TRACE(verb);
        // Made anew for each verb and before the call, so the comparison with a one-line list
        // proves exactly one refusal per verb.
        CategoryLog log("morkalin.admin");
        bridge.admin_player_action(QString::fromLatin1(verb));
        EXPECT_EQ(
            log.lines(), QStringList { QStringLiteral("admin: unknown player action %1 refused").arg(verb) });
        EXPECT_FALSE(bridge.dlg_open());
        EXPECT_EQ(bridge.game_required_hint(), hint);
    }
    EXPECT_TRUE(stays_true_for([&] { return requests("/api/admin/game").isEmpty(); }, 200));
}

// Follows the panel from the selected player to the signed-in admin, then the page's lists that
// belong to no single player: admins, top-ups and the colour state.
TEST_F(Admin, PanelSummaryWalletAndPrimeOfTheSelectedPlayer)
{
    open_admin_with(kDemoId);
    EXPECT_EQ(bridge.admin_player_name(), "DemoRex");
    // The summary carries the player's species and gauges from the service's
    // list; the panel's detail line is the review's alone and stays empty.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(u"^Tyrannosaurus · โต 62% · ❤ \\d+% · ⚡ \\d+%$"))
                    .match(bridge.admin_player_summary())
                    .hasMatch())
        << bridge.admin_player_summary().toStdString();
    EXPECT_EQ(bridge.admin_player_detail(), QString());
    EXPECT_FALSE(bridge.admin_player_is_me());
    // The dash is what the panel shows until the wallet is known. Coins and Prime are waited for
    // separately because they come from different requests.
    ASSERT_TRUE(wait([&] { return bridge.admin_player_coins() != "–"; }));
    ASSERT_TRUE(wait([&] { return bridge.admin_prime_status() != "กำลังโหลด…"; }));
    EXPECT_GT(bridge.admin_prime_rows()->rowCount(), 0);
    EXPECT_TRUE(bridge.admin_prime_text().contains("/10 · "));
    // Only the selection changes here, not the account, so the panel must recognise the admin's
    // own id.
    bridge.admin_select_player(kAdminId);
    EXPECT_TRUE(bridge.admin_player_is_me());
    ASSERT_TRUE(wait([&] { return bridge.admin_team_rows()->rowCount() > 0; }));
    // Three rows but a pending count of 2: the list also holds a top-up that is already settled.
    // The wait also guards the reads of row 0 below.
    ASSERT_TRUE(wait([&] { return bridge.topup_review_rows()->rowCount() == 3; }));
    EXPECT_EQ(bridge.topup_pending_count(), "2");
    EXPECT_EQ(bridge.admin_promptpay_text(), "0812345678");
    EXPECT_TRUE(bridge.topup_review_rows()->at(0).pending);
    EXPECT_TRUE(bridge.topup_review_rows()->at(0).title.startsWith("DemoRex · 100 ฿ → 🪙 120"));
    // The slip may arrive after its row, so the row is fetched again on each poll instead of being
    // kept.
    ASSERT_TRUE(wait([&] { return !bridge.topup_review_rows()->at(0).slip.isEmpty(); }));
    bridge.admin_topup_action(bridge.topup_review_rows()->at(0).id);
    EXPECT_TRUE(bridge.skin_preview_open());
    ASSERT_TRUE(wait([&] { return bridge.rainbow_known(); }));
    EXPECT_FALSE(bridge.admin_color_status().isEmpty());
}

// Two selections in quick succession leave a wallet answer under way for a player who is no longer
// selected; it must change neither the coins nor the name.
TEST_F(Admin, AnswersAboutAnotherPlayerThanTheSelectedOneAreDropped)
{
    open_admin_with(kDemoId);
    ASSERT_TRUE(wait([&] { return bridge.admin_player_coins() != "–"; }));
    const QString demo_coins = bridge.admin_player_coins();
    // Set before Sunny is selected, so that her wallet request is the one held back: it leaves,
    // DemoRex is selected again, and her answer comes about 700 ms later.
    standin.fault({ { "path", "/api/admin/wallet/76561190000000022" }, { "delayMs", 700 } });
    bridge.admin_select_player(kSecondId);
    bridge.admin_select_player(kDemoId); // back before Sunny's answer lands
    ASSERT_TRUE(wait([&] { return answered("/api/admin/wallet/76561190000000022"); }));
    EXPECT_TRUE(stays_true_for(
        [&] { return bridge.admin_player_coins() == demo_coins && bridge.admin_player_name() == "DemoRex"; },
        200));
    EXPECT_EQ(bridge.admin_player_coins(), demo_coins);
    EXPECT_EQ(bridge.admin_player_name(), "DemoRex");
}

// The question keeps the player it was asked about: DemoRex is asked about, Sunny is selected, and
// the accepted kick must still carry DemoRex's id.
TEST_F(Admin, KickGoesToThePlayerOfTheQuestion)
{
    open_admin_with(kDemoId);
    bridge.admin_kick_player();
    bridge.admin_select_player(kSecondId);
    standin.reset();
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait([&] { return bridge.game_required_hint().startsWith("✅"); }));
    // value(0) gives an empty object when nothing was sent, so the comparison fails without
    // reading past the list.
    EXPECT_EQ(body_of(requests("/api/admin/action").value(0)).value("steamId").toString(), kDemoId);
}

TEST_F(Admin, CoinAmountsOutOfBoundsSendNothingAndSayWhy)
{
    open_admin_with(kDemoId);
    standin.reset();
    // Covers text that is no number, fractions (not rounded to 0 or 5), the non-finite words a
    // float parser may take, and amounts that are too large; 1000000001 shows that the limit is no
    // higher than 1000000000.
    for (const char* amount : { "abc", "", "0.4", "5.9", "inf", "-nan", "1e12", "1000000001" }) {
        bridge.admin_adjust_coins(amount);
        // Read straight after the call: the refusal is made in the client, without a round trip.
        EXPECT_TRUE(bridge.admin_coin_bad()) << amount;
        EXPECT_TRUE(bridge.admin_coin_status().startsWith("❌")) << amount;
    }
    EXPECT_TRUE(stays_true_for([&] { return requests("/api/admin/coins").isEmpty(); }, 200));
}

TEST_F(Admin, AddAdminRefusesBadIdsAndTheOwnerMayAdd)
{
    // Empty, 16 digits, 18 digits, and 17 characters of which the last is a letter: both the
    // length and the digits are checked.
    for (const char* typed : { "", "7656119000000001", "765611900000000111", "7656119000000001x" }) {
        bridge.admin_add_admin(0, typed);
        EXPECT_EQ(bridge.admin_status(), "❌ เลือกผู้เล่น หรือใส่ SteamID64 (ตัวเลข 17 หลัก)") << typed;
        EXPECT_TRUE(bridge.admin_status_bad());
    }
    // Not the owner: the stand-in refuses.
    bridge.admin_add_admin(0, "  76561190000000022 ");
    // An id of the right form is sent even though this account may not add admins; the refusal
    // comes from the service, hence a pending text first.
    EXPECT_EQ(bridge.admin_status(), "⏳ กำลังบันทึก…");
    ASSERT_TRUE(wait([&] { return bridge.admin_status() != "⏳ กำลังบันทึก…"; }));
    EXPECT_TRUE(bridge.admin_status().startsWith("❌ "));
    // The newest request on the path is the add itself. The spaces typed around the id must be
    // gone from it.
    EXPECT_EQ(body_of(requests("/api/admin/admins").last()).value("steamId").toString(), kSecondId);
    sign_in_as(kOwnerToken, kOwnerId);
    bridge.admin_add_admin(0, "76561190000000022");
    ASSERT_TRUE(wait([&] { return bridge.admin_status().startsWith("✅"); }));
    EXPECT_TRUE(bridge.admin_status().startsWith("✅ เพิ่มแอดมิน แล้ว · "));
    EXPECT_TRUE(bridge.admin_can_manage());
}

// The owner takes the admin's rights while the admin is signed in: the
// service refuses every admin call from then on, and each says so.
TEST_F(Admin, AsAPlayerEveryAdminCallIsRefused)
{
    ASSERT_EQ(standin
                  .post_json("/api/admin/admins", QJsonObject { { "steamId", kAdminId }, { "on", false } },
                      QString::fromLatin1(kOwnerToken))
                  .status,
        200);
    admin_refresh();
    ASSERT_TRUE(wait([&] { return bridge.adm_bad(); }));
    // A failed list load is told without the ❌ that a failed command carries; the two forms must
    // stay distinct.
    EXPECT_EQ(bridge.game_required_hint(), "โหลดผู้เล่นไม่ได้: ต้องเป็นแอดมินก่อน");
    bridge.admin_save_server();
    ASSERT_TRUE(wait([&] { return !bridge.game_required_hint().startsWith("⏳"); }));
    EXPECT_EQ(bridge.game_required_hint(), "❌ เซฟเซิร์ฟ: ต้องเป็นแอดมินก่อน");
    ASSERT_TRUE(wait([&] { return bridge.admin_color_status() == "อ่าน/บันทึกสถานะสีไม่ได้: ต้องเป็นแอดมินก่อน"; }));
    // The announcement preview reports on its own line, with the service's text alone and no
    // prefix.
    bridge.announce_preview("ทดสอบ", 0);
    ASSERT_TRUE(wait([&] { return bridge.announce_status() == "ต้องเป็นแอดมินก่อน"; }));
}

// Once the service names the account no admin (the owner took the rights
// and the session came back), the admin page, which it may no longer show,
// gives way to the home page.
TEST_F(Admin, ADemotedAdminOnTheAdminPageGoesHome)
{
    bridge.navigate(QStringLiteral("admin"));
    ASSERT_EQ(bridge.page(), QStringLiteral("admin"));
    ASSERT_EQ(standin
                  .post_json("/api/admin/admins", QJsonObject { { "steamId", kAdminId }, { "on", false } },
                      QString::fromLatin1(kOwnerToken))
                  .status,
        200);
    // Closes the account's live connection; the session that follows is what tells the client that
    // it is no admin any more.
    ASSERT_EQ(standin.post_json("/_standin/ws/close", QJsonObject { { "steamId", kAdminId } }).status, 200);
    ASSERT_TRUE(wait([&] { return !bridge.is_admin(); }));
    // Waited for separately, as the page may change a moment after the admin flag does.
    EXPECT_TRUE(wait([&] { return bridge.page() == QStringLiteral("home"); })) << bridge.page().toStdString();
}

// The admin page opened before the service had named the account (as a
// start with MORKALIN_PAGE=admin does) gives way to the home page once it
// names one that is no admin.
TEST_F(Admin, TheAdminPageOfAnAccountThatIsNoAdminGivesWayToHome)
{
    bridge.navigate(QStringLiteral("admin"));
    // The page is still the admin's when the other account signs in, so the client itself has to
    // leave it.
    sign_in_as(kDemoToken, kDemoId);
    EXPECT_FALSE(bridge.is_admin());
    EXPECT_TRUE(wait([&] { return bridge.page() == QStringLiteral("home"); })) << bridge.page().toStdString();
}

TEST_F(Admin, PrimeLoadAndResetStayWithThePlayerAsked)
{
    open_admin_with(kDemoId);
    ASSERT_TRUE(wait([&] { return bridge.admin_prime_status() != "กำลังโหลด…"; }));
    // Taken once loading is over; the text and the row count are the reference for every later
    // check of DemoRex's panel.
    const QString demo_prime = bridge.admin_prime_text();
    const int demo_rows = bridge.admin_prime_rows()->rowCount();

    // Sunny's record arrives after the admin went back to DemoRex.
    standin.fault({ { "path", "/api/admin/prime/76561190000000022" }, { "delayMs", 700 },
        { "body", R"({"bits": "1111111111", "labels": ["a", "b"]})" } });
    bridge.admin_select_player(kSecondId);
    bridge.admin_select_player(kDemoId);
    // All three must hold at once: an unchanged text is not enough while the status still says
    // loading. It is first waited for, then watched after Sunny's late record.
    const auto demo_shown = [&] {
        return bridge.admin_prime_status() != "กำลังโหลด…" && bridge.admin_prime_text() == demo_prime
            && bridge.admin_prime_rows()->rowCount() == demo_rows;
    };
    EXPECT_TRUE(wait(demo_shown));
    ASSERT_TRUE(wait([&] { return answered("/api/admin/prime/76561190000000022"); }));
    EXPECT_TRUE(stays_true_for(demo_shown, 200));
    EXPECT_EQ(bridge.admin_prime_text(), demo_prime);
    EXPECT_EQ(bridge.admin_prime_rows()->rowCount(), demo_rows);

    // A reset asked for DemoRex goes to DemoRex even with Sunny selected at accept.
    standin.reset();
    // Clearing asks first, and the title names the player. The request must keep that same player,
    // whoever is selected when the question is accepted.
    bridge.admin_set_prime_bits("0000000000");
    ASSERT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_title(), "ล้าง Prime ของ DemoRex?");
    bridge.admin_select_player(kSecondId);
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait([&] { return requests("/api/admin/prime").size() == 1; }));
    const QJsonObject body = body_of(requests("/api/admin/prime")[0]);
    EXPECT_EQ(body.value("steamId").toString(), kDemoId);
    EXPECT_EQ(body.value("bits").toString(), "0000000000");
}

// A good player list clears the status line only when it tells of a failed
// list load; any other error stays, also one that quotes that text.
TEST_F(Admin, AGoodPlayerListClearsOnlyAStaleListLoadError)
{
    // Each row makes one request fail with a given error, then loads a good list. The second row
    // puts the list-load wording inside a save error, so a search for that text anywhere in the
    // status line would wrongly clear it.
    const struct
    {
        const char* path;
        const char* error;
        std::function<void()> press;
        const char* status;
        // True if the good list replaces the error with the updated notice and lowers the error
        // flag; false if both must stay.
        bool cleared;
    } cases[] = {
        { "/api/admin/players", "เชื่อมต่อเซิร์ฟไม่ได้", [this] { admin_refresh(); }, "โหลดผู้เล่นไม่ได้: เชื่อมต่อเซิร์ฟไม่ได้",
            true },
        { "/api/admin/action", "โหลดผู้เล่นไม่ได้: เชื่อมต่อเซิร์ฟไม่ได้", [this] { bridge.admin_save_server(); },
            "❌ เซฟเซิร์ฟ: โหลดผู้เล่นไม่ได้: เชื่อมต่อเซิร์ฟไม่ได้", false },
        { "/api/admin/action", "ทดสอบข้อผิดพลาดจากคำสั่งอื่น", [this] { bridge.admin_save_server(); },
            "❌ เซฟเซิร์ฟ: ทดสอบข้อผิดพลาดจากคำสั่งอื่น", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const QString status = QString::fromUtf8(c.status);
        // Drops the previous row's scripted failure and its log, so that each row meets only its
        // own error.
        standin.reset();
        // In the first row the failure sits on the very path that must succeed on the refresh
        // below, so it has to be used up by the press.
        script(QString::fromLatin1(c.path), { { "status", 502 }, { "error", QString::fromUtf8(c.error) } });
        c.press();
        ASSERT_TRUE(wait([&] { return bridge.game_required_hint() == status; }))
            << bridge.game_required_hint().toStdString();
        EXPECT_TRUE(bridge.adm_bad());
        // Counted relative to now because the first row's press has already loaded the list: it
        // goes from 1 to 2, where the save rows start from their own count.
        const int loads = int(requests("/api/admin/players").size());
        admin_refresh();
        ASSERT_TRUE(wait([&] {
            return requests("/api/admin/players").size() == loads + 1 && answered("/api/admin/players");
        }));
        EXPECT_TRUE(wait([&] { return bridge.admin_player_rows()->rowCount() == 4; }));
        // A replacement may take a moment and is waited for, whereas an error that must stay has
        // to be watched over time, since a late clearing would slip past a single look.
        if (c.cleared)
            EXPECT_TRUE(
                wait([&] { return bridge.game_required_hint() == QStringLiteral(u"อัปเดตรายชื่อผู้เล่นแล้ว"); }));
        else
            EXPECT_TRUE(stays_true_for([&] { return bridge.game_required_hint() == status; }, 300));
        EXPECT_EQ(bridge.adm_bad(), !c.cleared);
    }
}

} // namespace
