// The in-game help page in the signed-in window under Xvfb, against the
// bridge's values: which tools are usable and what their buttons say, the
// location card's text, the status box and its cancel button, the
// not-in-game notice, the grid's geometry at several widths, the accessible
// view of the buttons, and plain text.
#include "page_hosts_window.h"

#include "bridge/colors.h"

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <functional>
#include <string_view>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_hosts;
using kit::colour_of;
using kit::near_colour;

namespace {

constexpr const char* kCards[] = { "unstuckCard", "dropCard", "locationCard", "respawnCard" };
constexpr const char* kKinds[] = { "unstuck", "drop", "loc", "respawn" };

// Whether the item's markup gives it an accessible role and name.
bool declares_accessible(const QQuickItem* item)
{
    for (const QObject* o : item->children())
        if (qstrcmp(o->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return true;
    return false;
}

class HelpPage : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        if (HasFatalFailure())
            return;
        bridge.set_dino_known(true);
        bridge.on_help_start([this](const QString& kind) { started << kind; });
        bridge.on_help_cancel([this] { ++cancels; });
        ASSERT_NE(open("help", "HelpPageHost"), nullptr);
        ASSERT_NE(in_host("HelpToolsPanel"), nullptr);
    }
    QQuickItem* in(const QQuickItem* root, const char* name) const
    {
        return quick_test::find_item(const_cast<QQuickItem*>(root), name);
    }
    QQuickItem* card(const char* name) const { return in_host(name); }
    QQuickItem* button(const char* card_name) const { return in(card(card_name), "toolButton"); }
    QQuickItem* countdown() const { return in_host("HelpCountdownArea"); }
    QQuickItem* cancel_button() const { return in_host("HelpCancelButton"); }
    // Lets bindings, loaders and the positions that follow them settle.
    void settle() { ASSERT_TRUE(page_test::next_frame(window())); }

    QStringList started;
    int cancels = 0;
};

} // namespace

// Which tools may be used follows the busy flag for all four and the
// cool-down for the drop tool; the drop label and its readiness come from
// the same test, so a negative cool-down reads ready and is ready. A click
// and the accessible default action are refused together.
TEST_F(HelpPage, ToolsAreUsableByBusyAndCooldown)
{
    const struct
    {
        bool busy;
        int cooldown;
        const char16_t* drop_text;
        bool drop_usable;
    } cases[] = {
        { false, 0, u"ปล่อยของทันที", true },
        { false, 45, u"รอ 45 วินาที", false },
        { true, 0, u"ปล่อยของทันที", false },
        { false, -2, u"ปล่อยของทันที", true },
        { true, 90, u"รอ 90 วินาที", false },
    };
    const char16_t* fixed_texts[] = { u"ย้ายออกจากจุดติด", nullptr, u"แสดงพิกัดส่วนตัว", u"ตายเพื่อเกิดใหม่" };
    for (const auto& c : cases) {
        bridge.set_help_busy(c.busy);
        bridge.set_help_seconds_left(c.cooldown);
        settle();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << kCards[i] << " busy " << c.busy << " cooldown " << c.cooldown);
            const bool usable = i == 1 ? c.drop_usable : !c.busy;
            const QString text = QString::fromUtf16(i == 1 ? c.drop_text : fixed_texts[i]);
            QQuickItem* b = button(kCards[i]);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->property("text").toString(), text);
            EXPECT_EQ(in(b, "label")->property("text").toString(), text);
            EXPECT_EQ(b->isEnabled(), usable);
            EXPECT_DOUBLE_EQ(b->opacity(), usable ? 1.0 : 0.45);

            QAccessibleInterface* face = a11y(in(b, "face"));
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->role(), QAccessible::Button);
            EXPECT_EQ(face->text(QAccessible::Name), text);
            EXPECT_EQ(face->state().disabled, !usable);

            started.clear();
            click(in(b, "face"));
            page_test::press_action(in(b, "face"));
            const QStringList want = usable ? QStringList { kKinds[i], kKinds[i] } : QStringList {};
            EXPECT_EQ(started, want);
        }
    }
}

