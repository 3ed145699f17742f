// The top-up review tab in the main window, signed in to the stand-in as its
// owner: the seeded top-ups, approving and rejecting through the service, a
// double click that sends one decision, the PromptPay number kept through
// refreshes and saved, and the slip opened full size.
#include "admin_standin_fixture.h"

#include <QtQml/qqmlextensionplugin.h>

// Q_IMPORT_QML_PLUGIN names the plugin's symbol in this program. Without it a linker may drop a
// statically linked QML module, and the main window could not load the types it holds.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using wiringtest::wait_for;

namespace {

// Rows are looked up by top-up id on every use, not by index or kept pointer, because a reload may
// reorder or rebuild them between two steps of a test.
class TopupReviewStandin : public admintest::AdminStandin
{
protected:
    // This hides the base's open_tab, so the base version has to be called by its qualified name.
    // It suits the seeded list of three; a test that replaces the list calls the base directly, or
    // the wait for three rows would time out.
    void open_tab()
    {
        AdminStandin::open_tab(2, "TopupReviewTab");
        // A fatal assertion in a helper ends the helper alone. The test body goes on with the
        // failure recorded.
        ASSERT_TRUE(wait_for([&] { return rows().size() == 3; }));
    }
    QList<QQuickItem*> rows() const { return rows_in("topupColumn", "TopupReviewItem"); }
    // The row of a top-up, wherever a reload has put it.
    QQuickItem* row_of(const char* id) const
    {
        for (QQuickItem* r : rows())
            if (r->property("topup_id").toString() == QLatin1String(id))
                return r;
        // Null is an expected result while the list is being rebuilt, so conditions inside
        // wait_for test for it before they read the row.
        return nullptr;
    }
    // Null means either that the row is absent or that the row has no such item. A test for a
    // missing button therefore first checks the row itself, as with the opacity of tu-seed-3.
    QQuickItem* in_row(const char* id, const char* name) const
    {
        QQuickItem* r = row_of(id);
        return r ? quick_test::find_item(r, name) : nullptr;
    }
    // Clicks are aimed at the button's inner "face" item, not at the button found by its type
    // name.
    QQuickItem* face_in_row(const char* id, const char* button) const
    {
        QQuickItem* b = in_row(id, button);
        return b ? quick_test::find_item(b, "face") : nullptr;
    }
    QString badge() const
    {
        return quick_test::find_item(find("topupPendingBadge"), "badgeLabel")->property("text").toString();
    }
    // Gives the bodies of the POSTs recorded for one path. Comparing the whole list checks count
    // and content together: a decision sent twice gives two entries and fails against a list of
    // one.
    QList<QJsonObject> posts(const QString& path)
    {
        QList<QJsonObject> out;
        for (const QJsonObject& r : requests("POST", path))
            out << body_of(r);
        return out;
    }
    QString hint() const { return bridge.game_required_hint(); }
    // Replaces the field's text by typing, as the admin does.
    void retype(QQuickItem* field, const std::string& text)
    {
        click(field);
        // Key events go to the window and from there to the item with active focus, so typing
        // before the field has it would be lost or land elsewhere.
        ASSERT_TRUE(wait_for([&] { return field->hasActiveFocus(); }));
        // Select-all makes the first typed character replace the old text; without it the new
        // number would be added to the one already there.
        QTest::keyClick(host->window(), Qt::Key_A, Qt::ControlModifier);
        // One key click per char, so the text must be ASCII; a multi-byte UTF-8 letter would be
        // split into separate keys.
        for (char ch : text)
            QTest::keyClick(host->window(), ch);
        ASSERT_EQ(field->property("text").toString(), QString::fromStdString(text));
    }
};

} // namespace

