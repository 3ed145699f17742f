// The admin centre in the main window, signed in to the stand-in as its
// owner: the online list and a selection, the rainbow switch's read and
// save, and a voice announcement from preview to broadcast.
#include "admin_standin_fixture.h"
#include "app/communitymodule.h"
#include "category_log.h"

#include <QRegularExpression>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using admintest::AdminCentreStandin;
using wiringtest::wait_for;

TEST_F(AdminCentreStandin, TheOnlineListCountsItsRowsAndAClickSelectsThePlayer)
{
    open_tab(0, "AdminOnlinePlayersTab");
    ASSERT_TRUE(wait_for([&] { return bridge.admin_player_rows()->rowCount() > 0; }));
    const int n = bridge.admin_player_rows()->rowCount();
    // The model has its rows before the list has created their items, so the item count is awaited
    // separately.
    ASSERT_TRUE(wait_for([&] { return rows().size() == n; }));
    EXPECT_EQ(quick_test::find_item(find("adminPlayersCount"), "badgeLabel")->property("text").toString(),
        QString::number(n));
    EXPECT_EQ(find("adminPlayersEmpty"), nullptr);
    EXPECT_NE(find("AdminPlayerPlaceholder"), nullptr);

    QQuickItem* target = rows()[1];
    // The id is kept, not the row's index or item: a refresh may reorder the rows, and the check
    // after the click looks the player up again by this id.
    const QString second = target->property("steam_id").toString();
    // The list places its rows when the window polishes.
    ASSERT_TRUE(wait_for([&] { return target->y() == 56; }));
    // The click aims at the item's centre, so it comes after the row has taken its place; earlier
    // it could land on a different row.
    click(target);
    ASSERT_TRUE(wait_for([&] { return find("AdminPlayerActions") != nullptr; }));
    EXPECT_EQ(find("AdminPlayerPlaceholder"), nullptr);
    // The chosen row is drawn chosen, wherever a refresh has put it.
    EXPECT_TRUE(wait_for([&] {
        const QList<QQuickItem*> shown = rows();
        return std::any_of(shown.begin(), shown.end(), [&](QQuickItem* r) {
            return r->property("steam_id").toString() == second && r->property("selected").toBool();
        });
    }));
}

// The owner plays: the live state says so, and the status box keeps its
// hint until the first admin message replaces it.
TEST_F(AdminCentreStandin, TheStatusBoxKeepsItsHintWhileTheAdminIsInTheGame)
{
    const QString hint = QStringLiteral(u"ปุ่มที่ทำในเกมต้องเข้าเกมอยู่ก่อน");
    open_tab(0, "AdminOnlinePlayersTab");
    ASSERT_TRUE(wait_for([&] { return bridge.in_game(); }));
    // Collects each hint the bridge announces. The polling below could miss a text that appears
    // and vanishes between two looks; this list would still hold it.
    QStringList shown;
    QObject::connect(&bridge, &AppBridge::game_required_hint_changed, &bridge,
        [&] { shown << bridge.game_required_hint(); });
    // Longer than the live states' interval.
    EXPECT_TRUE(stays_true_for([&] { return text_of("adminHint") == hint; }, 1500))
        << text_of("adminHint").toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
}