// Hovering brightens a usable button, the gold ones with their 10 px halo
// and the red one without; an unusable button keeps its accent and no halo.
TEST_F(HelpPage, HoverLooksFollowUsability)
{
    const struct
    {
        const char* card;
        bool busy;
        const char* accent;
        bool brightens;
        double halo;
    } cases[] = {
        { "unstuckCard", false, "#F2A93B", true, 10 },
        { "respawnCard", false, "#9B1F2A", true, 0 },
        { "unstuckCard", true, "#F2A93B", false, 0 },
        { "respawnCard", true, "#9B1F2A", false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        bridge.set_help_busy(c.busy);
        QQuickItem* b = button(c.card);
        hover(kit::centre_of(b));
        const QColor want = c.brightens ? color_brighter(QColor(c.accent), 0.12) : QColor(c.accent);
        EXPECT_TRUE(wait_until([&] { return near_colour(colour_of(b, "shown"), want); }))
            << colour_of(b, "shown").name(QColor::HexArgb).toStdString();
        EXPECT_DOUBLE_EQ(b->property("glow_blur").toDouble(), c.halo);
        hover(QPoint(5, 400));
    }
}

TEST_F(HelpPage, LocationCardShowsThePositionUnderItsFixedLine)
{
    const QString first = QStringLiteral(u"ดูตำแหน่ง X, Y, Z เพื่อแจ้งแอดมินเมื่อพบปัญหา");
    const char16_t* positions[] = { u"X 120 · Y -40 · Z 3", u"ต้องอยู่ในเกมก่อน", u"" };
    for (const char16_t* p : positions) {
        bridge.set_help_location_text(QString::fromUtf16(p));
        EXPECT_EQ(in(card("locationCard"), "description")->property("text").toString(),
            first + u'\n' + QString::fromUtf16(p));
    }
}

// The status box exists while there is a status; the cancel button while a
// request is busy, at the top right, and every click on it cancels.
TEST_F(HelpPage, StatusBoxAndCancelButton)
{
    QQuickItem* second_row = in_host("helpSecondRow");
    const struct
    {
        const char16_t* status;
        bool busy;
        bool box, button;
    } cases[] = {
        { u"", false, false, false },
        { u"", true, false, false },
        { u"เลือกคำสั่งที่ต้องการใช้กับไดโนของคุณ", false, true, false },
        { u"ย้ายออกจากจุดติด · อีก 8 วินาที", true, true, true },
        { u" ", false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.status).toStdString() + (c.busy ? " busy" : ""));
        bridge.set_help_status(QString::fromUtf16(c.status));
        bridge.set_help_busy(c.busy);
        settle();
        ASSERT_EQ(countdown() != nullptr, c.box);
        EXPECT_EQ(cancel_button() != nullptr, c.button);
        if (!c.box)
            continue;
        QQuickItem* box = countdown();
        QQuickItem* message = in(box, "helpStatusMessage");
        EXPECT_EQ(message->property("text").toString(), QString::fromUtf16(c.status));
        const QRectF r = rect_of(box);
        EXPECT_EQ(r.x(), 24);
        EXPECT_EQ(r.width(), host_item->width() - 48);
        EXPECT_EQ(r.y(), rect_of(second_row).bottom() + 16);
        EXPECT_EQ(message->x(), 16);
        EXPECT_EQ(message->y(), 16);
        if (!c.button) {
            EXPECT_EQ(box->height(), 58);
            EXPECT_EQ(message->width(), box->width() - 32);
            continue;
        }
        QQuickItem* b = cancel_button();
        const QRectF br = b->mapRectToItem(box, QRectF(0, 0, b->width(), b->height()));
        const double label = b->property("label_width").toDouble();
        EXPECT_NEAR(br.width(), label + 30, 0.5);
        EXPECT_EQ(br.height(), 36);
        EXPECT_NEAR(br.right(), box->width() - 16, 0.5);
        EXPECT_EQ(br.y(), 16);
        EXPECT_GE(box->height(), 68);
        EXPECT_NEAR(message->width(), box->width() - 32 - br.width() - 12, 0.5);
        EXPECT_EQ(b->property("text").toString(), QStringLiteral(u"ยกเลิกการนับเวลา"));
        EXPECT_TRUE(near_colour(colour_of(in(b, "face")), QColor("#CC2A1D42")));
        EXPECT_TRUE(near_colour(colour_of(in(b, "label")), QColor("#F5F1FB")));
    }

    // A long message wraps under the button, which stays at the top.
    bridge.set_help_busy(true);
    QString longer;
    for (int i = 0; i < 12; ++i)
        longer += QStringLiteral(u"กำลังดำเนินการ รอเกมยืนยัน ");
    bridge.set_help_status(longer);
    settle();
    QQuickItem* message = in(countdown(), "helpStatusMessage");
    EXPECT_GT(message->property("lineCount").toInt(), 1);
    EXPECT_NEAR(countdown()->height(), message->implicitHeight() + 32, 0.5);
    ASSERT_NE(cancel_button(), nullptr);
    EXPECT_EQ(cancel_button()->mapToItem(countdown(), QPointF(0, 0)).y(), 16);

    // Each click cancels once; the button does not disable itself between
    // them, and its accessible default action does the same.
    click(in(cancel_button(), "face"));
    click(in(cancel_button(), "face"));
    EXPECT_EQ(cancels, 2);
    QAccessibleInterface* face = a11y(in(cancel_button(), "face"));
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral(u"ยกเลิกการนับเวลา"));
    EXPECT_FALSE(face->state().disabled);
    page_test::press_action(in(cancel_button(), "face"));
    EXPECT_EQ(cancels, 3);
    EXPECT_TRUE(started.isEmpty());
}

