// The server page's friends card, in the signed-in main window at 1280 x 800
// (panel 1040 x 696): its stack of rows, notes and status line, the
// add-friend form, and the request and friend rows with their buttons.
#include "server_page_fixture.h"

using namespace server_page;

namespace {

// --- friends card ------------------------------------------------------------------

TEST_F(ServerPage, FriendsCardStacksRequestsNoteFriendsFormStatusAndNote)
{
    // Gives three request rows and four friends; the helper waits for these rows itself, so only
    // the status line is still waited for below.
    show_friends(2, 1, 4);
    bridge.set_friend_status(QStringLiteral("ไม่พบคำขอนี้"));
    ASSERT_TRUE(wait_until([&] { return in_host("FriendActionMessage") != nullptr; }));
    settle();
    EXPECT_EQ(in_host("NoFriendsNote"), nullptr);
    EXPECT_EQ(
        quick_test::find_item(in_host("friendsCountBadge"), "badgeLabel")->property("text").toString(), "4");
    const QRectF card = rect_of(in_host("FriendsCard"));
    // Cells are gathered in the order the page should show them. rows() sorts each list by y, so
    // an index stands for a place on the page.
    QList<QRectF> cells { rect_of(in_host("friendsHeaderRow")) };
    for (QQuickItem* r : rows("FriendRequestItem"))
        cells << rect_of(r);
    for (QQuickItem* r : rows("FriendListItem"))
        cells << rect_of(r);
    cells << rect_of(in_host("addFriendRow")) << rect_of(in_host("FriendActionMessage"))
          << rect_of(in_host("privacyNote"));
    // Index 0 is the header, 1 to 3 the requests, 4 to 7 the friends, 8 the form, 9 the status
    // line and 10 the privacy note. The fixed indexes below rely on this count, so a wrong one
    // ends the test here.
    ASSERT_EQ(cells.size(), 1 + 3 + 4 + 3);
    EXPECT_NEAR(cells[0].y(), card.y() + 18, 0.5);
    EXPECT_EQ(cells[0].height(), 24);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(cells[i].height(), 32) << i;
    for (int i = 4; i <= 7; ++i)
        EXPECT_EQ(cells[i].height(), 40) << i;
    EXPECT_EQ(cells[8].height(), 36);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        EXPECT_NEAR(cells[i].x(), card.x() + 18, 0.5) << i;
        EXPECT_NEAR(cells[i].width(), card.width() - 36, 0.5) << i;
        if (i > 0) {
            // Each cell starts 10 below the end of the one before, so a swapped pair, an overlap
            // or a leftover gap breaks the chain at its index.
            EXPECT_NEAR(cells[i].y(), cells[i - 1].bottom() + 10, 0.5) << i;
        }
    }
    QQuickItem* message = in_host("FriendActionMessage");
    EXPECT_TRUE(near_colour(colour_of(message), QColor("#FF5A64")));
    EXPECT_EQ(message->property("font").value<QFont>().pixelSize(), 12);
}

struct FriendNotesCase
{
    const char* name;
    int friends;
    const char* status;
    // Names expected on the page, in the order of names[] in the test, because two string lists
    // are equal only when their order agrees.
    QStringList present;
};

class FriendNotes : public ServerPage, public ::testing::WithParamInterface<FriendNotesCase>
{
};