TEST_F(AdminCentreStandin, TheRainbowSwitchSavesAndThePeriodicReadLeavesItsLabel)
{
    open_tab(5, "AdminMyColourTab");
    ASSERT_TRUE(wait_for([&] { return bridge.rainbow_known(); }));
    // The switch may start either way, so all expectations derive from this value. Starting off,
    // the press must post enabled true and the label must become the on text.
    const bool was_on = bridge.rainbow_on();
    const QString on_label = QStringLiteral(u"ปิดสีรุ้งของฉัน");
    const QString off_label = QStringLiteral(u"เปิดสีรุ้งของฉัน");
    EXPECT_EQ(label("adminRainbowToggle"), was_on ? on_label : off_label);
    EXPECT_EQ(find("adminRainbowToggle")->opacity(), 1.0);

    click(face("adminRainbowToggle"));
    // Waits for the end of the save as well as the flipped value, so the later check that the
    // label never shows saving does not catch this save.
    ASSERT_TRUE(wait_for([&] { return bridge.rainbow_on() != was_on && !bridge.rainbow_saving(); }));
    // Reads and saves share one path and differ by method, so the periodic GETs do not disturb
    // this count.
    const QList<QJsonObject> posts = requests("POST", "/api/admin/rainbow");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(body_of(posts[0]), QJsonObject({ { "enabled", !was_on } }));
    const QString now_label = was_on ? off_label : on_label;
    ASSERT_TRUE(wait_for([&] { return label("adminRainbowToggle") == now_label; }));

    // Over the next periodic read the label never turns to saving.
    QStringList labels;
    // The count is taken before sampling starts. Each poll records the label and then asks whether
    // a further GET has been logged, so the samples span the time up to that read.
    const int reads = requests("GET", "/api/admin/rainbow").size();
    EXPECT_TRUE(wait_for(
        [&] {
            labels << label("adminRainbowToggle");
            return requests("GET", "/api/admin/rainbow").size() > reads;
        },
        8000));
    // One more sample after the read was logged. With duplicates removed, the list equals a single
    // label only if no sample differed from it.
    labels << label("adminRainbowToggle");
    labels.removeDuplicates();
    EXPECT_EQ(labels, QStringList { now_label });
    EXPECT_FALSE(bridge.rainbow_saving());

    click(face("adminNormalSkinButton"));
    EXPECT_TRUE(wait_for([&] { return bridge.page() == QLatin1String("skin"); }));
}

// Covers the whole path of one announcement: typed text, preview, dialog cancelled, dialog
// accepted, and then a second preview spoilt by an edit. The order matters, because the broadcast
// count near the end also proves that the cancelled dialog sent nothing.
TEST_F(AdminCentreStandin, AnnouncementFromPreviewThroughTheDialogToTheApps)
{
    open_tab(1, "AdminVoiceAnnouncementTab");
    QQuickItem* field = find("announceField");
    click(field);
    ASSERT_TRUE(wait_for([&] { return field->hasActiveFocus(); }));
    for (char ch : std::string("restart 5 min"))
        QTest::keyClick(host->window(), ch);
    // Voice 1 has to arrive in the preview's body as "male".
    bridge.set_announce_voice(1);
    click(face("announcePreviewButton"));
    ASSERT_TRUE(wait_for([&] { return !requests("POST", "/api/admin/announcements/preview").isEmpty(); }));
    EXPECT_EQ(
        body_of(requests("POST", "/api/admin/announcements/preview")[0]).value("voice").toString(), "male");
    ASSERT_TRUE(wait_for([&] { return bridge.announce_ready(); }));
    // The length varies with the audio, so only its form is fixed: 3.2 seconds matches, 3 or 3.25
    // does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(u"^พร้อมส่ง · \\d+\\.\\d วินาที$"))
                    .match(text_of("announceStatus"))
                    .hasMatch())
        << text_of("announceStatus").toStdString();
    EXPECT_EQ(find("announceSendButton")->opacity(), 1.0);

    // The dialog shows the preview's text; cancel changes nothing.
    click(face("announceSendButton"));
    ASSERT_TRUE(wait_for([&] { return find("dialogAccept") != nullptr && bridge.dlg_open(); }));
    EXPECT_EQ(bridge.dlg_icon(), QStringLiteral(u"📣"));
    EXPECT_EQ(bridge.dlg_title(), QStringLiteral(u"ส่งประกาศเสียงถึงผู้เปิดแอป?"));
    EXPECT_EQ(bridge.dlg_text(), QStringLiteral("restart 5 min"));
    EXPECT_EQ(bridge.dlg_ok(), QStringLiteral(u"ส่งประกาศเสียง"));
    EXPECT_FALSE(bridge.dlg_danger());
    // Kept whole, duration included, so that the comparison after the cancel notices any change to
    // the line.
    const QString ready = text_of("announceStatus");
    click(find("dialogCancel"));
    ASSERT_TRUE(wait_for([&] { return !bridge.dlg_open(); }));
    EXPECT_EQ(text_of("announceStatus"), ready);
    EXPECT_TRUE(bridge.announce_ready());

    click(face("announceSendButton"));
    ASSERT_TRUE(wait_for([&] { return find("dialogAccept") != nullptr && bridge.dlg_open(); }));
    click(find("dialogAccept"));
    // The number of apps reached stands between this prefix and the suffix checked next, and is
    // left open.
    ASSERT_TRUE(wait_for([&] { return text_of("announceStatus").startsWith(QStringLiteral(u"ส่งถึง ")); }));
    EXPECT_TRUE(text_of("announceStatus").endsWith(QStringLiteral(u" แอปแล้ว")));
    // Send was pressed twice, once cancelled and once accepted, so exactly one broadcast may be
    // logged.
    EXPECT_EQ(requests("POST", "/api/admin/announcements/broadcast").size(), 1);
    // A broadcast uses up its preview: the button is dimmed again until a new one is ready.
    EXPECT_EQ(find("announceSendButton")->opacity(), 0.45);

    // A keystroke after a new preview makes it stale.
    click(face("announcePreviewButton"));
    ASSERT_TRUE(wait_for([&] { return bridge.announce_ready(); }));
    click(field);
    QTest::keyClick(host->window(), Qt::Key_X);
    // Read without a wait: the line and the button must have changed by the time the key event has
    // been handled.
    EXPECT_EQ(text_of("announceStatus"), QStringLiteral(u"แก้ข้อความแล้ว กรุณาฟังตัวอย่างก่อนส่ง"));
    EXPECT_EQ(find("announceSendButton")->opacity(), 0.45);
}