// The notice sits between the header and the first card row while the
// player's own dinosaur is not known, and disables nothing.
TEST_F(HelpPage, NotInGameNoticeTakesItsPlaceOnly)
{
    QQuickItem* header = in_host("helpHeader");
    QQuickItem* first_row = in_host("helpFirstRow");
    settle();
    const double header_bottom = rect_of(header).bottom();
    for (const bool known : { false, true, false }) {
        SCOPED_TRACE(known);
        bridge.set_dino_known(known);
        settle();
        QQuickItem* notice = in_host("HelpNotInGameNotice");
        ASSERT_EQ(notice == nullptr, known);
        if (known) {
            EXPECT_EQ(rect_of(first_row).y(), header_bottom + 16);
        } else {
            EXPECT_EQ(
                notice->property("text").toString(), QStringLiteral(u"เข้าเกมด้วยตัวละครของคุณก่อนใช้งานคำสั่ง"));
            EXPECT_TRUE(near_colour(colour_of(notice), QColor("#F2A93B")));
            EXPECT_EQ(notice->property("wrapMode").toInt(), 1); // word wrap
            const QRectF n = rect_of(notice);
            EXPECT_EQ(n.x(), 24);
            EXPECT_EQ(n.width(), host_item->width() - 48);
            EXPECT_EQ(n.y(), header_bottom + 16);
            EXPECT_NEAR(n.height(), notice->implicitHeight(), 0.5);
            EXPECT_EQ(rect_of(first_row).y(), n.bottom() + 16);
        }
        for (const char* name : kCards)
            EXPECT_TRUE(button(name)->isEnabled()) << name;
    }
}

// The grid at several page widths: two equal cards a row, 14 apart, rows at
// least 228 high with equal cards, the buttons of a row on one line 22 above
// the cards' bottom, the header's icon box and badge in their places.
struct WidthCase
{
    const char* name;
    int window_width, window_height;
};

