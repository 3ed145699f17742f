// The season pass store in a plain window under Xvfb, against AppBridge
// values: the offer cards' row, states, texts, buttons and decorations, the
// panel's notes and buttons, and service texts shown as they are.
#include "waits.h"
#include "widget_fixture.h"

#include "bridge/colors.h"
#include "bridge/kemrapassrules.h"

#include <QtQml/qqmlextensionplugin.h>

// Shows the pass store panel alone in a window, feeds it through bridge setters and compares what
// appears with tables of expected texts, places and colours. Most tests set the rows and the
// loaded flag first, then open the panel and wait for the last expected card, because the cards
// are looked up by name and a missing one gives null. User actions come back through bridge
// callbacks that the fixture records in lists and counters. Tests that go through several layouts
// delete the window and open a new panel per case, while the bridge keeps its values between them.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace kit;

namespace {

// Price and cost are separate: the price line shows the price, the button shows the cost. They
// differ for an upgrade, as with premium at 150 and 100 below. Names are read as UTF-8 because
// some are Thai.
PassTierRow tier(
    const char* id, const char* name, int price, int cost, int slot_count = 2, bool owned = false)
{
    PassTierRow r;
    r.id = QString::fromUtf8(id);
    r.name = QString::fromUtf8(name);
    r.price = price;
    r.cost = cost;
    r.slot_count = slot_count;
    r.owned = owned;
    return r;
}

// The rows are in tier order, unowned, with 2, 4 and 6 slots. Only premium has a cost below its
// price.
QList<PassTierRow> three()
{
    return { tier("pass", "Pass", 500, 500, 2), tier("premium", "Premium", 150, 100, 4),
        tier("premiumplus", "Premium+", 900, 900, 6) };
}

// The helpers search below the panel of the last open_panel call, so that call has to come before
// any card lookup.
class PassStore : public Kit
{
protected:
    void SetUp() override
    {
        Kit::SetUp();
        bridge.on_pass_buy([this](const QString& id) { bought << id; });
        bridge.on_shop_refresh([this] { ++refreshes; });
        bridge.on_navigate([this](const QString& p) {
            pages << p;
            // The tab is read inside the callback, because the panel must have chosen it before it
            // asks for the page. Read after the click, a tab set too late would look right.
            bag_tab_at_navigate = bridge.bag_tab();
        });
    }
    // The width is written into the QML and also given to the window, so the panel fills the
    // window and card positions follow from this one number. Callers assert that the result is not
    // null before going on.
    QQuickItem* open_panel(int width)
    {
        panel
            = show_qml("import Morkalin.Ui\nKemrapassShopPanel { width: " + QByteArray::number(width) + " }",
                { width, 800 });
        return panel;
    }
    // Cards are found by the number in their host's name, counted from 0 in row order. Null means
    // there is no such card, which tests use both to wait for cards and to prove that one is
    // absent.
    QQuickItem* card(int i) const
    {
        QQuickItem* host = child(panel, qPrintable(QStringLiteral("KemrapassTierList%1").arg(i)));
        return host ? child(host, "KemrapassTierRow") : nullptr;
    }
    QQuickItem* in_card(int i, const char* name) const
    {
        QQuickItem* c = card(i);
        return c ? child(c, name) : nullptr;
    }
    // A missing item gives an empty string, so a comparison with an expected text fails cleanly
    // instead of reading through null.
    QString text_in(int i, const char* name) const
    {
        QQuickItem* it = in_card(i, name);
        return it ? it->property("text").toString() : QString();
    }
    // Gives the rectangle in the coordinates of another item, so nested layouts between the two do
    // not matter to the expected numbers.
    QRectF rect_in(QQuickItem* it, QQuickItem* root) const
    {
        return it->mapRectToItem(root, QRectF(0, 0, it->width(), it->height()));
    }
    QObject* border(QQuickItem* rect) const { return rect->property("border").value<QObject*>(); }
    // Where a text of the price column starts: at its own line, or 4 px under
    // the text above it.
    static double below(QQuickItem* above, double own)
    {
        return above ? std::max(own, above->y() + above->height() + 4) : -1;
    }
    bool settle() { return quick_test::wait_for_frame(window); }