TEST_F(AdminCentreStandin, TheOwnerAddsByATypedIdAndARemovalAsksFirst)
{
    open_tab(4, "AdminTeamTab");
    ASSERT_TRUE(wait_for([&] { return bridge.admin_can_manage() && find("AdminAddForm") != nullptr; }));
    ASSERT_TRUE(wait_for([&] { return bridge.admin_team_rows()->rowCount() > 1; }));
    // The starting size of the team, against which the count badge and the row added later are
    // measured.
    const int team = bridge.admin_team_rows()->rowCount();
    EXPECT_TRUE(wait_for([&] {
        return quick_test::find_item(find("adminTeamCount"), "badgeLabel")->property("text").toString()
            == QStringLiteral(u"%1 คน").arg(team);
    }));

    // Nothing picked, nothing typed: refused in red.
    click(face("adminAddButton"));
    ASSERT_TRUE(wait_for([&] { return find("AdminTeamStatusLine") != nullptr; }));
    EXPECT_EQ(text_of("AdminTeamStatusLine"), QStringLiteral(u"❌ เลือกผู้เล่น หรือใส่ SteamID64 (ตัวเลข 17 หลัก)"));
    EXPECT_TRUE(kit::near_colour(kit::colour_of(find("AdminTeamStatusLine")), QColor("#FF5A64")));

    // The spaces around the id are deliberate: the request below must carry the 17 digits alone.
    find("adminAddField")->setProperty("text", QStringLiteral(" 76561190000000022 "));
    click(face("adminAddButton"));
    // The field empties on the press itself, before the service has answered.
    EXPECT_EQ(find("adminAddField")->property("text").toString(), QString());
    ASSERT_TRUE(wait_for([&] {
        return text_of("AdminTeamStatusLine").startsWith(QStringLiteral(u"✅ เพิ่มแอดมิน แล้ว · "));
    })) << text_of("AdminTeamStatusLine").toStdString();
    EXPECT_TRUE(kit::near_colour(kit::colour_of(find("AdminTeamStatusLine")), QColor("#3DDC84")));
    const QList<QJsonObject> grants = requests("POST", "/api/admin/admins");
    // One request after two presses: the refused press with the empty field sent nothing.
    ASSERT_EQ(grants.size(), 1);
    EXPECT_EQ(body_of(grants[0]).value("steamId").toString(), "76561190000000022");
    EXPECT_TRUE(body_of(grants[0]).value("on").toBool());
    ASSERT_TRUE(wait_for([&] { return bridge.admin_team_rows()->rowCount() == team + 1; }));

    // A removal asks in the danger dialog; cancel sends nothing.
    QQuickItem* remove = nullptr;
    // The button is looked up afresh at each poll, as the rows may be rebuilt when the enlarged
    // team arrives.
    ASSERT_TRUE(wait_for([&] {
        remove = find("AdminRemoveButton");
        return remove != nullptr;
    }));
    click(quick_test::find_item(remove, "face"));
    ASSERT_TRUE(wait_for([&] { return bridge.dlg_open() && find("dialogCancel") != nullptr; }));
    EXPECT_EQ(bridge.dlg_icon(), QStringLiteral(u"🛡️"));
    EXPECT_TRUE(bridge.dlg_title().startsWith(QStringLiteral(u"ลบ ")));
    EXPECT_TRUE(bridge.dlg_title().endsWith(QStringLiteral(u" ออกจากแอดมิน?")));
    EXPECT_EQ(bridge.dlg_text(), QStringLiteral(u"คนนี้จะใช้ปุ่มแอดมินในแอปและเว็บไม่ได้อีก"));
    EXPECT_EQ(bridge.dlg_ok(), QStringLiteral(u"ลบแอดมิน"));
    EXPECT_TRUE(bridge.dlg_danger());
    click(find("dialogCancel"));
    ASSERT_TRUE(wait_for([&] { return !bridge.dlg_open(); }));
    // The one request is still the grant from above; a removal would post to the same path and
    // make it two.
    EXPECT_EQ(requests("POST", "/api/admin/admins").size(), 1);
}