class HelpGrid : public HelpPage, public ::testing::WithParamInterface<WidthCase>
{
};

TEST_P(HelpGrid, CardsShareTheRowsAndLineUp)
{
    resize(GetParam().window_width, GetParam().window_height);
    settle();
    const double w = host_item->width();
    const double cw = (w - 62) / 2;
    const struct
    {
        const char* row;
        const char* left;
        const char* right;
    } rows[] = { { "helpFirstRow", "unstuckCard", "dropCard" },
        { "helpSecondRow", "locationCard", "respawnCard" } };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        QQuickItem* row = in_host(r.row);
        QQuickItem* left = card(r.left);
        QQuickItem* right = card(r.right);
        EXPECT_EQ(rect_of(row).x(), 24);
        EXPECT_NEAR(row->width(), w - 48, 0.5);
        EXPECT_NEAR(left->x(), 0, 0.5);
        EXPECT_NEAR(right->x(), cw + 14, 0.5);
        EXPECT_NEAR(left->width(), cw, 0.5);
        EXPECT_NEAR(right->width(), cw, 0.5);
        EXPECT_GE(row->height(), 228);
        EXPECT_EQ(left->height(), row->height());
        EXPECT_EQ(right->height(), row->height());
        // The row is as tall as the taller card's content asks, never less.
        EXPECT_NEAR(row->height(),
            std::max({ 228.0, left->property("content_height").toDouble(),
                right->property("content_height").toDouble() }),
            0.5);
        for (QQuickItem* c : { left, right }) {
            SCOPED_TRACE(c->objectName().toStdString());
            QQuickItem* b = in(c, "toolButton");
            const QRectF br = b->mapRectToItem(c, QRectF(0, 0, b->width(), b->height()));
            EXPECT_EQ(br.x(), 22);
            EXPECT_EQ(br.height(), 36);
            EXPECT_NEAR(br.bottom(), c->height() - 22, 0.5);
            const double label = b->property("label_width").toDouble();
            EXPECT_NEAR(br.width(), std::max(cw - 44, label + 30), 0.5);
            QQuickItem* l = in(b, "label");
            EXPECT_NEAR(l->x(), (b->width() - l->width()) / 2, 0.5);
            EXPECT_NEAR(l->y(), (36 - l->height()) / 2, 0.5);
            // Title row, then the description down to the rule line, which
            // stands 12 above the button; nothing runs past the card.
            QQuickItem* icon_box = in(c, "iconBox");
            EXPECT_EQ(QRectF(icon_box->position(), icon_box->size()), QRectF(22, 22, 46, 46));
            QQuickItem* glyph = in(icon_box, "icon");
            EXPECT_NEAR(glyph->x(), (46 - glyph->width()) / 2, 0.5);
            QQuickItem* title = in(c, "title");
            EXPECT_EQ(title->x(), 78);
            EXPECT_NEAR(title->width(), cw - 100, 0.5);
            EXPECT_NEAR(title->height(), std::max(46.0, title->implicitHeight()), 0.5);
            QQuickItem* rule = in(c, "rule");
            QQuickItem* description = in(c, "description");
            EXPECT_NEAR(rule->y() + rule->height(), br.y() - 12, 0.5);
            EXPECT_NEAR(description->y(), 22 + title->height() + 12, 0.5);
            EXPECT_NEAR(description->y() + description->height(), rule->y() - 12, 0.5);
            EXPECT_GE(description->height() + 0.5, description->implicitHeight());
            EXPECT_NEAR(description->width(), cw - 44, 0.5);
        }
        EXPECT_EQ(rect_of(in(left, "toolButton")).y(), rect_of(in(right, "toolButton")).y());
    }
    EXPECT_EQ(rect_of(in_host("helpSecondRow")).y(), rect_of(in_host("helpFirstRow")).bottom() + 16);
    // Rows are never squeezed below what their cards hold: a page too low
    // for them and the status box scrolls instead.
    bridge.set_help_status(QStringLiteral(u"เลือกคำสั่งที่ต้องการใช้กับไดโนของคุณ"));
    settle();
    settle();
    QQuickItem* page_column = in_host("helpColumn");
    const double bottom = rect_of(countdown()).bottom() + 24;
    EXPECT_EQ(rect_of(countdown()).y(), rect_of(in_host("helpSecondRow")).bottom() + 16);
    EXPECT_NEAR(page_column->height(), std::max(host_item->height(), bottom), 0.5);
    EXPECT_EQ(in_host("HelpToolsPanel")->property("contentHeight").toDouble(), page_column->height());
    EXPECT_EQ(in_host("verticalBar")->property("size").toDouble() < 1, bottom > host_item->height());

    // Header: the icon box at the left, the title column after it, the
    // badge at the right, both centred on the row's height.
    QQuickItem* header = in_host("helpHeader");
    EXPECT_EQ(rect_of(header), QRectF(24, 24, w - 48, header->height()));
    EXPECT_EQ(header->height(), std::max(44.0, in(header, "pageHeaderText")->implicitHeight()));
    QQuickItem* icon = in(header, "pageHeaderIcon");
    EXPECT_EQ(QRectF(icon->position(), icon->size()), QRectF(0, (header->height() - 44) / 2, 44, 44));
    EXPECT_EQ(in(icon, "glyph")->property("text").toString(), QStringLiteral(u"🛟"));
    QQuickItem* badge = in(header, "helpBadge");
    const QRectF b = badge->mapRectToItem(header, QRectF(0, 0, badge->width(), badge->height()));
    EXPECT_NEAR(b.width(), in(badge, "badgeLabel")->implicitWidth() + 20, 0.5);
    EXPECT_EQ(b.height(), 24);
    EXPECT_NEAR(b.right(), header->width(), 0.5);
    EXPECT_NEAR(b.y(), (header->height() - 24) / 2, 0.5);
    QQuickItem* column = in(header, "pageHeaderText");
    EXPECT_EQ(column->x(), 56);
    EXPECT_NEAR(column->width(), b.x() - 12 - 56, 0.5);
    EXPECT_EQ(in(header, "pageTitle")->property("text").toString(), QStringLiteral(u"ช่วยเหลือในเกม"));
    EXPECT_EQ(badge->property("text").toString(), QStringLiteral(u"เฉพาะตัวละครของคุณ"));
    EXPECT_TRUE(near_colour(colour_of(badge, "tint"), QColor("#F2A93B")));
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpGrid,
    ::testing::Values(WidthCase { "default", 1280, 800 }, WidthCase { "smallest", 1100, 700 },
        WidthCase { "wide", 1600, 900 }),
    [](const auto& info) { return std::string(info.param.name); });

