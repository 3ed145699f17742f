// Texts of any size in the service's replies, read where the program reads
// them: the owner's client signed in to the stand-in, one field of a reply
// scripted with an ordinary text, then 200 characters of one unbroken word,
// then a megabyte. What the UI thread pays (its longest stall and the memory
// still held over the run with the ordinary text) stays small, the text is
// cut to its kind, and no text runs past its box. A list of a hundred
// thousand entries costs what a short one does and leaves nothing behind.
#include "admin_standin_fixture.h"
#include "cost_watch.h"

#include "app/accountmodule.h"
#include "app/communitymodule.h"

#include <QtQml/qqmlextensionplugin.h>

#include <QElapsedTimer>
#include <QTextLayout>

#include <cmath>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using wiringtest::wait_for;

namespace {

constexpr qint64 kMaxStallMs = 100;
constexpr qint64 kMaxKeptBytes = 10LL * 1024 * 1024;
// A list's rows are laid out when they come; what a long one leaves once a
// short one has replaced it.
constexpr qint64 kMaxListStallMs = 150;
// A long list's stall beside the same page's short one, in the UI thread's
// own processor time: at most this many times it, or this much more,
// whichever is larger. The rows a long list shows (up to 1000) take up to
// 80 ms of it; a list drawn on the UI thread took 105 to 161 ms.
constexpr qint64 kListStallTimes = 3;
constexpr qint64 kListStallMarginMs = 95;
qint64 list_stall_bound(qint64 few_ms)
{
    return std::max(few_ms * kListStallTimes, few_ms + kListStallMarginMs);
}
constexpr qint64 kMaxListKeptBytes = 20LL * 1024 * 1024;
constexpr qint64 kMaxLeftBytes = 4LL * 1024 * 1024;

enum class Size { Ordinary, Word, Megabyte };

// A text that starts with its run's mark, so that what the program shows
// can be told apart from what an earlier reply left.
QString text_of(const QString& mark, Size size, int megabyte = 1 << 20)
{
    switch (size) {
    case Size::Ordinary:
        return mark + QStringLiteral(u"ปกติ");
    case Size::Word:
        return mark + QString(200 - mark.size(), QLatin1Char('W'));
    case Size::Megabyte:
        return mark + QString(megabyte - mark.size(), QLatin1Char('W'));
    }
    return mark;
}

// The longest run of one unbroken word the program kept of a text.
int longest_word(const QString& shown)
{
    int longest = 0, run = 0;
    for (QChar c : shown) {
        run = c == QLatin1Char('W') ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

QString raw(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A table row's name as a test's name: its letters and digits.
template <typename Row> std::string name_of(const testing::TestParamInfo<Row>& info)
{
    std::string n;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            n += *c;
    return n;
}

class ServiceTexts : public admintest::AdminStandin
{
public:
    // The table's steps act through the fixture's own members.
    using AdminStandin::app;
    using AdminStandin::bridge;
    using AdminStandin::find;
    using AdminStandin::host;
    using AdminStandin::standin;

    void SetUp() override
    {
        AdminStandin::SetUp();
        if (HasFatalFailure())
            return;
        // Operations end at once and leave no cool-down, so that each run
        // can start one.
        standin.post_json("/_standin/sim",
            QJsonObject {
                { "help", QJsonObject { { "waitSec", 0 }, { "workSec", 0 }, { "dropCooldownSec", 0 } } } });
    }
    AdminFeature& admin() { return app->features.account->admin(); }
    void click(QQuickItem* it)
    {
        ASSERT_NE(it, nullptr);
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, kit::centre_of(it), kit::click_spacing());
    }
    void open_help()
    {
        bridge.navigate(QStringLiteral("help"));
        ASSERT_TRUE(wait_for([&] { return find("dropCard") != nullptr && bridge.dino_known(); }));
    }
    // The drop tool, pressed once it can be.
    void press_drop()
    {
        QQuickItem* tool = quick_test::find_item(find("dropCard"), "toolButton");
        ASSERT_TRUE(wait_for([&] { return tool->isEnabled() && !bridge.help_busy(); }));
        click(quick_test::find_item(tool, "face"));
    }
    // The right edge of the window's content, in scene pixels.
    double window_right() const { return host->window()->contentItem()->width(); }
};

struct Reader
{
    const char* name;
    // The page the reader's texts are shown on, opened before the runs.
    void (*open)(ServiceTexts&);
    // Scripts the reply that carries the text; a megabyte text may be
    // given a smaller size where the reply's kind is bounded below it.
    void (*script)(ServiceTexts&, const QString& text);
    // What the player or the program does that makes the reader take it.
    void (*act)(ServiceTexts&);
    // The text the program shows of it.
    QString (*shown)(ServiceTexts&);
    int max_chars; // the kind's bound
    // The box the text is shown in and the text item itself (empty: a
    // reader whose text is shown in a list the row's own test checks).
    const char* box;
    const char* text_item;
    int megabyte = 1 << 20;
    // Once the scripted replies have stopped: whether the answers of the
    // periodic reload that were on their way have come (none: nothing reloads).
    bool (*settled)(ServiceTexts&, const QString& mark) = nullptr;
};

// The picker's label of the first scripted player.
QString picked(ServiceTexts& t)
{
    for (const OnlinePlayerRow& r : t.bridge.online_player_rows()->rows())
        if (r.steam_id == QLatin1String("76561190000000900"))
            return r.label;
    return {};
}

// The stand-in has ended the operation an earlier run started: a new one
// is taken.
void help_idle(ServiceTexts& t)
{
    ASSERT_TRUE(wait_for([&] {
        const QString status = t.standin.get(QStringLiteral("/api/help"), QString::fromLatin1(kOwnerToken))
                                   .json()
                                   .value("op")
                                   .toObject()
                                   .value("status")
                                   .toString();
        return status != QLatin1String("wait") && status != QLatin1String("working");
    }));
}

// The help state of a reply: the start's answer and every poll's, so that
// what it shows stays while the test looks.
void script_help(ServiceTexts& t, const QJsonObject& state)
{
    help_idle(t);
    t.standin.fault({ { "path", "/api/help/start" }, { "body", raw(state) } });
    t.standin.fault({ { "path", "/api/help" }, { "body", raw(state) }, { "times", -1 } });
}

// A text of a list's first row; empty while the list is.
template <typename Row> QString first_text(const RowModel<Row>* rows, QString Row::*field)
{
    return rows->rowCount() > 0 ? rows->at(0).*field : QString();
}

void open_page(ServiceTexts& t, const char* page, const char* item)
{
    t.bridge.navigate(QString::fromLatin1(page));
    ASSERT_TRUE(wait_for([&] { return t.find(item) != nullptr; })) << item;
}

void open_shop_tab(ServiceTexts& t, int tab, const char* item)
{
    t.bridge.set_shop_tab(tab);
    open_page(t, "shop", item);
}

// The shop's catalogue, as every load reads it.
void script_shop(ServiceTexts& t, QJsonObject catalogue)
{
    catalogue.insert("promptpaySet", true);
    t.standin.fault({ { "path", "/api/shop" }, { "body", raw(catalogue) }, { "times", -1 } });
}

void PrintTo(const Reader& r, std::ostream* os)
{
    *os << r.name;
}

void open_admin_players(ServiceTexts& t)
{
    t.bridge.set_admin_tab(0);
    t.bridge.navigate(QStringLiteral("admin"));
    ASSERT_TRUE(wait_for([&] { return t.find("AdminOnlinePlayersTab") != nullptr; }));
}

const Reader kReaders[] = {
    { "online player picker",
        [](ServiceTexts& t) {
            t.bridge.navigate(QStringLiteral("dino"));
            ASSERT_TRUE(wait_for([&] { return t.find("onlinePlayerPicker") != nullptr; }));
        },
        [](ServiceTexts& t, const QString& text) {
            QJsonArray players;
            for (int i = 0; i < 3; ++i)
                players.append(QJsonObject { { "steamId", QStringLiteral("7656119000000090%1").arg(i) },
                    { "name", text }, { "species", "Tyrannosaurus" } });
            t.standin.fault({ { "path", "/api/players/online" },
                { "body", raw(QJsonObject { { "players", players } }) }, { "times", -1 } });
        },
        [](ServiceTexts& t) {
            // As the friends card's periodic reload does, then the player
            // opens the picker.
            const QString before = picked(t);
            t.app->features.community->features.friends_refresh();
            ASSERT_TRUE(wait_for([&] { return picked(t) != before; }));
            // The picker sits below the fold of the page: its list is opened
            // as a click on it would.
            QObject* popup = t.find("onlinePlayerPicker")->property("popup").value<QObject*>();
            ASSERT_NE(popup, nullptr);
            QMetaObject::invokeMethod(popup, "open");
            ASSERT_TRUE(wait_for([&] { return popup && popup->property("opened").toBool(); }));
            ASSERT_TRUE(quick_test::wait_for_frame(t.host->window()));
            QMetaObject::invokeMethod(popup, "close");
            ASSERT_TRUE(wait_for([&] { return !popup->property("visible").toBool(); }));
        },
        picked, 64, nullptr, nullptr },
    { "selected admin player", open_admin_players,
        [](ServiceTexts& t, const QString& text) {
            const QJsonArray players { QJsonObject { { "steamId", "76561190000000077" }, { "name", text },
                { "species", text }, { "growth", 0.5 }, { "health", 1 }, { "stamina", 1 } } };
            t.standin.fault({ { "path", "/api/admin/players" },
                { "body", raw(QJsonObject { { "players", players } }) }, { "times", -1 } });
            t.admin().admin_refresh_lists();
            ASSERT_TRUE(wait_for([&] {
                return t.bridge.admin_player_rows()->rowCount() == 1
                    && t.bridge.admin_player_rows()->at(0).title.startsWith(text.left(6));
            }));
            t.bridge.admin_select_player(QString());
        },
        [](ServiceTexts& t) {
            QQuickItem* row = nullptr;
            ASSERT_TRUE(wait_for([&] {
                row = quick_test::find_item(t.find("adminPlayersColumn"), "AdminPlayerListItem");
                return row && t.find("AdminPlayerActions") == nullptr;
            }));
            t.click(row);
            ASSERT_TRUE(wait_for([&] { return t.find("AdminPlayerActions") != nullptr; }));
        },
        [](ServiceTexts& t) { return t.bridge.admin_player_name(); }, 64, "AdminPlayerActions",
        "adminActionsName" },
    { "help location", [](ServiceTexts& t) { t.open_help(); },
        [](ServiceTexts& t, const QString& text) {
            QJsonArray many;
            if (text.size() > 1000)
                for (int i = 0; i < 200000; ++i)
                    many.append(0);
            const QJsonObject location { { "x", text }, { "y", many.isEmpty() ? QJsonValue(12.5) : many },
                { "z", text.mid(1, 3).toInt() } };
            script_help(t,
                QJsonObject { { "op", QJsonObject { { "kind", "drop" }, { "status", "done" } } },
                    { "location", location } });
        },
        [](ServiceTexts& t) { t.press_drop(); },
        [](ServiceTexts& t) { return t.bridge.help_location_text(); }, 0, "locationCard", "description",
        1 << 20,
        [](ServiceTexts& t, const QString& mark) {
            return !t.bridge.help_location_text().contains(QStringLiteral("Z %1").arg(mark.mid(1)));
        } },
    { "help outcome message", [](ServiceTexts& t) { t.open_help(); },
        [](ServiceTexts& t, const QString& text) {
            script_help(t,
                QJsonObject {
                    { "op", QJsonObject { { "kind", "drop" }, { "status", "done" }, { "msg", text } } } });
        },
        [](ServiceTexts& t) { t.press_drop(); }, [](ServiceTexts& t) { return t.bridge.help_status(); }, 300,
        "HelpCountdownArea", "helpStatusMessage" },
    // Error bodies are read up to 64 KiB: the largest text one holds.
    { "refusal's error text", [](ServiceTexts& t) { t.open_help(); },
        [](ServiceTexts& t, const QString& text) {
            help_idle(t);
            t.standin.fault({ { "path", "/api/help/start" }, { "status", 409 }, { "error", text } });
            t.standin.fault({ { "path", "/api/help" },
                { "body",
                    raw(QJsonObject { { "op", QJsonObject { { "kind", "drop" }, { "status", "done" } } } }) },
                { "times", -1 } });
        },
        [](ServiceTexts& t) { t.press_drop(); }, [](ServiceTexts& t) { return t.bridge.help_status(); }, 300,
        "HelpCountdownArea", "helpStatusMessage", 60000 },
    { "top-up review name",
        [](ServiceTexts& t) {
            t.bridge.set_admin_tab(2);
            t.bridge.navigate(QStringLiteral("admin"));
            ASSERT_TRUE(wait_for([&] { return t.find("TopupReviewTab") != nullptr; }));
        },
        [](ServiceTexts& t, const QString& text) {
            const QJsonArray list { QJsonObject { { "id", QStringLiteral("t") + text.left(4) },
                { "steamId", "76561190000000077" }, { "name", text }, { "baht", 100 }, { "coins", 100 },
                { "status", "approved" }, { "at", 0 } } };
            t.standin.fault({ { "path", "/api/admin/topups" },
                { "body", raw(QJsonObject { { "list", list } }) }, { "times", -1 } });
        },
        [](ServiceTexts& t) { t.admin().admin_refresh_lists(); },
        [](ServiceTexts& t) { return first_text(t.bridge.topup_review_rows(), &TopUpReviewRow::title); }, 64,
        "TopupReviewItem", "topupTitleLine" },
    // A corpse's name is its id's display text.
    { "corpse card name", [](ServiceTexts& t) { open_shop_tab(t, 0, "ShopCorpseTab"); },
        [](ServiceTexts& t, const QString& text) {
            script_shop(t,
                QJsonObject { { "corpses",
                    QJsonArray { QJsonObject { { "id", text }, { "size", "small" }, { "price", 5 } } } } });
        },
        [](ServiceTexts& t) { t.bridge.navigate(QStringLiteral("shop")); },
        [](ServiceTexts& t) { return first_text(t.bridge.corpse_rows(), &ShopCorpseRow::name); }, 64, "card0",
        "nameLine" },
    { "loot box name", [](ServiceTexts& t) { open_shop_tab(t, 1, "ShopLootBoxTab"); },
        [](ServiceTexts& t, const QString& text) {
            script_shop(t,
                QJsonObject { { "lootboxes",
                    QJsonArray { QJsonObject { { "id", "common" }, { "name", text }, { "price", 5 } } } } });
        },
        [](ServiceTexts& t) { t.bridge.navigate(QStringLiteral("shop")); },
        [](ServiceTexts& t) { return first_text(t.bridge.lootbox_rows(), &LootBoxRow::name); }, 64, "box0",
        "nameLine" },
    // The confirmation shows the text of the preview's answer; texts of an
    // answer are read up to 4 KiB.
    { "announcement to confirm",
        [](ServiceTexts& t) {
            t.bridge.set_admin_tab(1);
            open_page(t, "admin", "AdminVoiceAnnouncementTab");
        },
        [](ServiceTexts& t, const QString& text) {
            QJsonObject preview = t.standin
                                      .post_json(QStringLiteral("/api/admin/announcements/preview"),
                                          QJsonObject { { "text", "restart" }, { "voice", "female" } },
                                          QString::fromLatin1(kOwnerToken))
                                      .json();
            preview.insert("text", text);
            t.standin.fault({ { "path", "/api/admin/announcements/preview" }, { "body", raw(preview) },
                { "times", -1 } });
        },
        [](ServiceTexts& t) {
            if (t.bridge.dlg_open())
                t.click(t.find("dialogCancel"));
            ASSERT_TRUE(wait_for([&] { return !t.bridge.dlg_open(); }));
            QQuickItem* field = t.find("announceField");
            t.click(field);
            ASSERT_TRUE(wait_for([&] { return field->hasActiveFocus(); }));
            // A keystroke makes the last preview stale.
            QTest::keyClick(t.host->window(), 'a');
            ASSERT_TRUE(wait_for([&] { return !t.bridge.announce_ready(); }));
            t.click(quick_test::find_item(t.find("announcePreviewButton"), "face"));
            ASSERT_TRUE(wait_for([&] { return t.bridge.announce_ready(); }));
            t.click(quick_test::find_item(t.find("announceSendButton"), "face"));
            ASSERT_TRUE(wait_for([&] { return t.find("dialogAccept") != nullptr && t.bridge.dlg_open(); }));
        },
        [](ServiceTexts& t) { return t.bridge.dlg_text(); }, int(net::kServiceTextBytes), "dialogCard",
        "dialogBody" },
};

class OversizedText : public ServiceTexts, public testing::WithParamInterface<Reader>
{
protected:
    struct Run
    {
        qint64 stall_ms = 0;
        QString shown;
    };
    // One run: the reply scripted, then the act, until the program shows
    // the run's text; the UI thread's longest stall meanwhile.
    Run run(const QString& mark, Size size, bool check_box = true)
    {
        const Reader& r = GetParam();
        const QString text = text_of(mark, size, r.megabyte);
        r.script(*this, text);
        Run out;
        if (HasFatalFailure())
            return out;
        UiStallWatch watch;
        watch.start();
        r.act(*this);
        if (HasFatalFailure())
            return out;
        const bool seen = wait_for([&] {
            out.shown = r.shown(*this);
            return out.shown.startsWith(mark) || out.shown.contains(QStringLiteral("Z %1").arg(mark.mid(1)));
        });
        EXPECT_TRUE(seen) << out.shown.left(80).toStdString();
        EXPECT_TRUE(quick_test::wait_for_frame(host->window()));
        EXPECT_TRUE(quick_test::wait_for_frame(host->window()));
        out.stall_ms = watch.longest();
        if (check_box)
            expect_in_its_box();
        standin.reset();
        if (r.settled) {
            EXPECT_TRUE(wait_for([&] { return r.settled(*this, mark); }));
        }
        return out;
    }
    // The text item keeps to its width and height and the box to the window.
    void expect_in_its_box()
    {
        const Reader& r = GetParam();
        if (!r.box)
            return;
        QQuickItem* box = find(r.box);
        ASSERT_NE(box, nullptr);
        const QRectF b = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        EXPECT_LE(b.right(), window_right() + 0.5) << "the box runs past the window";
        if (!r.text_item)
            return;
        QQuickItem* text = quick_test::find_item(box, r.text_item);
        ASSERT_NE(text, nullptr);
        if (!text->inherits("QQuickText"))
            text = quick_test::find_item(text, "textPart");
        ASSERT_NE(text, nullptr);
        EXPECT_LE(text->property("contentWidth").toDouble(), text->width() + 0.5);
        const QRectF t = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        EXPECT_LE(t.right(), b.right() + 0.5) << "the text runs past its box";
        EXPECT_LE(t.bottom(), b.bottom() + 0.5) << "the text runs past its box";
    }
};

TEST_P(OversizedText, CostsLittleIsCutToItsKindAndKeepsToItsBox)
{
    const Reader& r = GetParam();
    r.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    const Run ordinary = run(QStringLiteral("Q101"), Size::Ordinary, false);
    ASSERT_FALSE(HasFatalFailure());
    const qint64 control = held_bytes();

    const Run word = run(QStringLiteral("Q102"), Size::Word);
    ASSERT_FALSE(HasFatalFailure());
    if (r.max_chars > 0)
        EXPECT_LE(longest_word(word.shown), r.max_chars) << word.shown.size();
    else
        EXPECT_EQ(longest_word(word.shown), 0) << word.shown.left(80).toStdString();

    const Run huge = run(QStringLiteral("Q103"), Size::Megabyte);
    ASSERT_FALSE(HasFatalFailure());
    const qint64 kept = held_bytes() - control;
    if (r.max_chars > 0)
        EXPECT_LE(longest_word(huge.shown), r.max_chars) << huge.shown.size();
    else
        EXPECT_EQ(longest_word(huge.shown), 0) << huge.shown.left(80).toStdString();
    std::printf("[ figures ] %s: stall %lld / %lld / %lld ms, kept %+.1f MiB\n", r.name,
        qlonglong(ordinary.stall_ms), qlonglong(word.stall_ms), qlonglong(huge.stall_ms),
        double(kept) / (1024.0 * 1024.0));
    EXPECT_LT(word.stall_ms, kMaxStallMs);
    EXPECT_LT(huge.stall_ms, kMaxStallMs);
    EXPECT_LT(kept, kMaxKeptBytes);
}

INSTANTIATE_TEST_SUITE_P(Readers, OversizedText, testing::ValuesIn(kReaders), name_of<Reader>);

// Names that carry characters setting the direction of text (U+202E turns
// what follows it around) or control characters (NUL, BEL, ESC), read
// where the program reads them: the control characters are gone, the name
// keeps its own direction characters between FSI and PDI, and the words the
// program joins it with read left to right as they do beside any name.
struct NameInSentence
{
    const char* name;
    // The sentence the program shows, the run's own.
    QString (*show)(ServiceTexts&, const QString& name, int run);
    const char* after; // the program's own words after the name
};

QString live_friend_toast(ServiceTexts& t, const QString& name, int run)
{
    // The toasts shown are few: the run's is the newest once it changes.
    const auto newest = [&] {
        const auto& rows = t.bridge.toast_rows()->rows();
        return rows.isEmpty() ? QString() : rows.last().text;
    };
    const QString before = newest();
    const QJsonObject message { { "type", "friend" }, { "kind", "request" },
        { "from", QStringLiteral("7656119000000032%1").arg(run) }, { "name", name } };
    EXPECT_EQ(t.standin.post_json("/_standin/ws/send", { { "message", message } }).status, 200);
    QString shown;
    EXPECT_TRUE(wait_for([&] {
        if (newest() != before && newest().startsWith(QStringLiteral("👥 ")))
            shown = newest();
        return !shown.isEmpty();
    }));
    return shown;
}

QString topup_review_title(ServiceTexts& t, const QString& name, int run)
{
    t.bridge.set_admin_tab(2);
    t.bridge.navigate(QStringLiteral("admin"));
    EXPECT_TRUE(wait_for([&] { return t.find("TopupReviewTab") != nullptr; }));
    const QJsonArray list { QJsonObject { { "id", QStringLiteral("t%1").arg(run) },
        { "steamId", "76561190000000077" }, { "name", name }, { "baht", 100 }, { "coins", 4320 + run },
        { "status", "pending" }, { "at", 0 } } };
    t.standin.fault({ { "path", "/api/admin/topups" }, { "body", raw(QJsonObject { { "list", list } }) },
        { "times", -1 } });
    QString shown;
    // Asked again while a reload that left before the scripted reply may answer first.
    QElapsedTimer asked;
    EXPECT_TRUE(wait_for([&] {
        if (!asked.isValid() || asked.elapsed() > 1000) {
            t.admin().admin_refresh_lists();
            asked.start();
        }
        const auto* rows = t.bridge.topup_review_rows();
        shown = rows->rowCount() > 0 ? rows->at(0).title : QString();
        return shown.endsWith(QString::number(4320 + run));
    }));
    return shown;
}

const NameInSentence kNameSentences[] = {
    { "live friend request toast", live_friend_toast, " ขอเป็นเพื่อน — ตอบรับหรือปฏิเสธได้ที่หน้าหลัก" },
    { "top-up review title", topup_review_title, " · 100 ฿ → 🪙 432" },
};

void PrintTo(const NameInSentence& n, std::ostream* os)
{
    *os << n.name;
}

class NameText : public ServiceTexts, public testing::WithParamInterface<NameInSentence>
{
};

// Where each character of `text` starts, from its left edge, as Qt lays it out.
QList<qreal> cursor_xs(const QString& text, int from, int to)
{
    QTextLayout layout(text, QGuiApplication::font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    QList<qreal> xs;
    for (int i = from; i <= to; ++i)
        xs << line.cursorToX(i);
    return xs;
}

TEST_P(NameText, ControlCharactersGoAndDirectionStaysInsideTheName)
{
    const NameInSentence& n = GetParam();
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    struct Name
    {
        QString sent, shown;
    };
    const Name names[] = {
        { QStringLiteral(u"Pat\u202e"), fsi + QStringLiteral(u"Pat\u202e") + pdi },
        { QStringLiteral(u"Sunny\u202eekirT ynnuS"), fsi + QStringLiteral(u"Sunny\u202eekirT ynnuS") + pdi },
        { QStringLiteral(u"Ctl") + QChar(0) + QStringLiteral(u"\u0007\u001b[0mX\u0085\u2029Y"),
            QStringLiteral("Ctl[0mXY") },
    };
    int run = 0;
    for (const Name& name : names) {
        SCOPED_TRACE(name.shown.toStdString());
        const QString shown = n.show(*this, name.sent, run++);
        ASSERT_FALSE(HasFatalFailure());
        const QString after = QString::fromUtf8(n.after);
        EXPECT_TRUE(shown.contains(name.shown + after)) << shown.toStdString();
        for (const QChar c : shown)
            EXPECT_FALSE(
                c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || c == QChar(0x2029))
                << "control character " << int(c.unicode());
        // The program's words read left to right: each starts right of the one before it.
        const int at = int(shown.lastIndexOf(after));
        ASSERT_GE(at, 0);
        const QList<qreal> xs = cursor_xs(shown, at, at + int(after.size()));
        // Inside the words: their first position may be the name's last.
        EXPECT_LT(xs.at(1), xs.at(xs.size() - 2)) << "the words after the name are turned around";
        standin.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NameText, testing::ValuesIn(kNameSentences), name_of<NameInSentence>);

// A list the service sends, as long as it likes: the reply of a few
// entries, then of a hundred thousand, then of a few again. Only what the
// page shows is read (on the network thread), the UI thread answers
// meanwhile, the long reply costs what a short one does and leaves nothing
// behind once a short one has replaced it.
struct LongList
{
    const char* name;
    // The reply scripted; none for a live message, which the stand-in sends
    // `repeat` times, four a second.
    const char* path;
    void (*open)(ServiceTexts&);
    // The reply's (or message's) body with n entries; `load` tells them apart.
    QByteArray (*body)(ServiceTexts&, int n, int load);
    void (*act)(ServiceTexts&);
    // Whether the page shows the reply of n entries.
    bool (*shown)(ServiceTexts&, int n);
    // The entries of the long reply.
    int many = 100000;
    int repeat = 1;
};

void PrintTo(const LongList& l, std::ostream* os)
{
    *os << l.name;
}

// n JSON objects made by one of an entry's number, as a JSON array.
template <typename Fn> QByteArray json_array(int n, Fn entry)
{
    QByteArray out = "[";
    for (int i = 0; i < n; ++i) {
        if (i)
            out += ',';
        out += entry(i);
    }
    return out + ']';
}

QByteArray steam_id_of(int i)
{
    return QByteArray::number(76561190100000000LL + i);
}

int rows_of(const RowModelBase* m)
{
    return m ? m->rowCount() : -1;
}

int shown_of(int n, int bound)
{
    return std::min(n, bound);
}

QByteArray topups_of(int n)
{
    return json_array(n, [](int i) {
        return R"({"id":"t)" + QByteArray::number(i) + R"(","steamId":")" + steam_id_of(i)
            + R"(","name":"Player )" + QByteArray::number(i)
            + R"(","baht":100,"coins":120,"status":"pending","at":1700000000000})";
    });
}

void open_map(ServiceTexts& t)
{
    t.bridge.navigate(QStringLiteral("map"));
    ASSERT_TRUE(wait_for([&] { return t.bridge.map_image_ready(); }, 15000));
}

QByteArray world_point(int x, int y)
{
    return '[' + QByteArray::number(x) + ',' + QByteArray::number(y) + ']';
}

// n named patrol polygons, the points of each made by one of its number.
template <typename Fn> QByteArray zones_of(int n, int load, Fn points)
{
    return "{\"zones\":" + json_array(n, [&](int i) {
        return R"({"type":"patrol","name":"Z)" + QByteArray::number(load) + '.' + QByteArray::number(i)
            + R"(","pts":[)" + points(i) + "]}";
    }) + "}";
}