// The 1–300 rule counts characters as typed, spaces included; a blank text
// is refused too. An accepted text reaches the service.
// A player who left keeps his row in the online-player picker, marked, while
// it may be open; once it closes the rows of those who left go, and the
// choice stays on its player.
TEST_F(AdminCentreStandin, ThePlayersWhoLeftGoWhenThePickerClosesAndTheChoiceStays)
{
    // Replaces the online list the service reports: the reset drops the reply scripted before,
    // times -1 keeps the new one in force for repeated reads, and the refresh makes the app ask
    // now instead of at its next reload.
    const auto online = [&](const char* players) {
        standin.post_json("/_standin/reset", {});
        standin.fault(
            { { "path", "/api/players/online" }, { "body", QString::fromUtf8(players) }, { "times", -1 } });
        app->features.community->features.friends_refresh();
    };
    online(R"({"players":[{"steamId":"76561190000000099","name":"Gone","species":"Deer"},)"
           R"({"steamId":"76561190000000022","name":"Sunny Trike","species":"Triceratops"}]})");
    // The index of a player's row, or -1 if he is not listed. Looked up at each use, since a
    // refresh may shift the rows.
    const auto row_of = [&](const QString& id) {
        const auto rows = bridge.online_player_rows()->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].steam_id == id)
                return i;
        return -1;
    };
    const QString gone = QStringLiteral("76561190000000099"), sunny = QStringLiteral("76561190000000022");
    // Above 0 rules out both a missing player (-1) and row 0, which belongs to neither of the two.
    ASSERT_TRUE(wait_for([&] { return row_of(gone) > 0 && row_of(sunny) > 0; }));
    open_tab(4, "AdminTeamTab");
    ASSERT_TRUE(wait_for([&] { return find("adminAddPicker") != nullptr; }));
    QQuickItem* picker = find("adminAddPicker");
    // The choice is made by index while the player who will leave is still listed, so removing
    // that row later can shift the index under it.
    picker->setProperty("currentIndex", row_of(sunny));
    online(R"({"players":[{"steamId":"76561190000000022","name":"Sunny Trike","species":"Triceratops"}]})");
    ASSERT_TRUE(wait_for(
        [&] { return bridge.online_player_rows()->rows()[row_of(gone)].label.endsWith(u" · ออฟไลน์"); }));
    // The size with the departed player still in it; opening the list must not change it.
    const int listed = bridge.online_player_rows()->rowCount();

    auto* popup = picker->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    QMetaObject::invokeMethod(popup, "open");
    ASSERT_TRUE(wait_for([&] { return popup->property("opened").toBool(); }));
    EXPECT_EQ(bridge.online_player_rows()->rowCount(), listed);
    QMetaObject::invokeMethod(popup, "close");
    // A popup stays visible until its closing transition ends, so this waits for the real end,
    // just as "opened" above waits for the opening one.
    ASSERT_TRUE(wait_for([&] { return !popup->property("visible").toBool(); }));
    ASSERT_TRUE(wait_for([&] { return bridge.online_player_rows()->rowCount() == 2; }))
        << bridge.online_player_rows()->rowCount();
    // Two rows remain, row 0 and the chosen player. If he stood at 2 behind the one who left, the
    // picker's index must have followed him to 1; an index left at 2 would point past the end.
    EXPECT_EQ(bridge.online_player_rows()->rows()[1].steam_id, sunny);
    EXPECT_EQ(picker->property("currentIndex").toInt(), 1);
    EXPECT_EQ(picker->property("currentText").toString(), QStringLiteral(u"Sunny Trike · Triceratops"));
}