TEST_F(TopupReviewStandin, ApproveAtOnceOnceForADoubleClickAndRejectOnlyAfterTheDialog)
{
    open_tab();
    // The badge counts pending top-ups, not rows: 3 rows are seeded and tu-seed-3 is already
    // decided, which leaves 2. The approval below brings it to 1 and the rejection to 0.
    EXPECT_EQ(badge(), "2");
    EXPECT_EQ(row_of("tu-seed-3")->opacity(), 0.6);
    EXPECT_EQ(in_row("tu-seed-3", "TopupApproveButton"), nullptr);
    EXPECT_TRUE(in_row("tu-seed-1", "topupDetailLine")
                    ->property("text")
                    .toString()
                    .endsWith(QStringLiteral(u" · ⏳ รอตรวจ")));
    EXPECT_TRUE(in_row("tu-seed-1", "topupTitleLine")
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral(u"DemoRex · 100 ฿ → 🪙 120")));

    // A double click on "✔ อนุมัติ" while the first answer is on its way
    // sends one decision; its success reloads the list, which dims the row.
    const QString first = QStringLiteral("/api/admin/topups/tu-seed-1");
    // The 400 ms delay keeps the first decision unanswered while the second click arrives. With a
    // quick answer the button might be gone by then and the double click would prove nothing.
    standin.fault({ { "path", first }, { "delayMs", 400 } });
    click(face_in_row("tu-seed-1", "TopupApproveButton"));
    click(face_in_row("tu-seed-1", "TopupApproveButton"));
    ASSERT_TRUE(wait_for([&] { return hint() == QStringLiteral(u"✅ อนุมัติเติมเงิน สำเร็จ"); }))
        << hint().toStdString();
    EXPECT_EQ(posts(first), QList<QJsonObject>({ QJsonObject { { "decision", "approve" } } }));
    // The success hint and the reloaded list are separate events, so the dimmed row is waited for.
    // The row is tested for null first because the reload can be under way.
    ASSERT_TRUE(wait_for([&] { return row_of("tu-seed-1") && row_of("tu-seed-1")->opacity() == 0.6; }));
    EXPECT_EQ(in_row("tu-seed-1", "TopupApproveButton"), nullptr);
    EXPECT_TRUE(in_row("tu-seed-1", "topupDetailLine")
                    ->property("text")
                    .toString()
                    .endsWith(QStringLiteral(u"✅ อนุมัติแล้ว")));
    EXPECT_EQ(badge(), "1");

    // "✖ ปฏิเสธ" asks; cancel sends nothing, accept sends the rejection.
    const QString second = QStringLiteral("/api/admin/topups/tu-seed-2");
    click(face_in_row("tu-seed-2", "TopupRejectButton"));
    // The bridge's flag and the button on screen are both required, since the flag alone does not
    // show that there is an item to click.
    ASSERT_TRUE(wait_for([&] { return bridge.dlg_open() && find("dialogCancel") != nullptr; }));
    EXPECT_EQ(bridge.dlg_icon(), QString());
    EXPECT_EQ(bridge.dlg_title(), QStringLiteral(u"ปฏิเสธรายการนี้?"));
    EXPECT_EQ(bridge.dlg_text(), QStringLiteral(u"ผู้เล่นจะไม่ได้เหรียญจากรายการนี้"));
    EXPECT_EQ(bridge.dlg_ok(), QStringLiteral(u"ปฏิเสธ"));
    EXPECT_TRUE(bridge.dlg_danger());
    click(find("dialogCancel"));
    ASSERT_TRUE(wait_for([&] { return !bridge.dlg_open(); }));
    // A rejection arriving later than this check would still be caught below, where the full list
    // for this path must hold exactly one entry.
    EXPECT_TRUE(posts(second).isEmpty());
    click(face_in_row("tu-seed-2", "TopupRejectButton"));
    ASSERT_TRUE(wait_for([&] { return bridge.dlg_open() && find("dialogAccept") != nullptr; }));
    click(find("dialogAccept"));
    ASSERT_TRUE(wait_for([&] { return hint() == QStringLiteral(u"✅ ปฏิเสธเติมเงิน สำเร็จ"); }))
        << hint().toStdString();
    EXPECT_EQ(posts(second), QList<QJsonObject>({ QJsonObject { { "decision", "reject" } } }));
    ASSERT_TRUE(wait_for([&] { return badge() == "0"; }));
    ASSERT_TRUE(wait_for([&] {
        QQuickItem* d = in_row("tu-seed-2", "topupDetailLine");
        return d && d->property("text").toString().endsWith(QStringLiteral(u"❌ ไม่อนุมัติ"));
    }));
}

// Amounts are read as numbers: a word where an amount stands shows as none.
TEST_F(TopupReviewStandin, AnAmountThatIsNoNumberShowsAsNone)
{
    // The amount "baht" is a word while "coins" is the number 100, so the title must show a dash
    // for the first and 100 for the second. The fault stays on for later refreshes, so the seeded
    // list does not come back in the middle of the test.
    standin.fault({ { "path", "/api/admin/topups" },
        { "body",
            R"({"promptpay":"0899999999","list":[{"id":"tu-word","steamId":"76561190000000022",)"
            R"("name":"Sunny","baht":"ไม่บอก","coins":100,"status":"pending","at":1700000000000}]})" },
        { "times", -1 } });
    // The replaced list has one entry, so the base open_tab is used and the row is awaited by its
    // id.
    AdminStandin::open_tab(2, "TopupReviewTab");
    ASSERT_TRUE(wait_for([&] { return in_row("tu-word", "topupTitleLine") != nullptr; }));
    EXPECT_EQ(in_row("tu-word", "topupTitleLine")->property("text").toString().toStdString(),
        "Sunny · – ฿ → 🪙 100");
}