    QQuickItem* panel = nullptr;
    QStringList bought;
    int refreshes = 0;
    QStringList pages;
    // Stays -1 until a navigation happens, so a tab of 0 cannot be mistaken for no call.
    int bag_tab_at_navigate = -1;
};

struct RowCase
{
    int panel_width;
    int rows;
    double card_width;
    // Holds a left edge per card; entries past the row count are filler and are not read.
    double xs[3];
};

} // namespace

// Cards share the row equally, 10 px apart; no rows, no height, and the next
// cell stays 24 px under the header.
TEST_F(PassStore, CardsShareTheRowAndAnEmptyRowKeepsItsCell)
{
    // Two gaps of 10 px come off the width before it is shared: (620 - 20) / 3 = 200 with cards at
    // 0, 210 and 420, and (700 - 20) / 3 = 226.667. A single card has no gap and takes all 620.
    const RowCase cases[] = {
        { 620, 3, 200, { 0, 210, 420 } },
        { 700, 3, 226.667, { 0, 236.667, 473.333 } },
        { 620, 1, 620, { 0, 0, 0 } },
        { 620, 0, 0, { 0, 0, 0 } },
    };
    for (const RowCase& c : cases) {
        delete window;
        // Cleared after the delete, so nothing uses the old window before open_panel has set up
        // the next one.
        window = nullptr;
        // A row count of 0 yields an empty list, which gives the case without cards.
        bridge.set_pass_tier_rows(three().mid(0, c.rows));
        ASSERT_NE(open_panel(c.panel_width), nullptr);
        QQuickItem* row = child(panel, "tierCardsRow");
        QQuickItem* header = child(panel, "panelHeader");
        EXPECT_NEAR(row->height(), c.rows ? 310 : 0, 0.01) << c.panel_width;
        EXPECT_NEAR(row->y(), header->height() + 12, 0.5);
        for (int i = 0; i < c.rows; ++i) {
            ASSERT_NE(card(i), nullptr) << i;
            const QRectF r = rect_in(card(i), row);
            EXPECT_NEAR(r.x(), c.xs[i], 0.5) << c.panel_width << " card " << i;
            EXPECT_NEAR(r.width(), c.card_width, 0.5);
            EXPECT_EQ(r.height(), 310);
        }
        if (c.rows == 0) {
            // not loaded: the loading note is the next cell
            QQuickItem* loading = child(panel, "KemrapassShopLoading");
            ASSERT_NE(loading, nullptr);
            // The empty row still counts as a cell: 12 px under the header, no height, then
            // another 12 px, which makes 24.
            EXPECT_NEAR(rect_in(loading, panel).y() - header->height(), 24, 0.5);
        }
    }
}

// The service lists the free tier first: it is no offer, and the paid
// tiers keep their own numbers.
TEST_F(PassStore, TheFreeTierGetsNoCard)
{
    QList<PassTierRow> rows = three();
    rows.prepend(tier("free", "ฟรี", 0, 0, 2, true));
    // The filter runs here, as the panel is given offers and not the full service list. The local
    // list keeps the free tier at index 0, so card i is compared with entry i + 1 below.
    bridge.set_pass_tier_rows(kemrapass_rules::offer_rows(rows));
    bridge.set_pass_loaded(true);
    bridge.set_pass_tier(1);
    ASSERT_NE(open_panel(620), nullptr);
    // Waiting for the last card comes first; the check that a fourth is absent would prove nothing
    // while cards were still being made.
    ASSERT_TRUE(wait_until([&] { return card(2) != nullptr; }));
    EXPECT_EQ(card(3), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(rect_in(card(i), child(panel, "tierCardsRow")).x(), i * 210, 0.5) << i;
        EXPECT_NEAR(card(i)->width(), 200, 0.5);
        EXPECT_EQ(card(i)->property("tier_number").toInt(), i + 1);
        EXPECT_EQ(text_in(i, "tierName"), rows[i + 1].name);
    }
    EXPECT_EQ(text_in(0, "stateLine"), QStringLiteral(u"ระดับปัจจุบันของคุณ"));
    EXPECT_NE(in_card(0, "KemrapassActivePassNote"), nullptr);
}