// Runs the texts through one field in turn. An accepted one must reach the service unchanged; a
// refused one must show the reason at once and send nothing.
TEST_F(AdminCentreStandin, PreviewTextsOfOneToThreeHundredCharactersOnly)
{
    open_tab(1, "AdminVoiceAnnouncementTab");
    const QString refused = QStringLiteral(u"กรุณาพิมพ์ข้อความ 1–300 ตัวอักษร");
    const struct
    {
        QString text;
        // U+0E01 takes three bytes in UTF-8, so the first text is 900 bytes long and still
        // accepted: the limit is not in bytes. The last case is a space and 299 letters, 300 in
        // all, and must arrive with its space.
        bool accepted;
    } cases[] = { { QString(300, QChar(0x0E01)), true }, { QString(301, QChar(0x0E01)), false },
        { QStringLiteral("   "), false }, { QString(), false },
        { QStringLiteral(" ") + QString(299, u'a'), true } };
    // Previews expected so far. It runs 1, 1, 1, 1, 2 over the five cases, so a refused text that
    // was sent all the same shows up at its own case.
    int sent = 0;
    for (const auto& c : cases) {
        find("announceField")->setProperty("text", c.text);
        click(face("announcePreviewButton"));
        if (c.accepted) {
            ++sent;
            EXPECT_TRUE(wait_for([&] { return bridge.announce_ready(); })) << c.text.size();
            EXPECT_EQ(
                body_of(requests("POST", "/api/admin/announcements/preview").last()).value("text").toString(),
                c.text);
        } else {
            EXPECT_EQ(text_of("announceStatus"), refused) << c.text.size();
            // The first case left a preview ready, so this also checks that changing the text has
            // withdrawn it.
            EXPECT_FALSE(bridge.announce_ready());
        }
        EXPECT_EQ(requests("POST", "/api/admin/announcements/preview").size(), sent) << c.text.size();
    }
}

namespace {

// The announcement tab with the real announcement player on the process's
// sound server; `dead_sound` points it at a server that is not there.
class AnnouncementSoundStandin : public AdminCentreStandin
{
protected:
    bool with_sound_devices() const override { return true; }
    void SetUp() override
    {
        // Saved before the base set-up, so that TearDown has the value to put back even when that
        // set-up fails.
        m_sound_server = qgetenv("PULSE_SERVER");
        AdminCentreStandin::SetUp();
        // A failed ASSERT in the base returns from the base's SetUp only; without this check the
        // tab would be opened on a window that never got ready.
        if (HasFatalFailure())
            return;
        QObject::connect(&bridge, &AppBridge::connection_text_changed, &bridge,
            [&] { connection_lines << bridge.connection_text(); });
        open_tab(1, "AdminVoiceAnnouncementTab");
    }
    void TearDown() override
    {
        AdminCentreStandin::TearDown();
        // The environment belongs to the whole process, so without this the tests that follow
        // would inherit the dead server.
        qputenv("PULSE_SERVER", m_sound_server);
    }
    // Every later stream of the player meets a refused connection.
    static void dead_sound() { qputenv("PULSE_SERVER", "unix:/nonexistent/morkalin-no-sound"); }
    // Types the text key by key, as char values, and presses preview. It does not wait for the
    // outcome, because one caller expects a ready preview and the other a failure.
    void preview(const char* text)
    {
        QQuickItem* field = find("announceField");
        click(field);
        ASSERT_TRUE(wait_for([&] { return field->hasActiveFocus(); }));
        for (const char* ch = text; *ch; ++ch)
            QTest::keyClick(host->window(), *ch);
        click(face("announcePreviewButton"));
    }
    // True when the text has no Latin letter. Digits, punctuation and an empty text pass too, so
    // it is used beside a check of the exact text.
    static bool thai_only(const QString& text)
    {
        return !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
    }