TEST_P(FriendNotes, NotesFollowTheListAndTheStatusText)
{
    static const char* const names[] = { "NoFriendsNote", "FriendActionMessage" };
    // The one incoming request is there in each case, since the place of the empty note is
    // measured from its bottom edge further down.
    show_friends(1, 0, GetParam().friends);
    bridge.set_friend_status(QString::fromUtf8(GetParam().status));
    ASSERT_TRUE(wait_until([&] { return present(names) == GetParam().present; }))
        << present(names).join(",").toStdString();
    EXPECT_EQ(quick_test::find_item(in_host("friendsCountBadge"), "badgeLabel")->property("text").toString(),
        QString::number(GetParam().friends));
    settle();
    const QRectF form = rect_of(in_host("addFriendRow"));
    const QRectF note = rect_of(in_host("privacyNote"));
    // The gap above the privacy note has to be 10 either way: counted from the status line when
    // there is one, otherwise from the form, so a missing line leaves no doubled gap.
    if (QQuickItem* m = in_host("FriendActionMessage")) {
        EXPECT_NEAR(rect_of(m).y(), form.bottom() + 10, 0.5);
        EXPECT_NEAR(note.y(), rect_of(m).bottom() + 10, 0.5);
    } else {
        EXPECT_NEAR(note.y(), form.bottom() + 10, 0.5);
    }
    if (QQuickItem* n = in_host("NoFriendsNote")) {
        EXPECT_NEAR(rect_of(n).y(), rect_of(all("FriendRequestItem")[0]).bottom() + 10, 0.5);
    }
}

// The last argument turns a case's name into the end of the test's name, as in
// Cases/FriendNotes.NotesFollowTheListAndTheStatusText/two_blank. GoogleTest wants these unique
// within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FriendNotes,
    ::testing::Values(FriendNotesCase { "none_quiet", 0, "", { "NoFriendsNote" } },
        FriendNotesCase { "none_failed", 0, "SteamID ไม่ถูกต้อง", { "NoFriendsNote", "FriendActionMessage" } },
        FriendNotesCase { "two_quiet", 2, "", {} },
        // Blanks are not empty: the line is there, blank.
        FriendNotesCase { "two_blank", 2, "   ", { "FriendActionMessage" } }),
    [](const auto& info) { return std::string(info.param.name); });

// --- add-friend form ----------------------------------------------------------------

TEST_F(ServerPage, TheFieldIs170WideAtEveryWidthAndThePickerTakesTheRest)
{
    for (int w : { 1280, 1700, 1100 }) {
        resize(w, 800);
        settle();
        const QRectF row = rect_of(in_host("addFriendRow"));
        const QRectF picker = rect_of(in_host("onlinePlayerPicker"));
        const QRectF field = rect_of(in_host("steamIdField"));
        QQuickItem* send = in_host("sendFriendRequestButton");
        const QRectF s = rect_of(send);
        EXPECT_EQ(field.width(), 170) << w;
        EXPECT_GE(picker.width(), 160) << w;
        // The button is its caption plus 30 wide, so its width depends on the font and is worked
        // out from the label instead of being a fixed number.
        EXPECT_NEAR(s.width(), label_of(send)->implicitWidth() + 30, 0.5) << w;
        EXPECT_EQ(s.height(), 36) << w;
        EXPECT_NEAR(picker.x(), row.x(), 0.5) << w;
        // From left to right the row holds picker, field and button with 8 between them, ending at
        // the row's edge, so the picker gets the row's width - 170 - the button's width - 16.
        EXPECT_NEAR(field.x(), picker.right() + 8, 0.5) << w;
        EXPECT_NEAR(s.x(), field.right() + 8, 0.5) << w;
        EXPECT_NEAR(s.right(), row.right(), 0.5) << w;
        EXPECT_EQ(picker.y(), row.y());
        EXPECT_EQ(field.y(), row.y());
        EXPECT_EQ(s.y(), row.y());
    }
}

struct SendCase
{
    const char* name;
    // Row index in the picker, where 0 is the prompt row and so means that no player is chosen.
    int pick;
    const char* typed;
    // True presses the button through its accessibility action, false with a mouse click; both
    // have to end in the same callback.
    bool accessible;
};

class SendRequest : public ServerPage, public ::testing::WithParamInterface<SendCase>
{
};