// Offers listed premium, pass, premium+: each card takes its tier from its
// id, so the premium card is current and amber.
TEST_F(PassStore, TierFollowsTheOfferIdNotItsPlace)
{
    // The place in the list and the tier disagree on purpose for the first two offers. A card that
    // took its number from its index would call premium tier 1 and fail.
    bridge.set_pass_tier_rows({ tier("premium", "Premium", 600, 300), tier("pass", "Pass", 300, 0, 3, true),
        tier("premiumplus", "Premium+", 900, 600) });
    bridge.set_pass_loaded(true);
    bridge.set_pass_tier(2);
    ASSERT_NE(open_panel(620), nullptr);
    ASSERT_TRUE(wait_until([&] { return card(2) != nullptr; }));
    EXPECT_EQ(card(0)->property("tier_number").toInt(), 2);
    EXPECT_TRUE(card(0)->property("is_current").toBool());
    EXPECT_TRUE(near_colour(colour_of(in_card(0, "tierName")), QColor("#F2A93B")));
    EXPECT_EQ(text_in(0, "tierLine"), QStringLiteral(u"ระดับ 2 / 3"));
    EXPECT_EQ(text_in(1, "tierLine"), QStringLiteral(u"ระดับ 1 / 3"));
    // Pass is tier 1 and owned, below the current tier 2, so its line says that it is included.
    EXPECT_EQ(text_in(1, "stateLine"), QStringLiteral(u"สิทธิ์รวมอยู่ในแพสของคุณ"));
    EXPECT_EQ(text_in(2, "coverageLine"), QStringLiteral(u"รางวัลทุกแถว รวม Premium+"));
    EXPECT_NE(in_card(2, "tierHalo"), nullptr);
    EXPECT_EQ(in_card(0, "tierHalo"), nullptr);
}

// One membership situation with the expected result per card, in the order pass, premium,
// premium+.
struct StateCase
{
    const char* name;
    bool loaded;
    int pass_tier;
    bool owned[3];
    const char16_t* state[3];
    // A true note also marks the current card: the test derives the badge, the thicker border and
    // the border colour from it. Button and note are separate because a card can have neither.
    bool button[3], note[3];
};

// Adds the table parameter to the store fixture, so that every case runs with a fresh fixture and
// bridge state cannot leak from one to the next.
class CardStates : public PassStore, public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(CardStates, StateLineBorderMarksAndButton)
{
    const StateCase& c = GetParam();
    QList<PassTierRow> rows = three();
    for (int i = 0; i < 3; ++i)
        rows[i].owned = c.owned[i];
    bridge.set_pass_tier_rows(rows);
    bridge.set_pass_loaded(c.loaded);
    bridge.set_pass_tier(c.pass_tier);
    ASSERT_NE(open_panel(620), nullptr);
    ASSERT_TRUE(wait_until([&] { return card(2) != nullptr; }));
    const char* colours[] = { "#4FB3FF", "#F2A93B", "#B46BFF" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text_in(i, "stateLine"), QString::fromUtf16(c.state[i])) << c.name << i;
        const bool current = c.note[i];
        QQuickItem* frame = in_card(i, "card");
        EXPECT_EQ(border(frame)->property("width").toInt(), current ? 2 : 1) << c.name << i;
        // The current card has its tier colour as border, the others a white one with alpha 0x26,
        // which is 38 of 255 or about 15 percent.
        EXPECT_TRUE(near_colour(border(frame)->property("color").value<QColor>(),
            current ? QColor(colours[i]) : QColor(0xFF, 0xFF, 0xFF, 0x26)))
            << c.name << i;
        EXPECT_EQ(in_card(i, "KemrapassTierBuyButton") != nullptr, c.button[i]) << c.name << i;
        EXPECT_EQ(in_card(i, "KemrapassActivePassNote") != nullptr, c.note[i]) << c.name << i;
        QQuickItem* badge = in_card(i, "KemrapassCurrentBadge");
        EXPECT_EQ(badge != nullptr, current) << c.name << i;
        if (badge) {
            const QRectF b = rect_in(badge, card(i));
            // The badge is aligned to the right with a 16 px margin on a 200 px card, so its left
            // edge depends on its text width.
            EXPECT_NEAR(b.x(), 200 - badge->implicitWidth() - 16, 0.5);
            EXPECT_NEAR(b.y(), 14, 0.5);
            EXPECT_EQ(badge->property("text").toString(), QStringLiteral(u"● ปัจจุบัน"));
            EXPECT_TRUE(near_colour(colour_of(badge), QColor(colours[i])));
            const QRectF n = rect_in(in_card(i, "KemrapassActivePassNote"), card(i));
            // The note fills the card width between 16 px margins, 16 + 168 + 16 = 200, and ends
            // 16 px above the bottom, 266 + 28 + 16 = 310. The buy button below has the same
            // rectangle, since a card shows one or the other there.
            EXPECT_EQ(n, QRectF(16, 266, 168, 28));
        }
        if (QQuickItem* button = in_card(i, "KemrapassTierBuyButton")) {
            // Before the data is loaded the button is present but faded and disabled, so the card
            // keeps its layout when loading ends.
            EXPECT_NEAR(button->opacity(), c.loaded ? 1 : 0.45, 0.001);
            EXPECT_EQ(button->isEnabled(), c.loaded);
            EXPECT_EQ(rect_in(button, card(i)), QRectF(16, 266, 168, 28));
        }
    }
    // Only the top tier has the halo; the sparkles need the pass data.
    EXPECT_NE(in_card(2, "tierHalo"), nullptr);
    EXPECT_EQ(in_card(2, "sparkleLayer") != nullptr, c.loaded);
    EXPECT_EQ(in_card(0, "sparkleLayer"), nullptr);
}