    // Each connection text since set-up, in order, so that a message soon replaced by another can
    // still be found.
    QStringList connection_lines;
    QByteArray m_sound_server;
};

const QString kCannotPlay = QStringLiteral(u"เล่นเสียงประกาศไม่ได้: เชื่อมต่อระบบเสียงไม่ได้");

} // namespace

// A preview that cannot play here cannot be sent: the send button dims and
// the line says why in Thai.
TEST_F(AnnouncementSoundStandin, APreviewThatCannotPlayHereIsNotSentAndSaysWhyInThai)
{
    // Cut off before the preview, so that its very first playback fails.
    dead_sound();
    preview("restart soon");
    ASSERT_TRUE(wait_for([&] {
        return text_of("announceStatus").startsWith(QStringLiteral(u"เล่นเสียงประกาศไม่ได้"));
    })) << text_of("announceStatus").toStdString();
    EXPECT_EQ(text_of("announceStatus"), kCannotPlay);
    EXPECT_TRUE(thai_only(text_of("announceStatus")));
    EXPECT_FALSE(bridge.announce_ready());
    EXPECT_EQ(find("announceSendButton")->opacity(), 0.45);
    click(face("announceSendButton"));
    // A dialog might open a moment after the click, so its absence is watched for a while and not
    // just looked at once.
    EXPECT_TRUE(stays_true_for([&] { return !bridge.dlg_open(); }, 300));
    EXPECT_TRUE(requests("POST", "/api/admin/announcements/broadcast").isEmpty());
}

// The broadcast's own copy reaches this app too; when it cannot play here
// the connection line says so and the tab keeps the broadcast's result.
TEST_F(AnnouncementSoundStandin, TheBroadcastsOwnCopyFailingHereLeavesTheResult)
{
    // Created before the preview, so that it is already listening when the player logs its line.
    CategoryLog log("morkalin.voice");
    preview("restart soon");
    ASSERT_TRUE(wait_for([&] { return bridge.announce_ready(); }));
    // The preview must have finished playing before the server is cut off; otherwise its own
    // playback could fail, and there would be nothing to send.
    ASSERT_TRUE(
        wait_for([&] { return log.lines().contains(QStringLiteral("announcement output complete")); }));
    dead_sound();
    click(face("announceSendButton"));
    ASSERT_TRUE(wait_for([&] { return find("dialogAccept") != nullptr && bridge.dlg_open(); }));
    click(find("dialogAccept"));
    ASSERT_TRUE(wait_for([&] { return text_of("announceStatus").startsWith(QStringLiteral(u"ส่งถึง ")); }));
    const QString sent = text_of("announceStatus");
    // Searches the recorded lines, not the current one, which may have moved on. Once the failure
    // is there, the checks below show that it did not overwrite the broadcast's result.
    ASSERT_TRUE(wait_for([&] {
        return !connection_lines.filter(QStringLiteral(u"เล่นเสียงประกาศไม่ได้")).isEmpty();
    })) << connection_lines.join(" | ").toStdString();
    EXPECT_EQ(text_of("announceStatus"), sent);
    EXPECT_EQ(bridge.announce_status(), sent);
    EXPECT_TRUE(connection_lines.contains(kCannotPlay)) << connection_lines.join(" | ").toStdString();
}