void refresh_zones(ServiceTexts& t)
{
    t.app->services.net->zones_refresh(*t.app);
}

// Labelled, and drawn on the map.
bool zones_shown(ServiceTexts& t, int n)
{
    QQuickItem* canvas = t.find("canvas");
    return rows_of(t.bridge.map_label_rows()) == shown_of(n, 500) && canvas
        && canvas->property("drawn_zones").toInt() == shown_of(n, 500);
}

// The text a list's note gives when it shows fewer rows than were sent.
QString cut_note_of(QQuickItem* note)
{
    return note && note->isVisible() ? note->property("text").toString() : QString();
}

bool cut_said(QQuickItem* note, int n, int bound, const char* unit)
{
    const QString want = n > bound
        ? QStringLiteral("แสดง %1 %3แรก จากทั้งหมด %2 %3").arg(bound).arg(n).arg(QString::fromUtf8(unit))
        : QString();
    return cut_note_of(note) == want;
}

// A live state for the owner, an administrator shown every player: n
// players over the map, each named with its load; the first one's name
// carries the stand-in's count of the message, so that each repeat moves
// the rows.
QByteArray positions_of_load(ServiceTexts&, int n, int load)
{
    return R"({"type":"state","self":{"x":1000,"y":2000,"species":"Tyrannosaurus"},"positions":)"
        + json_array(n,
            [load](int i) {
                const QByteArray name = i ? "P" + QByteArray::number(load) + '.' + QByteArray::number(i)
                                          : "Mover " + QByteArray::number(load) + " {i}";
                return R"({"name":")" + name + R"(","species":"Stegosaurus","x":)"
                    + QByteArray::number(-390000 + (i % 300) * 2600) + R"(,"y":)"
                    + QByteArray::number(-390000 + (i / 300 % 300) * 2600) + "}";
            })
        + "}";
}