// The standard and danger palettes of the cards.
TEST_F(HelpPage, CardPalettes)
{
    const struct
    {
        const char* card;
        const char* border;
        const char* icon_fill;
        const char* rule;
        const char* label;
    } cases[] = {
        { "unstuckCard", "#1CFFFFFF", "#24F2A93B", "#8E83A3", "#1A1206" },
        { "dropCard", "#1CFFFFFF", "#24F2A93B", "#8E83A3", "#1A1206" },
        { "locationCard", "#1CFFFFFF", "#24F2A93B", "#8E83A3", "#1A1206" },
        { "respawnCard", "#889B3A3A", "#2EE5393E", "#E2A39A", "#F5F1FB" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        QQuickItem* face = in(card(c.card), "cardFace");
        EXPECT_TRUE(near_colour(
            face->property("border").value<QObject*>()->property("color").value<QColor>(), QColor(c.border)));
        EXPECT_TRUE(near_colour(colour_of(in(card(c.card), "iconBox")), QColor(c.icon_fill)));
        EXPECT_TRUE(near_colour(colour_of(in(card(c.card), "rule")), QColor(c.rule)));
        EXPECT_TRUE(near_colour(colour_of(in(button(c.card), "label")), QColor(c.label)));
    }
}

// What assistive tools see of the page with neither notice nor status box:
// the header's title, icon and subtitle, the badge, and per card its four
// texts, its button and the button's label, each labelled with its words.
TEST_F(HelpPage, AccessibleElements)
{
    bridge.set_help_location_text(QStringLiteral(u"ต้องอยู่ในเกมก่อน"));
    bridge.set_help_seconds_left(12);
    settle();
    QStringList texts, buttons;
    for (QQuickItem* it : page_test::items_below(host_item, [](QQuickItem* i) { return i->isVisible(); })) {
        QAccessibleInterface* a = a11y(it);
        if (!a || !declares_accessible(it))
            continue;
        if (a->role() == QAccessible::StaticText)
            texts << a->text(QAccessible::Name);
        else if (a->role() == QAccessible::Button)
            buttons << a->text(QAccessible::Name);
    }
    const QStringList want_buttons { QStringLiteral(u"ย้ายออกจากจุดติด"), QStringLiteral(u"รอ 12 วินาที"),
        QStringLiteral(u"แสดงพิกัดส่วนตัว"), QStringLiteral(u"ตายเพื่อเกิดใหม่") };
    EXPECT_EQ(buttons, want_buttons);
    EXPECT_EQ(texts.size(), 22 + 2) << texts.join(" | ").toStdString();
    for (const char16_t* t : { u"ช่วยเหลือในเกม", u"🛟", u"เครื่องมือสำหรับไดโนของคุณ · ไม่ต้องพิมพ์คำสั่งในแชต",
             u"เฉพาะตัวละครของคุณ", u"ให้เกมตรวจหาพื้นที่ปลอดภัยใกล้ตัว แล้วย้ายออกจากหินหรือสิ่งกีดขวาง",
             u"รอ 8 วินาที · ขยับเกิน 5 เมตรหรือเสียเลือดจะยกเลิก", u"ตัวติด ออกไม่ได้", u"🪨",
             u"ส่งคำขอให้เกมปล่อยสิ่งที่คาบอยู่ เหมาะกับกรณีปุ่ม G ไม่ตอบสนอง", u"ส่งคำขอทันที · ใช้ซ้ำได้หลัง 90 วินาที",
             u"ปล่อยของที่คาบค้าง", u"🦴", u"ดูตำแหน่ง X, Y, Z เพื่อแจ้งแอดมินเมื่อพบปัญหา\nต้องอยู่ในเกมก่อน",
             u"แสดงให้คุณคนเดียว · ไม่เผยแพร่ตำแหน่งให้ผู้เล่นอื่น", u"บอกพิกัดของฉัน", u"📍",
             u"ใช้เมื่อต้องการเริ่มตัวละครใหม่ ไดโนปัจจุบันจะตายและเสียความคืบหน้า", u"ต้องยืนยันก่อน · นับถอยหลัง 90 วินาที",
             u"💀" })
        EXPECT_EQ(texts.count(QString::fromUtf16(t)), 1) << QString::fromUtf16(t).toStdString();
    // Each button's label is a text with the same words; the respawn title
    // and its button say the same, so those words come three times.
    for (const QString& b : want_buttons)
        EXPECT_EQ(texts.count(b), b == QStringLiteral(u"ตายเพื่อเกิดใหม่") ? 2 : 1) << b.toStdString();
}

// The same page as an assistive tool walks it, from the window down: under
// the page host only the texts and the four buttons, each with its words;
// no unnamed label inside a button, no part of the scroll view.
TEST_F(HelpPage, TheAccessibleTreeHoldsOnlyTheNamedElements)
{
    QAccessible::setActive(true);
    bridge.set_help_location_text(QStringLiteral(u"ต้องอยู่ในเกมก่อน"));
    settle();
    QStringList texts, buttons, others;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* a) {
        auto* it = qobject_cast<QQuickItem*>(a->object());
        if (it && host_item && host_item->isAncestorOf(it)) {
            const QString name = a->text(QAccessible::Name);
            if (a->role() == QAccessible::StaticText && !name.isEmpty())
                texts << name;
            else if (a->role() == QAccessible::Button && !name.isEmpty())
                buttons << name;
            else
                others << QStringLiteral("%1 '%2' %3").arg(a->role()).arg(name, it->objectName());
        }
        for (int i = 0; i < a->childCount(); ++i)
            if (QAccessibleInterface* child = a->child(i))
                walk(child);
    };
    walk(QAccessible::queryAccessibleInterface(window()));
    EXPECT_EQ(others, QStringList()) << others.join(" | ").toStdString();
    EXPECT_EQ(buttons.size(), 4) << buttons.join(" | ").toStdString();
    // The Part's 22 texts, and the header's icon and subtitle.
    EXPECT_EQ(texts.size(), 22 + 2) << texts.join(" | ").toStdString();
}