// The waiting case has a tier and an owned row already set, yet must not show either as settled:
// the three lines ask to wait and no card is current. Ownership still hides the button on the
// first card. Tier 0 is a member without a paid pass, who gets three buttons. The case names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CardStates,
    ::testing::Values(StateCase { "waiting", false, 2, { true, false, false },
                          { u"รอตรวจสอบสมาชิก", u"รอตรวจสอบสมาชิก", u"รอตรวจสอบสมาชิก" }, { false, true, true },
                          { false, false, false } },
        StateCase { "premium", true, 2, { true, false, false },
            { u"สิทธิ์รวมอยู่ในแพสของคุณ", u"ระดับปัจจุบันของคุณ", u"ยังไม่ปลดล็อก" }, { false, false, true },
            { false, true, false } },
        StateCase { "free", true, 0, { false, false, false }, { u"ยังไม่ปลดล็อก", u"ยังไม่ปลดล็อก", u"ยังไม่ปลดล็อก" },
            { true, true, true }, { false, false, false } },
        StateCase { "top", true, 3, { true, true, true },
            { u"สิทธิ์รวมอยู่ในแพสของคุณ", u"สิทธิ์รวมอยู่ในแพสของคุณ", u"ระดับปัจจุบันของคุณ" }, { false, false, false },
            { false, false, true } }),
    [](const auto& info) { return std::string(info.param.name); });