void open_admin_map(ServiceTexts& t)
{
    // The stand-in's own states would take the place of the scripted ones.
    t.standin.post_json("/_standin/sim", QJsonObject { { "paused", true } });
    open_map(t);
    ASSERT_TRUE(wait_for([&] { return t.find("AdminMapPanel") != nullptr; }));
}

// Every player of the last repeat is listed beside the map and drawn on it.
bool positions_shown(ServiceTexts& t, int n, int repeat)
{
    const RowModel<PositionRow>* rows = t.bridge.adminmap_player_rows();
    QQuickItem* field = t.find("playerLayer");
    const QString last = QStringLiteral(" %1").arg(repeat - 1, 8, 10, QLatin1Char('0'));
    return rows_of(rows) == shown_of(n, 500) + 1 && rows->at(1).label.contains(last) && field
        && field->property("drawn_count").toInt() == shown_of(n, 500);
}

// n pins of friends over the map, shared with n friends.
QByteArray pins_of(ServiceTexts& t, int n, int load)
{
    const QJsonObject now
        = t.standin.get(QStringLiteral("/api/map/pins"), QString::fromLatin1(kOwnerToken)).json();
    const QByteArray head = R"({"viewer":")" + now.value("viewer").toString().toUtf8() + R"(","instance":")"
        + now.value("instance").toString().toUtf8() + R"(","revision":)"
        + QByteArray::number(now.value("revision").toInteger() + 1000 + load) + R"(,"sharedWith":)"
        + QByteArray::number(n) + R"(,"pins":)";
    return head + json_array(n, [](int i) {
        return R"({"id":"p)" + QByteArray::number(i) + R"(","x":)" + QByteArray::number(i % 1000) + R"(,"y":)"
            + QByteArray::number(i / 1000) + R"(,"kind":"food","label":"Pin )" + QByteArray::number(i)
            + R"(","ownerName":"Friend","mine":false,"expiresAt":4102444800000})";
    }) + "}";
}