// With nothing to scroll, the pointer at the page's right or bottom edge
// brings up no scroll handle: the edge stays the page's own colour.
TEST_F(HelpPage, NoScrollHandleWithNothingToScroll)
{
    settle();
    QQuickItem* panel = in_host("HelpToolsPanel");
    ASSERT_LE(panel->property("contentHeight").toDouble(), panel->property("availableHeight").toDouble());
    const QRectF area = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    const struct
    {
        QPointF hover; // where the pointer rests
        QRect handle; // where a handle would show
    } edges[] = {
        { QPointF(area.right() - 4, area.top() + 40),
            QRect(int(area.right()) - 14, int(area.top()), 14, 40) },
        { QPointF(area.left() + 40, area.bottom() - 4),
            QRect(int(area.left()), int(area.bottom()) - 14, 40, 14) },
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(e.hover.x());
        const QImage before = window()->grabWindow().copy(e.handle);
        QTest::mouseMove(window(), e.hover.toPoint());
        // The handle fades in over a few frames once shown.
        hold_still(400);
        const QImage after = window()->grabWindow().copy(e.handle);
        EXPECT_EQ(after, before);
        QTest::mouseMove(window(), QPoint(600, 400));
    }
}

// Markup in the service's strings shows as it is written.
TEST_F(HelpPage, ServiceStringsArePlainText)
{
    const QString markup = QStringLiteral("<b>x</b> &amp; <i>y</i>");
    const struct
    {
        const char* where;
        std::function<void(AppBridge&)> set;
        const char* item;
        QString shown;
    } cases[] = {
        { "status", [&](AppBridge& b) { b.set_help_status(markup); }, "helpStatusMessage", markup },
        { "location", [&](AppBridge& b) { b.set_help_location_text(markup); }, "description",
            QStringLiteral(u"ดูตำแหน่ง X, Y, Z เพื่อแจ้งแอดมินเมื่อพบปัญหา\n") + markup },
    };
    bridge.set_dino_known(false);
    bridge.set_help_busy(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        c.set(bridge);
        settle();
        QQuickItem* root = std::string_view(c.where) == "location" ? card("locationCard") : countdown();
        ASSERT_NE(root, nullptr);
        QQuickItem* text = in(root, c.item);
        EXPECT_EQ(text->property("text").toString(), c.shown);
        EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
        EXPECT_LT(text->property("lineCount").toInt(), 3);
    }
    const QList<QQuickItem*> all
        = page_test::items_below(host_item, [](QQuickItem* i) { return i->inherits("QQuickText"); });
    // Header 3 (its emoji is a picture), cards 4 x 4, notice, status
    // message, cancel label.
    EXPECT_EQ(all.size(), 22);
    for (QQuickItem* t : all)
        EXPECT_EQ(t->property("textFormat").toInt(), int(Qt::PlainText))
            << t->property("text").toString().toStdString();
}