TEST_P(SendRequest, SendsWhatTheControlsHoldThenEmptiesTheField)
{
    const SendCase& c = GetParam();
    bridge.set_online_player_names({ TextRow { QStringLiteral("— เลือกผู้เล่นที่ออนไลน์ —") },
        TextRow { QStringLiteral("Sunny Trike · Triceratops") },
        TextRow { QStringLiteral("Long Neck · Diplodocus") } });
    QQuickItem* picker = in_host("onlinePlayerPicker");
    // The rows must be in before an index is set, as index 2 exists only once there are three of
    // them.
    ASSERT_TRUE(wait_until([&] { return picker->property("count").toInt() == 3; }));
    EXPECT_EQ(picker->property("currentIndex").toInt(), 0);
    picker->setProperty("currentIndex", c.pick);
    QQuickItem* field = in_host("steamIdField");
    field->setProperty("text", QString::fromUtf8(c.typed));
    QList<std::pair<int, QString>> calls;
    bridge.on_friend_request([&](int i, const QString& t) { calls.append({ i, t }); });
    QQuickItem* send = face_of(in_host("sendFriendRequestButton"));
    if (c.accessible)
        page_test::press_action(send);
    else
        click(send);
    // Checked without a further wait, so the callback has to have run by the time the press
    // returns. A second call for one press would fail here too.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].first, c.pick);
    // The text goes out as typed: " 7656 " keeps its blanks, and in that case the picked index 2
    // is sent along with it.
    EXPECT_EQ(calls[0].second, QString::fromUtf8(c.typed));
    EXPECT_EQ(field->property("text").toString(), QString());
    // Sending empties only the field; the choice in the picker stays.
    EXPECT_EQ(picker->property("currentIndex").toInt(), c.pick);
}