// Every pin up to the rows' bound is listed, and the list says so when
// more were sent.
bool pins_shown(ServiceTexts& t, int n)
{
    return rows_of(t.bridge.shared_pin_rows()) == shown_of(n, 1000)
        && t.bridge.map_mark_mode() == shown_of(n, 1000) && cut_said(t.find("pinsCutNote"), n, 1000, "จุด");
}

const LongList kLongLists[] = {
    { "players", "/api/admin/players", open_admin_players,
        [](ServiceTexts&, int n, int) {
            return "{\"players\":" + json_array(n, [](int i) {
                return R"({"steamId":")" + steam_id_of(i) + R"(","name":"Player )" + QByteArray::number(i)
                    + R"( of a long list","species":"Tyrannosaurus","growth":0.75,"health":0.5,)"
                      R"("stamina":0.25,"admin":false})";
            }) + "}";
        },
        [](ServiceTexts& t) { t.admin().admin_refresh_lists(); },
        [](ServiceTexts& t, int n) {
            QQuickItem* label = quick_test::find_item(t.find("adminPlayersCount"), "badgeLabel");
            return label && label->property("text").toString() == QString::number(n)
                && rows_of(t.bridge.admin_player_rows()) == shown_of(n, 500);
        } },
    // Named polygons on the map page: an outline each and a label each.
    // Small triangles side by side over the whole map.
    { "zones", "/api/zones", open_map,
        [](ServiceTexts&, int n, int load) {
            return zones_of(n, load, [](int i) {
                const int x = -399000 + (i % 400) * 2000, y = -399000 + (i / 400 % 400) * 2000;
                return world_point(x, y) + ',' + world_point(x + 1500, y) + ',' + world_point(x, y + 1500);
            });
        },
        refresh_zones, zones_shown },
    // Large ones over each other, each covering most of the map, as many
    // as the map draws.
    { "large zones", "/api/zones", open_map,
        [](ServiceTexts&, int n, int load) {
            return zones_of(n, load, [](int i) {
                const int d = (i % 97) * 1000;
                return world_point(-395000 + d, -390000) + ',' + world_point(395000, -395000 + d) + ','
                    + world_point(-390000 + d, 395000 - d);
            });
        },
        refresh_zones, zones_shown },
    { "pins", "/api/map/pins", open_map, pins_of, [](ServiceTexts& t) { t.bridge.map_action_d(); },
        pins_shown },
    // As many as the rows hold, and a few more: the list says what it left out.
    { "pins past the rows", "/api/map/pins", open_map, pins_of,
        [](ServiceTexts& t) { t.bridge.map_action_d(); }, pins_shown, 1200 },
    // The same snapshot pushed on the live link.
    { "live pins past the rows", nullptr, open_map,
        [](ServiceTexts& t, int n, int load) {
            return "{\"type\":\"mapPins\"," + pins_of(t, n, load).mid(1);
        },
        nullptr, pins_shown, 1200 },
    // The loot boxes' tab: its row keeps to the window.
    { "shop", "/api/shop", [](ServiceTexts& t) { open_shop_tab(t, 1, "ShopLootBoxTab"); },
        [](ServiceTexts&, int n, int) {
            return "{\"corpses\":"
                + json_array(n,
                    [](int i) {
                        return R"({"id":"deer","size":")" + QByteArray(i % 2 ? "small" : "large")
                            + R"(","price":)" + QByteArray::number(i) + "}";
                    })
                + ",\"lootboxes\":"
                + json_array(n,
                    [](int i) {
                        return R"({"id":"b)" + QByteArray::number(i) + R"(","name":"Box )"
                            + QByteArray::number(i)
                            + R"(","price":50,"weights":{"small":1,"medium":1,"large":1}})";
                    })
                + ",\"promptpaySet\":true}";
        },
        [](ServiceTexts& t) { t.bridge.navigate(QStringLiteral("shop")); },
        [](ServiceTexts& t, int n) {
            QQuickItem* strip = t.find("boxStrip");
            return t.bridge.corpse_total() == shown_of(n, 500)
                && rows_of(t.bridge.lootbox_rows()) == shown_of(n, 8) && strip
                && strip->mapRectToScene(QRectF(0, 0, strip->width(), 1)).right() <= t.window_right() + 0.5
                && quick_test::find_item(strip, QStringLiteral("box%1").arg(shown_of(n, 8) - 1));
        } },
    { "my top-ups", "/api/shop", [](ServiceTexts& t) { open_page(t, "shop", "ShopCorpseTab"); },
        [](ServiceTexts&, int n, int) { return "{\"myTopups\":" + topups_of(n) + ",\"promptpaySet\":true}"; },
        [](ServiceTexts& t) { t.bridge.navigate(QStringLiteral("shop")); },
        [](ServiceTexts& t, int n) { return rows_of(t.bridge.topup_history_rows()) == shown_of(n, 500); } },
    { "friends", "/api/friends", [](ServiceTexts& t) { open_page(t, "dino", "FriendsCard"); },
        [](ServiceTexts&, int n, int) {
            auto person = [](int i) {
                return R"({"steamId":")" + steam_id_of(i) + R"(","name":"Friend )" + QByteArray::number(i)
                    + R"(","online":true,"species":"Stegosaurus","iShare":false,"sharesWithMe":true})";
            };
            return "{\"friends\":" + json_array(n, person) + ",\"incoming\":" + json_array(n / 5, person)
                + ",\"outgoing\":[]}";
        },
        [](ServiceTexts& t) { t.app->features.community->features.friends_refresh(); },
        [](ServiceTexts& t, int n) {
            // The card's count is of every friend sent, not of the rows.
            return rows_of(t.bridge.friend_rows()) == shown_of(n, 64)
                && rows_of(t.bridge.friend_request_rows()) == shown_of(n / 5, 64)
                && t.bridge.friend_count() == n;
        } },
    { "admin top-ups", "/api/admin/topups",
        [](ServiceTexts& t) {
            t.bridge.set_admin_tab(2);
            open_page(t, "admin", "TopupReviewTab");
        },
        [](ServiceTexts&, int n, int) { return "{\"list\":" + topups_of(n) + "}"; },
        [](ServiceTexts& t) { t.admin().admin_refresh_lists(); },
        [](ServiceTexts& t, int n) { return rows_of(t.bridge.topup_review_rows()) == shown_of(n, 20); } },
    // The team's first rows, the count of all of them, and a word that the
    // rest are not listed.
    { "admin team", "/api/admin/admins",
        [](ServiceTexts& t) {
            t.bridge.set_admin_tab(4);
            open_page(t, "admin", "AdminTeamTab");
        },
        [](ServiceTexts&, int n, int load) {
            return R"({"owner":"76561190100000000","canManage":true,"admins":)"
                + json_array(n,
                    [load](int i) {
                        return R"({"steamId":")" + steam_id_of(i) + R"(","name":"Admin )"
                            + QByteArray::number(load) + '.' + QByteArray::number(i) + R"(","online":true})";
                    })
                + "}";
        },
        [](ServiceTexts& t) { t.admin().admin_refresh_lists(); },
        [](ServiceTexts& t, int n) {
            QQuickItem* badge = quick_test::find_item(t.find("adminTeamCount"), "badgeLabel");
            return rows_of(t.bridge.admin_team_rows()) == shown_of(n, 500) && badge
                && badge->property("text").toString() == QStringLiteral("%1 คน").arg(n)
                && cut_said(t.find("adminTeamCutNote"), n, 500, "คน");
        } },
    { "outgoing requests", "/api/friends", [](ServiceTexts& t) { open_page(t, "dino", "FriendsCard"); },
        [](ServiceTexts&, int n, int load) {
            return R"({"friends":[],"incoming":[],"outgoing":)" + json_array(n, [load](int i) {
                return R"({"steamId":")" + steam_id_of(i) + R"(","name":"Asked )" + QByteArray::number(load)
                    + '.' + QByteArray::number(i) + R"("})";
            }) + "}";
        },
        [](ServiceTexts& t) { t.app->features.community->features.friends_refresh(); },
        [](ServiceTexts& t, int n) {
            return rows_of(t.bridge.friend_request_rows()) == shown_of(n, 64)
                && cut_said(t.find("friendRequestsCutNote"), n, 64, "คำขอ");
        } },
    // The players of an administrator's map, in one state and in states
    // four a second.
    { "admin positions", nullptr, open_admin_map, positions_of_load, nullptr,
        [](ServiceTexts& t, int n) { return positions_shown(t, n, 1); }, 500 },
    { "admin positions 25k", nullptr, open_admin_map, positions_of_load, nullptr,
        [](ServiceTexts& t, int n) { return positions_shown(t, n, 1); }, 25000 },
    { "admin positions four a second", nullptr, open_admin_map, positions_of_load, nullptr,
        [](ServiceTexts& t, int n) { return positions_shown(t, n, 6); }, 500, 6 },
};