// The service sends its number with every answer of an empty list; a typed
// number outlives two such refreshes and is what "บันทึก" saves.
TEST_F(TopupReviewStandin, ATypedNumberOutlivesTheRefreshesAndIsSaved)
{
    standin.fault({ { "path", "/api/admin/topups" }, { "body", R"({"promptpay":"0899999999","list":[]})" },
        { "times", -1 } });
    bridge.set_admin_tab(2);
    bridge.navigate(QStringLiteral("admin"));
    // An empty list has no rows to count, so the tab is taken as ready once the number field and
    // the note for an empty list are both there.
    ASSERT_TRUE(
        wait_for([&] { return find("promptpayField") != nullptr && find("topupEmptyNote") != nullptr; }));
    QQuickItem* field = find("promptpayField");
    // The service's number must have arrived before typing starts. Otherwise its first arrival
    // could be mistaken for a refresh that overwrites the typed text.
    ASSERT_TRUE(wait_for([&] { return field->property("text").toString() == QStringLiteral("0899999999"); }));
    retype(field, "0812345678");
    // The count is taken after typing, so the two further requests are refreshes that the typed
    // text had to live through: with 1 request so far, the wait ends at 3.
    const int lists = requests_to("GET", "/api/admin/topups");
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/admin/topups") >= lists + 2; }, 15000));
    // A counted request may still be unanswered, and it is the answer that carries the service's
    // number.
    ASSERT_TRUE(wait_for([&] { return answered("GET", "/api/admin/topups"); }));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("0812345678"));

    click(quick_test::find_item(find("promptpaySaveButton"), "face"));
    ASSERT_TRUE(wait_for([&] { return hint() == QStringLiteral(u"✅ บันทึกเบอร์ PromptPay สำเร็จ"); }))
        << hint().toStdString();
    EXPECT_EQ(
        posts("/api/admin/economy"), QList<QJsonObject>({ QJsonObject { { "promptpay", "0812345678" } } }));
}

// What was typed and not saved is still there after another tab, or
// another page, has been shown in between.
TEST_F(TopupReviewStandin, ATypedNumberOutlivesLeavingTheTabAndThePage)
{
    open_tab();
    QQuickItem* field = find("promptpayField");
    // Three rows do not prove that the number has been filled in, so it is awaited separately
    // before it is read and replaced.
    ASSERT_TRUE(wait_for([&] { return !field->property("text").toString().isEmpty(); }));
    const QString service = field->property("text").toString();
    retype(field, "0861112222");
    const struct
    {
        const char* away;
        std::function<void()> leave;
    } cases[] = {
        { "tab 0", [&] { click(quick_test::find_item(find("adminTabs"), "tab0")); } },
        { "home page", [&] { bridge.navigate(QStringLiteral("home")); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away);
        c.leave();
        // The tab has to be gone before it is opened again; otherwise the old field would be read
        // and nothing would be learned about where the text is kept.
        ASSERT_TRUE(wait_for([&] { return find("TopupReviewTab") == nullptr; }));
        AdminStandin::open_tab(2, "TopupReviewTab");
        // The field is looked up afresh, because the pointer taken before belongs to a tab that
        // has since gone.
        EXPECT_EQ(find("promptpayField")->property("text").toString(), QStringLiteral("0861112222"));
    }
    // Leaving the tab or the page must not save by itself: the text is kept without a request.
    EXPECT_TRUE(posts("/api/admin/economy").isEmpty());
    // Guards the checks in the loop. If the service's own number equalled the typed one, they
    // would pass even with the typed text lost.
    EXPECT_NE(service, QStringLiteral("0861112222"));
}

// One slip is made to fail and the other loads, so both behaviours are seen in the same list.
TEST_F(TopupReviewStandin, ALoadedSlipOpensFullSizeAndAMissingOneOpensNothing)
{
    // Set before the tab opens, because the rows ask for their slips once they are shown.
    standin.fault({ { "path", "/api/admin/topups/tu-seed-2/slip" }, { "status", 500 }, { "error", "x" },
        { "times", -1 } });
    open_tab();
    ASSERT_TRUE(wait_for([&] {
        QQuickItem* image = in_row("tu-seed-1", "topupSlipImage");
        return image && image->property("status").toInt() == 1 /* Image.Ready */;
    }));
    EXPECT_TRUE(in_row("tu-seed-2", "topupSlipImage")->property("source").toString().isEmpty());
    click(in_row("tu-seed-2", "topupSlipTouch"));
    // Nothing signals that a click had no effect, so the viewer must stay closed for a whole 300
    // ms.
    EXPECT_TRUE(stays_true_for([&] { return !bridge.skin_preview_open(); }, 300));
    // Escape closes the viewer, and so does a click anywhere on it.
    for (const bool by_key : { true, false }) {
        SCOPED_TRACE(by_key ? "Escape" : "click");
        click(in_row("tu-seed-1", "topupSlipTouch"));
        ASSERT_TRUE(wait_for([&] { return bridge.skin_preview_open(); }));
        // The open flag can be set before the picture's item exists and has loaded, hence the null
        // test and the wait for its status.
        ASSERT_TRUE(wait_for([&] {
            QQuickItem* view = find("viewPicture");
            return view && view->property("status").toInt() == 1 /* Image.Ready */;
        }));
        // The same sourceSize on both sides means the viewer shows the slip at the row image's
        // decoded size, not a reduced one.
        EXPECT_EQ(find("viewPicture")->property("sourceSize").toSize(),
            in_row("tu-seed-1", "topupSlipImage")->property("sourceSize").toSize());
        if (by_key)
            QTest::keyClick(host->window(), Qt::Key_Escape);
        else
            click(find("viewPicture"));
        // Both the flag and the item have to go, or the second round could find the picture left
        // from the first.
        ASSERT_TRUE(wait_for([&] { return !bridge.skin_preview_open() && find("viewPicture") == nullptr; }));
    }
}