INSTANTIATE_TEST_SUITE_P(Cases, SendRequest,
    ::testing::Values(SendCase { "nothing_chosen", 0, "", false },
        SendCase { "typed", 0, "76561190000000099", false },
        SendCase { "picked_and_typed", 2, " 7656 ", false }, SendCase { "default_action", 1, "", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerPage, ThePickerKeepsItsChoiceWhenTheOnlineListIsRefreshed)
{
    bridge.set_online_player_names({ TextRow { QStringLiteral("— เลือกผู้เล่นที่ออนไลน์ —") },
        TextRow { QStringLiteral("A") }, TextRow { QStringLiteral("B") } });
    QQuickItem* picker = in_host("onlinePlayerPicker");
    ASSERT_TRUE(wait_until([&] { return picker->property("count").toInt() == 3; }));
    picker->setProperty("currentIndex", 2);
    bridge.set_online_player_names(
        { TextRow { QStringLiteral("— เลือกผู้เล่นที่ออนไลน์ —") }, TextRow { QStringLiteral("A · ออฟไลน์") },
            TextRow { QStringLiteral("B") }, TextRow { QStringLiteral("C") } });
    // The new list renames A and adds C at the end, so row 2 is B before and after. A count of 4
    // shows that the refresh has landed; without this wait the index could still be read from the
    // old list.
    ASSERT_TRUE(wait_until([&] { return picker->property("count").toInt() == 4; }));
    EXPECT_EQ(picker->property("currentIndex").toInt(), 2);
}

TEST_F(ServerPage, LeavingThePageForgetsTheTypedSteamId)
{
    in_host("steamIdField")->setProperty("text", QStringLiteral("76561190000000099"));
    ASSERT_NE(open("home", "HomePageHost"), nullptr);
    ASSERT_NE(open("dino", "ServerPageHost"), nullptr);
    // The field is looked up again after the way back, not kept in a pointer, as the item from
    // before the page was left may be gone.
    ASSERT_TRUE(wait_until([&] { return in_host("steamIdField") != nullptr; }));
    EXPECT_EQ(in_host("steamIdField")->property("text").toString(), QString());
    EXPECT_EQ(
        in_host("steamIdField")->property("placeholderText").toString(), QStringLiteral("หรือ SteamID64"));
}

// --- request and friend rows ----------------------------------------------------

struct RequestButtonCase
{
    const char* name;
    bool incoming;
    const char* button;
    const char* label;
    // Expected record of the callback. %1 is filled with the row's id, so the cancel case becomes
    // remove:76561190000000033.
    const char* call;
};

class RequestButtons : public ServerPage, public ::testing::WithParamInterface<RequestButtonCase>
{
};

TEST_P(RequestButtons, EachButtonAnswersForItsRow)
{
    const RequestButtonCase& c = GetParam();
    bridge.set_friend_request_rows({ FriendRequestRow { QStringLiteral("Mud Bath"), kIdB, c.incoming } });
    ASSERT_TRUE(wait_until([&] { return in_host(c.button) != nullptr; }));
    settle();
    QStringList calls;
    // Both callbacks write to one list, so a button that calls the wrong one, or both, fails the
    // same comparison. Withdrawing an own request goes through the remove callback and not through
    // respond.
    bridge.on_friend_respond([&](const QString& id, bool accept) {
        calls << QStringLiteral("respond:%1:%2").arg(id, accept ? "true" : "false");
    });
    bridge.on_friend_remove([&](const QString& id) { calls << "remove:" + id; });
    QQuickItem* row = in_host("FriendRequestItem");
    QQuickItem* text = in_host("friendRequestText");
    EXPECT_EQ(text->property("text").toString(),
        c.incoming ? QStringLiteral("📨 Mud Bath ขอเป็นเพื่อน") : QStringLiteral("⏳ ส่งคำขอถึง Mud Bath แล้ว"));
    EXPECT_TRUE(near_colour(colour_of(text), QColor(c.incoming ? "#F5F1FB" : "#BCB1CF")));
    EXPECT_EQ(text->height(), 32);
    QQuickItem* button = in_host(c.button);
    const QRectF b = rect_of(button);
    EXPECT_EQ(label_of(button)->property("text").toString(), QString::fromUtf8(c.label));
    EXPECT_EQ(b.height(), 28);
    // The button is centred in the 32 high row: (32 - 28) / 2 = 2.
    EXPECT_NEAR(b.y() - rect_of(row).y(), 2, 0.5);
    EXPECT_NEAR(b.width(), label_of(button)->implicitWidth() + 20, 0.5);
    click(face_of(button));
    EXPECT_EQ(calls, QStringList { QString::fromUtf8(c.call).arg(kIdB) });
    // The row shows only its own kind of buttons, right-aligned.
    if (c.incoming) {
        EXPECT_EQ(in_host("FriendRequestCancelButton"), nullptr);
        const QRectF accept = rect_of(in_host("FriendRequestAcceptButton"));
        const QRectF reject = rect_of(in_host("FriendRequestRejectButton"));
        EXPECT_NEAR(reject.right(), rect_of(row).right(), 0.5);
        // Measured from the right: reject touches the row's edge, accept ends 8 before reject, and
        // the text ends 8 before accept.
        EXPECT_NEAR(accept.right(), reject.x() - 8, 0.5);
        EXPECT_NEAR(rect_of(text).right(), accept.x() - 8, 0.5);
    } else {
        EXPECT_EQ(in_host("FriendRequestAcceptButton"), nullptr);
        EXPECT_EQ(in_host("FriendRequestRejectButton"), nullptr);
        EXPECT_NEAR(b.right(), rect_of(row).right(), 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestButtons,
    ::testing::Values(
        RequestButtonCase { "accept", true, "FriendRequestAcceptButton", "ยอมรับ", "respond:%1:true" },
        RequestButtonCase { "reject", true, "FriendRequestRejectButton", "ปฏิเสธ", "respond:%1:false" },
        RequestButtonCase { "cancel", false, "FriendRequestCancelButton", "ยกเลิก", "remove:%1" }),
    [](const auto& info) { return std::string(info.param.name); });

// i_share says whether this player shows their position to the friend, shares the reverse. The row
// displays the first as a check box and the second as a text.
struct FriendRowCase
{
    const char* name;
    bool online;
    bool i_share;
    bool shares;
};

class FriendRows : public ServerPage, public ::testing::WithParamInterface<FriendRowCase>
{
};

TEST_P(FriendRows, ShowsTheFlagsAndAsksWithoutChangingItself)
{
    const FriendRowCase& c = GetParam();
    // friend_row takes online before i_share, while FriendRow itself stores i_share first; the
    // flags are all bool, so a swapped pair would still compile.
    bridge.set_friend_rows(
        { friend_row(QStringLiteral("Sunny Trike"), kIdA, c.online, c.i_share, c.shares) });
    ASSERT_TRUE(wait_until([&] { return in_host("FriendListItem") != nullptr; }));
    settle();
    QStringList calls;
    bridge.on_friend_share([&](const QString& id, bool on) {
        calls << QStringLiteral("share:%1:%2").arg(id, on ? "true" : "false");
    });
    bridge.on_friend_remove([&](const QString& id) { calls << "remove:" + id; });
    QQuickItem* row = in_host("FriendListItem");
    EXPECT_EQ(rect_of(row).height(), 40);
    EXPECT_TRUE(near_colour(
        colour_of(in_host("friendPresenceDot")), QColor::fromRgba(c.online ? 0xFF3DDC84 : 0x30FFFFFF)));
    QQuickItem* check = in_host("friendShareCheck");
    EXPECT_TRUE(near_colour(colour_of(check), c.i_share ? QColor("#F2A93B") : QColor(Qt::transparent)));
    // The mark exists only while sharing is on; the box around it stays and turns transparent.
    EXPECT_EQ(in_host("friendShareMark") != nullptr, c.i_share);
    EXPECT_TRUE(
        near_colour(colour_of(in_host("friendShareLabel")), QColor(c.i_share ? "#F2A93B" : "#BCB1CF")));
    EXPECT_EQ(in_host("friendSharesWithMe")->property("text").toString(),
        c.shares ? QStringLiteral("📍 เห็นตำแหน่งเขา") : QStringLiteral("—"));
    const QRectF r = rect_of(row);
    const QRectF box = rect_of(in_host("friendShareBox"));
    const QRectF loc = rect_of(in_host("friendSharesWithMe"));
    QQuickItem* remove = in_host("friendRemoveButton");
    const QRectF del = rect_of(remove);
    EXPECT_EQ(box.width(), 132);
    EXPECT_EQ(loc.width(), 104);
    EXPECT_NEAR(del.width(), label_of(remove)->implicitWidth() + 20, 0.5);
    // The row is laid out from its right edge: 6 of padding, the remove button, 10, the 104 wide
    // location text, 10 and the 132 wide share box. The button is also 6 from the top, (40 - 28) /
    // 2.
    EXPECT_NEAR(del.right(), r.right() - 6, 0.5);
    EXPECT_NEAR(del.y() - r.y(), 6, 0.5);
    EXPECT_NEAR(loc.right(), del.x() - 10, 0.5);
    EXPECT_NEAR(box.right(), loc.x() - 10, 0.5);
    EXPECT_NEAR(rect_of(in_host("friendNameColumn")).x(), r.x() + 28, 0.5);

    // The box asks for the opposite of the state it shows, so with i_share true the recorded call
    // ends in false. Remove is clicked second and has to come second in the list.
    click(in_host("friendShareBox"));
    click(face_of(remove));
    EXPECT_EQ(calls,
        (QStringList {
            QStringLiteral("share:%1:%2").arg(kIdA, c.i_share ? "false" : "true"), "remove:" + kIdA }));
    // Nothing changes before the list comes back.
    EXPECT_TRUE(near_colour(colour_of(check), c.i_share ? QColor("#F2A93B") : QColor(Qt::transparent)));
}

// The two cases differ in all three flags, so each flag is seen both on and off.
INSTANTIATE_TEST_SUITE_P(Cases, FriendRows,
    ::testing::Values(FriendRowCase { "online_sharing", true, true, false },
        FriendRowCase { "offline_shared_with", false, false, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