class LongLists : public ServiceTexts, public testing::WithParamInterface<LongList>
{
};

TEST_P(LongLists, AHundredThousandEntriesCostWhatAFewDoAndLeaveNothingBehind)
{
    const LongList& l = GetParam();
    l.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    int loads = 0;
    // The UI thread's longest stretch without a turn of its loop, in its
    // own processor time (what it computed then) and in time it was not
    // kept waiting for a processor.
    struct Load
    {
        qint64 work_ms, stall_ms;
        qint64 before, after;
    };
    auto load = [&](int n) {
        QByteArray message;
        {
            const QByteArray body = l.body(*this, n, ++loads);
            if (n > 1000)
                std::printf(
                    "[ figures ] %s: a reply of %d entries, %.1f MB\n", l.name, n, double(body.size()) / 1e6);
            if (l.path)
                standin.fault({ { "path", l.path }, { "body", QString::fromUtf8(body) }, { "times", -1 } });
            else
                message = QJsonDocument(QJsonObject { { "raw", QString::fromUtf8(body) },
                                            { "repeat", l.repeat }, { "perSecond", l.repeat > 1 ? 4 : 0 } })
                              .toJson(QJsonDocument::Compact);
        }
        const qint64 before = held_bytes();
        UiStallWatch watch;
        watch.start();
        if (l.path)
            l.act(*this);
        else
            EXPECT_EQ(standin.post(QStringLiteral("/_standin/ws/send"), message).status, 200);
        message.clear();
        EXPECT_TRUE(wait_for([&] { return l.shown(*this, n); }, 30000)) << l.name << " of " << n;
        EXPECT_TRUE(quick_test::wait_for_frame(host->window()));
        EXPECT_TRUE(quick_test::wait_for_frame(host->window()));
        const qint64 work = watch.longest_work();
        const qint64 stall = watch.longest();
        standin.reset();
        // What the page's script engine let go of is collected first: its
        // collector runs when it likes.
        host->engine().collectGarbage();
        return Load { work, stall, before, held_bytes() };
    };
    // The page's own first loads settle before the one compared with.
    load(4);
    const Load few = load(4);
    const Load many = load(l.many);
    // Twice: what a timer of the page happened to hold at one of them is
    // not what the long list left.
    const Load again = load(4);
    const Load settled = load(4);
    const qint64 kept = (many.after - many.before) - (few.after - few.before);
    const qint64 left = std::min(again.after, settled.after) - few.after;
    std::printf("[ figures ] %s: %d entries: UI thread's work %lld ms (4: %lld), stall %lld ms (4: %lld), "
                "kept %+.1f MiB, after 4 again %+.1f MiB\n",
        l.name, l.many, qlonglong(many.work_ms), qlonglong(few.work_ms), qlonglong(many.stall_ms),
        qlonglong(few.stall_ms), double(kept) / (1024.0 * 1024.0), double(left) / (1024.0 * 1024.0));
    // Against the same page's few entries, on this machine now: a long list
    // drawn or laid out on the UI thread takes several times that. In the
    // thread's own processor time: what a loaded machine's other work costs
    // it (its caches, its locks' holders waiting for a processor) is no work
    // of the page's.
    EXPECT_LE(many.work_ms, list_stall_bound(few.work_ms))
        << "4 entries: " << few.work_ms << " ms; stall " << many.stall_ms << " ms (4: " << few.stall_ms
        << ")";
    EXPECT_LT(many.work_ms, kMaxListStallMs);
    EXPECT_LT(kept, kMaxListKeptBytes);
    EXPECT_LT(left, kMaxLeftBytes);
}