// Clicks on faded buttons do nothing; a live one asks to buy its offer.
TEST_F(PassStore, ButtonsAskOnlyWhileLoadedAndIdle)
{
    bridge.set_pass_tier_rows(three());
    // Opened before the data counts as loaded, so the first click meets a faded button. The flags
    // are then changed on the live panel, which checks that the buttons follow them without being
    // reopened.
    ASSERT_NE(open_panel(620), nullptr);
    ASSERT_TRUE(wait_until([&] { return in_card(1, "KemrapassTierBuyButton") != nullptr; }));
    click(centre_of(in_card(1, "KemrapassTierBuyButton")));
    EXPECT_TRUE(bought.isEmpty());
    bridge.set_pass_loaded(true);
    bridge.set_pass_busy(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(in_card(i, "KemrapassTierBuyButton")->opacity(), 0.45, 0.001) << i;
    click(centre_of(in_card(1, "KemrapassTierBuyButton")));
    EXPECT_TRUE(bought.isEmpty());
    bridge.set_pass_busy(false);
    click(centre_of(in_card(1, "KemrapassTierBuyButton")));
    // The list holds exactly one entry, so neither of the earlier clicks was queued and delivered
    // later. The value is the offer id, not its shown name.
    EXPECT_EQ(bought, QStringList { "premium" });
}

TEST_F(PassStore, CardTextsAndPlaces)
{
    QList<PassTierRow> rows = three();
    rows[0].name = QStringLiteral("Pass with a name far too long to fit on one line of the card");
    bridge.set_pass_tier_rows(rows);
    bridge.set_pass_loaded(true);
    ASSERT_NE(open_panel(620), nullptr);
    ASSERT_TRUE(wait_until([&] { return card(2) != nullptr; }));
    // A null text skips the text check and a width of -1 skips the width check. The table calls
    // in_card while it is being filled, so it must come after the wait for the cards.
    const struct
    {
        const char* name;
        const char16_t* text;
        QPointF at;
        double width;
    } texts[] = {
        { "tierLine", u"ระดับ 1 / 3", { 16, 14 }, -1 },
        { "tierName", nullptr, { 16, 37 }, 168 },
        { "stateLine", u"ยังไม่ปลดล็อก", { 16, 73 }, 168 },
        { "priceLine", u"500 เหรียญ", { 16, 106 }, 200 * 0.43 - 16 },
        // Their own lines, or 4 px under the text above once that wraps
        // down to them.
        { "slotsLine", u"+2 ช่องฝากไดโนเสาร์", { 16, below(in_card(0, "priceLine"), 148) }, 200 * 0.43 - 16 },
        { "coverageLine", u"รางวัลแถว Pass", { 16, below(in_card(0, "slotsLine"), 196) }, 200 * 0.43 - 16 },
    };
    for (const auto& t : texts) {
        QQuickItem* it = in_card(0, t.name);
        ASSERT_NE(it, nullptr) << t.name;
        if (t.text) {
            EXPECT_EQ(it->property("text").toString(), QString::fromUtf16(t.text)) << t.name;
        }
        EXPECT_EQ(rect_in(it, card(0)).topLeft(), t.at) << t.name;
        if (t.width > 0) {
            EXPECT_NEAR(it->width(), t.width, 0.5) << t.name;
        }
    }
    QQuickItem* name = in_card(0, "tierName");
    EXPECT_EQ(name->property("font").value<QFont>().pixelSize(), 23);
    // The property holds the full name even when it is cut on screen, so cutting is checked
    // through the truncated flag and the single line.
    EXPECT_TRUE(name->property("truncated").toBool());
    EXPECT_EQ(name->property("lineCount").toInt(), 1);
    EXPECT_TRUE(near_colour(colour_of(name), QColor("#4FB3FF")));
    EXPECT_EQ(text_in(1, "coverageLine"), QStringLiteral(u"รางวัล Pass + Premium"));
    EXPECT_EQ(text_in(2, "coverageLine"), QStringLiteral(u"รางวัลทุกแถว รวม Premium+"));
    EXPECT_EQ(rect_in(in_card(0, "artwork"), card(0)), QRectF(88, 95, 108, 180));
}

// An offer without its price or cost shows dashes and has no button to
// pay -1 with.
TEST_F(PassStore, MissingPricesShowDashesAndNoButton)
{
    // The first offer lacks its price but has a cost, the second has a price but no cost. Either
    // gap alone must take the button away.
    bridge.set_pass_tier_rows({ tier("pass", "Pass", -1, 100, -1), tier("premium", "Premium", 600, -1) });
    bridge.set_pass_loaded(true);
    ASSERT_NE(open_panel(620), nullptr);
    ASSERT_TRUE(wait_until([&] { return card(1) != nullptr; }));
    EXPECT_EQ(text_in(0, "priceLine"), QStringLiteral(u"– เหรียญ"));
    EXPECT_EQ(text_in(0, "slotsLine"), QStringLiteral(u"+– ช่องฝากไดโนเสาร์"));
    EXPECT_EQ(in_card(0, "KemrapassTierBuyButton"), nullptr);
    EXPECT_EQ(in_card(1, "KemrapassTierBuyButton"), nullptr);
    // The offer still counts as not unlocked, so the button is missing because of the unknown cost
    // and not because the tier is owned.
    EXPECT_EQ(text_in(1, "stateLine"), QStringLiteral(u"ยังไม่ปลดล็อก"));
}

TEST_F(PassStore, BuyButtonLabelAndHoverLook)
{
    // With price and cost both 150 the label says buy. With 100 to pay out of 150 it says upgrade
    // and names the 100, the amount that is really charged.
    bridge.set_pass_tier_rows({ tier("pass", "Pass", 150, 150), tier("premium", "Premium", 150, 100) });
    bridge.set_pass_loaded(true);
    ASSERT_NE(open_panel(620), nullptr);
    ASSERT_TRUE(wait_until([&] { return in_card(1, "KemrapassTierBuyButton") != nullptr; }));
    QQuickItem* buy = in_card(0, "KemrapassTierBuyButton");
    QQuickItem* upgrade = in_card(1, "KemrapassTierBuyButton");
    EXPECT_EQ(buy->property("text").toString(), QStringLiteral(u"ซื้อ · 150 เหรียญ"));
    EXPECT_EQ(upgrade->property("text").toString(), QStringLiteral(u"อัปเกรด · 100 เหรียญ"));
    QQuickItem* label = child(upgrade, "label");
    EXPECT_EQ(label->property("font").value<QFont>().weight(), 600);
    EXPECT_TRUE(near_colour(colour_of(label), QColor("#1A1206")));
    EXPECT_NEAR(label->x(), (upgrade->width() - label->width()) / 2, 0.5);
    // Reads the colour the button is painting at the moment, which moves towards its target during
    // the animation; hence the wait after the hover.
    EXPECT_TRUE(near_colour(colour_of(upgrade, "shown"), QColor("#F2A93B")));
    EXPECT_EQ(upgrade->property("glow_blur").toReal(), 0);
    hover(centre_of(upgrade));
    EXPECT_TRUE(wait_until([&] { return near_colour(colour_of(upgrade, "shown"), QColor("#FFBD42")); }));
    EXPECT_EQ(upgrade->property("glow_blur").toReal(), 10);
    EXPECT_TRUE(near_colour(colour_of(child(upgrade, "glow")), QColor(0xF2, 0xA9, 0x3B, 0x73)));
    // Checks the colour helper by itself: 189 * 1.1 gives 208 (D0), 66 * 1.1 gives 73 (49), and
    // red stays at its limit of 255.
    EXPECT_TRUE(near_colour(color_brighter(QColor("#FFBD42"), 0.1), QColor("#FFD049")));
}

TEST_F(PassStore, DecorationsFollowTheMotionPhase)
{
    // With the animation tick running, the phase set by hand below would be overwritten between
    // the setter and the reading.
    bridge.set_page(QStringLiteral("home")); // the tick stays off
    bridge.set_pass_tier_rows(three());
    bridge.set_pass_loaded(true);
    ASSERT_NE(open_panel(620), nullptr);
    ASSERT_TRUE(wait_until([&] { return in_card(2, "sparkleLayer") != nullptr; }));
    const struct
    {
        int tick;
        // The values fit a wave of 72 ticks: the halo is 0.48 at tick 0, 0.12 higher at 18 and
        // 0.12 lower at 54, while the ring swings by 0.08 around 0.18.
        double halo, ring;
    } cases[] = { { 18, 0.60, 0.26 }, { 0, 0.48, 0.18 }, { 54, 0.36, 0.10 } };
    for (const auto& c : cases) {
        bridge.set_pass_anim_tick(c.tick);
        EXPECT_NEAR(in_card(2, "tierHalo")->opacity(), c.halo, 0.001) << c.tick;
        EXPECT_NEAR(in_card(2, "ringLayer")->opacity(), c.ring, 0.001) << c.tick;
    }
    // The loop ended at tick 54, so the phase is set again before the dot is measured. Its point
    // lies at 78 percent of the width and 92 percent of the height; taking off 2 px gives the top
    // left corner, 154 and 283.2.
    bridge.set_pass_anim_tick(18);
    QQuickItem* dot = in_card(2, "orbitDot0");
    EXPECT_NEAR(rect_in(dot, card(2)).x(), 0.78 * 200 - 2, 0.5);
    EXPECT_NEAR(rect_in(dot, card(2)).y(), 0.92 * 310 - 2, 0.5);
    // The artwork frame follows the frame counter only while loaded.
    bridge.set_pass_anim_frame(5);
    EXPECT_EQ(in_card(0, "artwork")->property("frame").toInt(), 5);
    bridge.set_pass_loaded(false);
    // The counter still stands at 5, so the 0 comes from the loaded flag alone.
    EXPECT_EQ(in_card(0, "artwork")->property("frame").toInt(), 0);
}

// One combination of the loaded flag, the failed flag and the status text, with the cells it must
// bring. Null pointers stand for cells that must be absent, not for empty ones.
struct NoteCase
{
    const char* name;
    bool loaded, failed;
    const char16_t* status;
    const char16_t* loading; // nullptr: none
    const char* note_colour; // nullptr: no status note
    bool reload;
};

class PanelNotes : public PassStore, public ::testing::WithParamInterface<NoteCase>
{
};

TEST_P(PanelNotes, LoadingStatusAndReload)
{
    const NoteCase& c = GetParam();
    bridge.set_pass_loaded(c.loaded);
    bridge.set_pass_status_bad(c.failed);
    bridge.set_pass_status(QString::fromUtf16(c.status));
    ASSERT_NE(open_panel(620), nullptr);
    QQuickItem* loading = child(panel, "KemrapassShopLoading");
    QQuickItem* note = child(panel, "KemrapassShopStatusNote");
    QQuickItem* reload = child(panel, "KemrapassReloadButton");
    EXPECT_EQ(loading != nullptr, c.loading != nullptr) << c.name;
    // Both sides are tested, so a cell that wrongly appears or is missing is reported by the check
    // above and not by a crash on null.
    if (loading && c.loading) {
        EXPECT_EQ(loading->property("text").toString(), QString::fromUtf16(c.loading));
        EXPECT_TRUE(near_colour(colour_of(loading), QColor("#BCB1CF")));
    }
    EXPECT_EQ(note != nullptr, c.note_colour != nullptr) << c.name;
    if (note && c.note_colour) {
        EXPECT_EQ(note->property("text").toString(), QString::fromUtf16(c.status));
        EXPECT_TRUE(near_colour(colour_of(note), QColor(c.note_colour)));
    }
    EXPECT_EQ(reload != nullptr, c.reload) << c.name;
    // Present cells stack 12 px apart down to the membership note.
    QQuickItem* membership = child(panel, "membershipNote");
    // Starts below the card row, which is empty here as no offers are set. The loop then walks the
    // cells in display order and skips absent ones without adding a gap, so a hidden cell that
    // kept its 12 px would be caught.
    qreal y = child(panel, "tierCardsRow")->y() + child(panel, "tierCardsRow")->height() + 12;
    for (QQuickItem* it : { loading, note, reload }) {
        if (!it)
            continue;
        EXPECT_NEAR(rect_in(it, panel).y(), y, 0.5) << c.name;
        y += it->height() + 12;
    }
    EXPECT_NEAR(membership->y(), y, 0.5) << c.name;
    // The panel's own height ends at the membership note, so a page that scrolls or stacks it gets
    // the right size.
    EXPECT_NEAR(panel->implicitHeight(), membership->y() + membership->height(), 0.5);
    if (reload) {
        EXPECT_EQ(reload->height(), 36);
        EXPECT_EQ(reload->width(), 620);
        EXPECT_EQ(reload->property("text").toString(), QStringLiteral(u"โหลด Kemrapass ใหม่"));
        click(centre_of(reload));
        EXPECT_EQ(refreshes, 1);
    }
}

// While waiting, the old status must give way to the fixed loading text. After a failed load the
// status takes the place of that text and no separate note appears. Once loaded, the status
// becomes a note, green or red by the failed flag, and an empty one gives no note. The reload
// button follows the failed flag alone, even without a text.
INSTANTIATE_TEST_SUITE_P(Cases, PanelNotes,
    ::testing::Values(
        NoteCase { "waiting", false, false, u"old", u"กำลังโหลดราคาและสถานะจากเซิร์ฟเวอร์…", nullptr, false },
        NoteCase {
            "load_failed", false, true, u"โหลดซีซันพาสไม่ได้: 503", u"โหลดซีซันพาสไม่ได้: 503", nullptr, true },
        NoteCase { "loaded", true, false, u"", nullptr, nullptr, false },
        NoteCase { "bought", true, false, u"✅ ได้ Premium แล้ว", nullptr, "#3DDC84", false },
        NoteCase { "buy_failed", true, true, u"❌ เหรียญไม่พอ", nullptr, "#FF5A64", true },
        NoteCase { "failed_no_text", true, true, u"", nullptr, nullptr, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassStore, HeaderAndMyPassButton)
{
    ASSERT_NE(open_panel(620), nullptr);
    QQuickItem* title = child(panel, "panelTitle");
    QQuickItem* subtitle = child(panel, "panelSubtitle");
    QQuickItem* button = child(panel, "myPassButton");
    EXPECT_EQ(title->property("text").toString(), QStringLiteral(u"KEMRAPASS · เลือกแพสของคุณ"));
    EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 21);
    EXPECT_EQ(subtitle->property("text").toString(),
        QStringLiteral(u"ใช้เหรียญในบัญชี · อัปเกรดจ่ายเฉพาะส่วนต่างตามราคาที่เซิร์ฟเวอร์แจ้ง"));
    EXPECT_EQ(subtitle->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_EQ(child(panel, "membershipNote")->property("text").toString(),
        QStringLiteral(u"สิทธิ์สมาชิกใช้กับซีซันปัจจุบัน · เลเวลซีซันแยกจากระดับแพส"));
    const QRectF b = rect_in(button, panel);
    EXPECT_EQ(b.height(), 36);
    EXPECT_NEAR(b.width(), child(button, "label")->implicitWidth() + 30, 0.5);
    EXPECT_NEAR(b.right(), 620, 0.5);
    // The title column takes whatever the button leaves, so a longer button label narrows the
    // titles and does not push the button over the edge.
    EXPECT_NEAR(child(panel, "titleColumn")->width(), 620 - b.width(), 0.5);
    // The header is at least as high as the 36 px button and grows when the titles need more room.
    EXPECT_NEAR(child(panel, "panelHeader")->height(),
        std::max(36.0, child(panel, "titleColumn")->implicitHeight()), 0.5);
    click(centre_of(button));
    EXPECT_EQ(pages, QStringList { "bag" });
    // The tab was already 2 when the page was asked for, so the bag opens on it directly.
    EXPECT_EQ(bag_tab_at_navigate, 2);
}

// Tier names and pass messages come from the service: markup shows as typed.
TEST_F(PassStore, ServiceTextsArePlain)
{
    // Has a tag, an entity and an image, so a text that was read as rich text would lose
    // characters or try to load a file.
    const QString markup = QStringLiteral("<b>Pass</b> &amp; <img src=\"x.png\">");
    const struct
    {
        // The flags steer the same status text to different places: loaded and failed puts it in
        // the status note, not loaded and failed in the loading cell. The tier name is independent
        // of it.
        const char* item;
        bool loaded, failed;
    } cases[] = { { "tierName", true, false }, { "KemrapassShopStatusNote", true, true },
        { "KemrapassShopLoading", false, true } };
    for (const auto& c : cases) {
        delete window;
        window = nullptr;
        QList<PassTierRow> rows = three();
        rows[0].name = markup;
        bridge.set_pass_tier_rows(rows);
        bridge.set_pass_loaded(c.loaded);
        bridge.set_pass_status_bad(c.failed);
        bridge.set_pass_status(markup);
        ASSERT_NE(open_panel(620), nullptr);
        QQuickItem* it = std::string(c.item) == "tierName" ? in_card(0, c.item) : child(panel, c.item);
        ASSERT_NE(it, nullptr) << c.item;
        // The text property returns the raw string in any format, so the comparison below cannot
        // show whether markup is interpreted. The format itself has to be checked, since automatic
        // detection would treat this string as rich text.
        EXPECT_EQ(it->property("textFormat").toInt(), int(Qt::PlainText)) << c.item;
        EXPECT_EQ(it->property("text").toString(), markup) << c.item;
    }
}