INSTANTIATE_TEST_SUITE_P(Lists, LongLists, testing::ValuesIn(kLongLists), name_of<LongList>);

// ---- the season pass offers ---------------------------------------------------
// The shop's pass tab shows a card per offer, side by side: as many offers
// as the cards row has room for, whatever the service lists.

// Room for the three paid tiers and one offer more.
constexpr int kPassOffersShown = 4;
const char* const kPaidTierIds[] = { "pass", "premium", "premiumplus" };

// The name of the offer i of a list of n tiers.
QString offer_name(int n, int i)
{
    return QStringLiteral("Tier %1 of %2").arg(i).arg(n);
}

// A pass state whose "tiers" are n paid offers, or n free tiers with the
// three offers after them.
QByteArray pass_of(int n, bool free)
{
    auto offer = [n](const char* id, int i) {
        return R"({"id":")" + QByteArray(id) + R"(","name":")" + offer_name(n, i).toUtf8() + R"(","price":)"
            + QByteArray::number(300 + i) + R"(,"cost":)" + QByteArray::number(300 + i)
            + R"(,"slots":3,"owned":false})";
    };
    QByteArray tiers = json_array(
        n, [&](int i) { return free ? offer("free", i) : offer(i < 3 ? kPaidTierIds[i] : "extra", i); });
    if (free) {
        tiers.chop(1);
        for (int i = 0; i < 3; ++i)
            tiers += ',' + offer(kPaidTierIds[i], n + i);
        tiers += ']';
    }
    return R"({"season":1,"level":3,"maxLevel":30,"tier":"free","levels":[],"tiers":)" + tiers + "}";
}

// The offers of a list of n tiers shown, the first of them at `first`:
// each an equal share of the row, every card there.
bool pass_cards_shown(ServiceTexts& t, int n, int offers, int first = 0)
{
    QQuickItem* row = t.find("tierCardsRow");
    if (!row || rows_of(t.bridge.pass_tier_rows()) != offers
        || quick_test::find_item(row, QStringLiteral("KemrapassTierList%1").arg(offers)))
        return false;
    const double width = offers > 0 ? (row->width() - 10 * (offers - 1)) / offers : 0;
    for (int i = 0; i < offers; ++i) {
        QQuickItem* card = quick_test::find_item(
            quick_test::find_item(row, QStringLiteral("KemrapassTierList%1").arg(i)), "KemrapassTierRow");
        if (!card || std::abs(card->width() - width) > 0.5
            || quick_test::find_item(card, "tierName")->property("text").toString()
                != offer_name(n, first + i))
            return false;
    }
    return true;
}

void open_pass_tab(ServiceTexts& t)
{
    open_shop_tab(t, 5, "ShopPassTab");
}

void refresh_pass(ServiceTexts& t)
{
    t.bridge.shop_refresh();
}

const LongList kPassTierLists[] = {
    { "pass offers 500", "/api/pass", open_pass_tab,
        [](ServiceTexts&, int n, int) { return pass_of(n, false); }, refresh_pass,
        [](ServiceTexts& t, int n) { return pass_cards_shown(t, n, shown_of(n, kPassOffersShown)); }, 500 },
    { "pass offers", "/api/pass", open_pass_tab, [](ServiceTexts&, int n, int) { return pass_of(n, false); },
        refresh_pass,
        [](ServiceTexts& t, int n) { return pass_cards_shown(t, n, shown_of(n, kPassOffersShown)); } },
    // Free tiers are no offers; the offers after the first 500 entries are
    // not read.
    { "free pass tiers", "/api/pass", open_pass_tab,
        [](ServiceTexts&, int n, int) { return pass_of(n, true); }, refresh_pass,
        [](ServiceTexts& t, int n) { return pass_cards_shown(t, n, n < 500 ? 3 : 0, n); } },
};

INSTANTIATE_TEST_SUITE_P(PassTiers, LongLists, testing::ValuesIn(kPassTierLists), name_of<LongList>);

// ---- end of the season pass offers ---------------------------------------------

} // namespace
