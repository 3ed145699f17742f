/*
 * Turns plain values into what the widgets show: label texts, picture addresses, SVG paths, cell
 * widths and cursor shapes. The free functions in ui_rules work from their arguments alone, and
 * the UiRules methods below add what needs a screen, a font or a cache. The longest path is
 * emoji_cut: symbol_cuts finds the candidate symbols, symbol_advance drops those no colour font
 * draws, and measure_line places the words between the rest. Three mutable hashes keep those
 * results across calls to const methods and are changed without a lock.
 */
#include "bridge/uirules.h"

#include "bridge/navigation.h"
#include "pictures/emojiprovider.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace ui_rules {

// The match is exact and case-sensitive, and a corner has one spelling: "ne" gives top and right,
// while "en" or "NE" gives nothing.
std::optional<Qt::Edges> resize_edges(const QString& code)
{
    static const std::pair<const char*, Qt::Edges> table[] = {
        { "n", Qt::TopEdge },
        { "s", Qt::BottomEdge },
        { "e", Qt::RightEdge },
        { "w", Qt::LeftEdge },
        { "ne", Qt::TopEdge | Qt::RightEdge },
        { "nw", Qt::TopEdge | Qt::LeftEdge },
        { "se", Qt::BottomEdge | Qt::RightEdge },
        { "sw", Qt::BottomEdge | Qt::LeftEdge },
    };
    for (const auto& [name, edges] : table)
        if (code == QLatin1String(name))
            return edges;
    return std::nullopt;
}

Qt::CursorShape resize_cursor(const QString& code)
{
    // An unknown code becomes an empty set of edges, which falls through both tests below to the
    // plain arrow.
    const Qt::Edges e = resize_edges(code).value_or(Qt::Edges());
    const bool vertical = e & (Qt::TopEdge | Qt::BottomEdge);
    const bool horizontal = e & (Qt::LeftEdge | Qt::RightEdge);
    // Corners have to be told apart before the single edges, since a corner passes both of those
    // tests too. For "sw" neither the top nor the right edge is set, so the two sides are equal
    // and it gets the same cursor as "ne"; "nw" has only the top one and gets the other.
    if (vertical && horizontal)
        // The top right and bottom left corners lean one way, the others the other.
        return bool(e & Qt::TopEdge) == bool(e & Qt::RightEdge) ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return horizontal ? Qt::SizeHorCursor : Qt::ArrowCursor;
}

QString server_status_text(bool server_online, bool in_game)
{
    if (!server_online)
        return QStringLiteral(u"เซิร์ฟเวอร์ออฟไลน์");
    return in_game ? QStringLiteral(u"ออนไลน์ · คุณอยู่ในเกม") : QStringLiteral(u"เซิร์ฟเวอร์ออนไลน์ - พร้อมให้บริการ");
}

QString update_progress_label(double progress)
{
    // A negative value stands for no percentage to show. Otherwise the share is scaled against
    // 0.95, so 0.475 reads as 50%.
    if (progress < 0)
        return QStringLiteral(u"อัปเดต");
    if (progress >= 1)
        return QStringLiteral(u"ฟักแล้ว!");
    // The download ends at 0.95, which reads as 100%.
    return QString::number(std::lround(progress / 0.95 * 100.0)) + QLatin1Char('%');
}

namespace {
// Shortest plain decimal text of the value as a 32-bit float: 68.4, not
// 68.4000015.
QString num(double v)
{
    char buf[32];
    // The fixed format keeps exponents out of the path texts, and the result does not depend on
    // the locale. to_chars writes no terminating zero, so the length comes from the pointer it
    // returns.
    const auto r = std::to_chars(buf, buf + sizeof buf, float(v), std::chars_format::fixed);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// A text laid out on one line in a font: its natural width and where the
// cursor stands before each of the characters asked for.
struct LineMeasure
{
    bool valid = false;
    double width = 0;
    // Holds one position for each cursor asked for, in the same order, so callers read it by
    // index. It stays empty when valid is false.
    QList<double> cursor_x;
};

// Spaces that end the text count in its width only when asked for: as a
// line's words between two emoji they push the second one on.
LineMeasure measure_line(const QString& text, const QFont& font,
    std::initializer_list<qsizetype> cursors = {}, bool trailing_spaces = false)
{
    QTextLayout layout(text, font);
    if (trailing_spaces) {
        QTextOption option;
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
    }
    layout.beginLayout();
    // The line is given no width of its own, so endLayout lets it take the whole text. Its
    // measures are therefore read after that call, while the layout is still alive.
    const QTextLine line = layout.createLine();
    layout.endLayout();
    LineMeasure out;
    if (!line.isValid())
        return out;
    out.valid = true;
    out.width = line.naturalTextWidth();
    for (const qsizetype at : cursors)
        out.cursor_x << line.cursorToX(int(at));
    return out;
}
} // namespace

QString egg_arc_path(double progress)
{
    // SVG draws no arc whose two ends coincide. The floor of 0.0001 keeps the end off the start at
    // zero progress, and sweeping 359.9 rather than 360 degrees does the same at full progress.
    const double p = std::max(std::min(progress, 1.0), 0.0001);
    // Taking off 90 degrees starts the arc at the top of the circle. Progress 0.25 comes to about
    // 0 degrees, which puts the end near (96, 50), the rightmost point.
    const double angle = (p * 359.9 - 90.0) * std::numbers::pi / 180.0;
    const double x = 50.0 + 46.0 * std::cos(angle);
    const double y = 50.0 + 46.0 * std::sin(angle);
    // Two arcs of the same radius and direction rule join the ends, so past half way the large one
    // has to be asked for: 0.75 sweeps about 270 degrees and would otherwise be drawn wrongly.
    const bool large = std::clamp(progress, 0.0, 1.0) > 0.5;
    return QStringLiteral("M 50 4 A 46 46 0 %1 1 %2 %3").arg(large ? 1 : 0).arg(num(x), num(y));
}

double heading_turn(double from, double to, double elapsed_ms)
{
    // Written as a negated comparison so that a NaN time also ends the turn. Without a finite
    // start there is nothing to turn from, and the target is shown at once.
    if (!(elapsed_ms < kHeadingTurnMs) || !std::isfinite(from))
        return to;
    // A negative time counts as the start of the turn, which keeps x within 0 to 1, the range the
    // bisection searches.
    const double x = std::max(0.0, elapsed_ms) / kHeadingTurnMs;
    // The curve's control points are (0, 0) and (0.58, 1): x(s) = 3(1-s)s²·0.58 + s³
    // is increasing, so its parameter for x is found by bisection.
    double lo = 0, hi = 1, s = x;
    // Forty halvings narrow the parameter to less than a millionth of a millionth of its range,
    // with a fixed cost per call.
    for (int i = 0; i < 40; ++i) {
        s = (lo + hi) / 2;
        const double xs = 3 * (1 - s) * s * s * 0.58 + s * s * s;
        (xs < x ? lo : hi) = s;
    }
    // The same curve for the vertical axis, where the second control point is at 1 instead of
    // 0.58. For s = 0.5, x is 0.3425 and y is 0.5: about 120 ms into the 350, half the turn is
    // done.
    const double y = 3 * (1 - s) * s * s + s * s * s;
    return from + (to - from) * y;
}

bool heading_turn_visible(double from, double to, double size)
{
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(size))
        return false;
    // The tip lies 46 of the box's 100 units from its centre.
    const double tip = 0.46 * std::abs(size);
    // The angle in radians times the tip's distance is the length of its path. At size 100 the tip
    // is 46 px out, so one degree moves it 0.8 px and is not worth a turn, while two degrees move
    // it 1.6 px.
    return std::abs(to - from) * std::numbers::pi / 180.0 * tip >= 1.0;
}

QString heading_arrow_path(double heading)
{
    const double t = heading * std::numbers::pi / 180.0;
    const double c = std::cos(t), s = std::sin(t);
    // Single-precision constants, widened: the path texts the map page shows
    // carry their rounding (11.360002, not 11.36).
    const double corners[4][2] = { { 0, -1 }, { 0.84f, 0.84f }, { 0, 0.4f }, { -0.84f, 0.84f } };
    QStringList parts;
    const char* const commands[4] = { "M", "L", "L", "L" };
    for (int i = 0; i < 4; ++i) {
        // Each corner is turned about the origin, then scaled by 46 and moved to the box's centre
        // at 50. As y grows downwards, a positive angle turns clockwise: the tip (0, -1) lands on
        // (50, 4) at heading 0 and on (96, 50) at heading 90.
        const double u = corners[i][0], v = corners[i][1];
        const float x = float((u * c - v * s) * 46.0 + 50.0);
        const float y = float((u * s + v * c) * 46.0 + 50.0);
        parts << QStringLiteral("%1 %2 %3").arg(QLatin1String(commands[i]), num(x), num(y));
    }
    parts << QStringLiteral("Z");
    return parts.join(QLatin1Char(' '));
}

QString slanted_card_path(double width)
{
    const float w = float(width);
    // The lower right corner sits 14 in from the upper one, matching the left edge, which starts
    // at 14 on top and ends at 0. Width 200 gives "M 14 0 L 200 0 L 186 74 L 0 74 Z".
    return QStringLiteral("M 14 0 L %1 0 L %2 74 L 0 74 Z").arg(num(w), num(double(w) - 14.0));
}

QList<double> share_widths(
    const QList<double>& minimum, const QList<double>& preferred, double total, double spacing)
{
    // Cells without both a minimum and a preferred width are dropped. With none left the function
    // returns early, before the division by n.
    const qsizetype n = std::min(minimum.size(), preferred.size());
    QList<double> out;
    if (n == 0)
        return out;
    double used = spacing * double(n - 1);
    for (qsizetype i = 0; i < n; ++i)
        used += std::max(minimum[i], preferred[i]);
    // Minimums 50 and 50, preferred widths 80 and 100, spacing 10 and total 300 use 190, so each
    // cell gains 55 and they become 135 and 155. The share may be negative: with total 170 it is
    // -10 and the cells shrink to 70 and 90.
    const double share = (total - used) / double(n);
    for (qsizetype i = 0; i < n; ++i) {
        const double start = std::max(minimum[i], preferred[i]);
        // The minimum wins over the total. In the same row with total 110 the share is -40, and
        // the cells come out as 50 and 60 rather than 40 and 60.
        out << std::max(minimum[i], start + share);
    }
    return out;
}

// Adding 2 is the same as going back by 1 in a ring of three, so 0 gives 2. For -4 the sum is -2,
// whose remainder -2 is folded to 1.
int home_previous_slide(int slide)
{
    // The remainder of a negative index is negative in C++: fold it back.
    return ((slide + 2) % 3 + 3) % 3;
}

QString home_slide_title(int slide, const QString& version, int pass_season)
{
    switch (slide) {
    case 0:
        return QStringLiteral("PATCH ") + version;
    case 1:
        return QStringLiteral("KEMRAPASS S") + QString::number(pass_season);
    default:
        return QStringLiteral("[TH] MORKALIN");
    }
}

QString home_slide_description(
    int slide, const QString& patch_notes, const QString& pass_ends, const QString& server_address)
{
    switch (slide) {
    case 0:
        return patch_notes;
    case 1:
        // The season's end text names the end itself ("เหลือ … · จบ …",
        // "ซีซันนี้จบแล้ว"): a "จบ " before it would say it twice.
        return QStringLiteral(u"เล่นไดโนรับ XP · ปลดล็อกรางวัลทุกเลเวล · ") + pass_ends;
    default:
        return QStringLiteral(u"Survival · Realistic · Community · IP ") + server_address;
    }
}

QString home_coin_value(const QString& balance)
{
    return balance.isEmpty() ? QStringLiteral("0") : balance;
}

QString home_pass_points(double xp, double xp_per_level, double level)
{
    // Computed in double: the product of two large counts neither wraps nor
    // turns into an exponent.
    const double points = xp + xp_per_level * level;
    // An infinite or NaN input carries through the sum, so this one test covers all three
    // arguments.
    if (!std::isfinite(points))
        return QStringLiteral("0");
    return QString::number(points, 'f', 0);
}

QString home_bag_label(int corpse_total)
{
    const QString label = QStringLiteral(u"กระเป๋าของฉัน");
    return corpse_total > 0 ? label + QStringLiteral(" (") + QString::number(corpse_total) + QLatin1Char(')')
                            : label;
}

// Has to stay the reverse of settings_section_for_chip, so a change to one switch needs the same
// change in the other: Hud gives chip 2, and chip 2 gives Hud. No section leads to chip 3.
int settings_chip_for_section(int section)
{
    switch (section) {
    case SettingsTab::Voice:
        return 0;
    case SettingsTab::Keys:
        return 1;
    case SettingsTab::Hud:
        return 2;
    case SettingsTab::Account:
        return 4;
    default:
        return 5;
    }
}

int settings_section_for_chip(int chip)
{
    switch (chip) {
    case 0:
        return SettingsTab::Voice;
    case 1:
        return SettingsTab::Keys;
    case 2:
        return SettingsTab::Hud;
    case 3:
        return -1;
    case 4:
        return SettingsTab::Account;
    default:
        return SettingsTab::Version;
    }
}

double hud_scale_step(double percent)
{
    if (!std::isfinite(percent))
        return 0;
    // Rounds the size without its sign and puts the sign back, so both directions behave alike:
    // 12.5 gives 15, -12.5 gives -15 and 102 gives 100.
    return std::copysign(std::round(std::fabs(percent) / 5.0) * 5.0, percent);
}

QString hud_scale_text(double percent)
{
    // llround has no defined result for NaN or infinity, so those are shown as 0% without calling
    // it.
    return QString::number(std::isfinite(percent) ? std::llround(percent) : 0) + QStringLiteral("%");
}

QString shop_coin_line(const QString& balance)
{
    return QStringLiteral(u"🪙 ") + (balance.isEmpty() ? QStringLiteral("0") : balance)
        + QStringLiteral(u" เหรียญ");
}

QStringList bag_tab_labels(int corpse_total, int pass_claimable)
{
    // A count of zero or less leaves the label bare. The order of the returned list is the order
    // of the tabs, and the first one carries no count.
    const auto counted = [](QString label, int count) {
        if (count > 0)
            label += QStringLiteral(" (%1)").arg(count);
        return label;
    };
    return { QStringLiteral(u"🦖 ไดโนที่เก็บ"),
        counted(QStringLiteral(u"🍖 ซากที่เก็บ"), corpse_total),
        counted(QStringLiteral("Kemrapass"), pass_claimable) };
}

QString portrait_source(const QString& species)
{
    // A species needs an entry here as well as its picture, or it shows the fallback. The lists of
    // the three species pictures differ: austroraptor has a silhouette and a carcass but no
    // portrait of its own.
    static const QStringList known = { "tyrannosaurus", "allosaurus", "carnotaurus", "ceratosaurus",
        "deinosuchus", "dilophosaurus", "herrerasaurus", "omniraptor", "troodon", "pteranodon", "triceratops",
        "stegosaurus", "diabloceratops", "kentrosaurus", "maiasaura", "tenontosaurus", "pachycephalosaurus",
        "dryosaurus", "hypsilophodon", "gallimimus", "beipiaosaurus" };
    // Exact, case-sensitive match; anything else shows the tyrannosaurus.
    const QString id = known.contains(species) ? species : QStringLiteral("tyrannosaurus");
    return QStringLiteral("image://asset/portraits/%1.jpg").arg(id);
}

QString list_cut_note(int shown, int sent, const QString& unit)
{
    if (sent <= shown)
        return {};
    // The arguments fill the markers by number, not by place: %1 is shown, %2 is sent, and both %3
    // take the unit. The unit goes in last, so a percent sign in it is not read as a marker.
    return QStringLiteral("แสดง %1 %3แรก จากทั้งหมด %2 %3").arg(shown).arg(sent).arg(unit);
}

QString silhouette_source(const QString& species)
{
    static const QStringList known = { "tyrannosaurus", "carnotaurus", "ceratosaurus", "allosaurus",
        "dilophosaurus", "omniraptor", "austroraptor", "herrerasaurus", "troodon", "compsognathus",
        "triceratops", "diabloceratops", "stegosaurus", "kentrosaurus", "ankylosaurus", "tenontosaurus",
        "maiasaura", "pachycephalosaurus", "gallimimus", "dryosaurus", "hypsilophodon", "psittacosaurus",
        "beipiaosaurus", "camarasaurus", "deinosuchus", "pteranodon", "pterodactylus" };
    // Unlike the portraits and carcasses, an unknown species gets a neutral default picture here,
    // not the tyrannosaurus.
    const QString id = known.contains(species) ? species : QStringLiteral("default");
    return QStringLiteral("qrc:/assets/silhouettes/%1.svg").arg(id);
}

QString carcass_source(const QString& key)
{
    // Also lists animals that have no silhouette, such as deer and crab, while ankylosaurus and
    // camarasaurus are absent and fall back to the tyrannosaurus.
    static const QStringList known = { "deer", "boar", "goat", "rabbit", "chicken", "seaturtle", "crab",
        "bullfrog", "compsognathus", "psittacosaurus", "hypsilophodon", "dryosaurus", "troodon",
        "beipiaosaurus", "pterodactylus", "gallimimus", "pachycephalosaurus", "tenontosaurus", "maiasaura",
        "kentrosaurus", "diabloceratops", "dilophosaurus", "herrerasaurus", "omniraptor", "austroraptor",
        "pteranodon", "stegosaurus", "triceratops", "ceratosaurus", "carnotaurus", "allosaurus",
        "deinosuchus", "tyrannosaurus" };
    const QString id = known.contains(key) ? key : QStringLiteral("tyrannosaurus");
    return QStringLiteral("image://asset/carcasses/%1.png").arg(id);
}

QString lootbox_source(const QString& key)
{
    const bool own = key == QLatin1String("big") || key == QLatin1String("medium");
    return QStringLiteral("image://asset/lootboxes/%1.png").arg(own ? key : QStringLiteral("small"));
}

QString corpse_size_line(const QString& size)
{
    const QString word = size == QLatin1String("large") ? QStringLiteral(u"ใหญ่")
        : size == QLatin1String("medium")               ? QStringLiteral(u"กลาง")
                                                        : QStringLiteral(u"เล็ก");
    return QStringLiteral(u"ซากขนาด") + word;
}

// Qt reads eight hex digits with the alpha first, so these borders are translucent: the leading 80
// of the large one is about half opaque. Any size other than large or medium counts as small, as
// in corpse_size_line.
QString corpse_border_colour(const QString& size)
{
    return size == QLatin1String("large") ? QStringLiteral("#809B4DFF")
        : size == QLatin1String("medium") ? QStringLiteral("#66F2A93B")
                                          : QStringLiteral("#3DB48CFF");
}

// A price of 0 is shown as a number; any negative price gets the dash.
QString corpse_price_line(int price)
{
    // -1 stands for an offer the service sent without a price.
    return QStringLiteral(u"🪙 ") + (price < 0 ? QStringLiteral(u"–") : QString::number(price));
}

QString corpse_count_line(int count)
{
    return QString::number(count) + QStringLiteral(u" รายการ");
}

QString page_line(int page, int pages)
{
    // The page counts from 0 and is shown from 1. It is widened before the addition so that the
    // largest int does not overflow.
    return QStringLiteral(u"หน้า %1 / %2").arg(qint64(page) + 1).arg(pages);
}

int list_page_count(int rows)
{
    // Rounds up: 10 rows give 14 / 5 = 2 pages and 11 give 15 / 5 = 3. An empty list or a negative
    // count still has one page.
    return rows <= 5 ? 1 : int((qint64(rows) + 4) / 5);
}

int list_shown_page(int page, int rows)
{
    // list_page_count is at least 1, so the upper bound is never below the lower one, which
    // std::clamp requires. Page 7 of 11 rows becomes page 2, the last, so a list that shrank still
    // shows entries.
    return std::clamp(page, 0, list_page_count(rows) - 1);
}

LootBoxTier lootbox_tier(const QString& id)
{
    if (id == QLatin1String("big"))
        return { QStringLiteral("#FFC65C"), QStringLiteral(u"ระดับทอง · รางวัลใหญ่"), 116,
            QStringLiteral("gold") };
    if (id == QLatin1String("medium"))
        return { QStringLiteral("#BC91FF"), QStringLiteral(u"ระดับม่วง · รางวัลกลาง"), 104,
            QStringLiteral("primary") };
    return { QStringLiteral("#68D5FF"), QStringLiteral(u"ระดับฟ้า · กล่องพื้นฐาน"), 92,
        QStringLiteral("primary") };
}

QString lootbox_open_text(int price)
{
    return QStringLiteral(u"เปิด %1 เหรียญ").arg(price);
}

QString daily_reward_text(bool claimed, const QString& coins)
{
    return (claimed ? QStringLiteral(u"✓ ") : QStringLiteral(u"🪙 ")) + coins;
}

// symbol_cuts passes over these marks, so they stay in the running text: the tick of
// daily_reward_text is not cut out, while its coin can be.
bool text_form_mark(char32_t c)
{
    // The code points of assets/fonts/MorkalinMarks.ttf.
    return (c >= 0x2713 && c <= 0x2717) || (c >= 0x2610 && c <= 0x2612) || (c >= 0x2190 && c <= 0x2199);
}

QList<SymbolCut> symbol_cuts(const QString& text)
{
    QList<SymbolCut> cuts;
    for (qsizetype at = 0; at < text.size();) {
        // Most emoji take two UTF-16 units, which have to be joined before the category can be
        // looked up. A high surrogate at the very end of the text is taken as it stands.
        const char32_t c = text.at(at).isHighSurrogate() && at + 1 < text.size()
            ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
            : char32_t(text.at(at).unicode());
        const bool opens = at == 0 || text.at(at - 1) == QLatin1Char(' ');
        qsizetype end = text.indexOf(QLatin1Char(' '), at);
        if (end < 0)
            end = text.size();
        // The symbol runs to the next space, so variation selectors, joiners and whatever else is
        // attached stay with it. Each head starts at the beginning of the text, not at the
        // previous cut, so heads of later cuts contain the earlier symbols.
        if (opens && QChar::category(c) == QChar::Symbol_Other && !text_form_mark(c))
            cuts.append({ text.left(at), text.mid(at, end - at), text.mid(end) });
        // From a word this jumps to the space after it. On a space the search finds that same
        // space, and without the extra step the loop would never end.
        at = end == at ? at + 1 : end;
    }
    return cuts;
}

} // namespace ui_rules

QVariantMap UiRules::lootbox_tier(const QString& id) const
{
    // QML reads the tier through these key names, so renaming one breaks its bindings without a
    // compile error.
    const ui_rules::LootBoxTier t = ui_rules::lootbox_tier(id);
    return { { QStringLiteral("colour"), t.colour }, { QStringLiteral("line"), t.line },
        { QStringLiteral("picture_width"), t.picture_width }, { QStringLiteral("kind"), t.kind } };
}

QString UiRules::rounded_box_path(double w, double h, double r) const
{
    w = std::max(0.0, w);
    h = std::max(0.0, h);
    // At most half the shorter side, so that neighbouring corners do not overlap: a 100 x 20 box
    // with radius 15 gets 10. The sides are raised to 0 first, which keeps the upper bound from
    // falling below 0.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    const auto n = [](double v) { return QString::number(v, 'g', 10); };
    const QString arc = QStringLiteral(" A %1 %1 0 0 1 ").arg(n(r));
    // Runs clockwise from the end of the top left corner, each side followed by its arc. The 100 x
    // 20 box with radius 10 starts "M 10 0 H 90 A 10 10 0 0 1 100 10".
    return QStringLiteral("M %1 0 H %2").arg(n(r), n(w - r)) + arc + n(w) + ' ' + n(r)
        + QStringLiteral(" V %1").arg(n(h - r)) + arc + n(w - r) + ' ' + n(h)
        + QStringLiteral(" H %1").arg(n(r)) + arc + QStringLiteral("0 ") + n(h - r)
        + QStringLiteral(" V %1").arg(n(r)) + arc + n(r) + QStringLiteral(" 0 Z");
}

double UiRules::symbol_advance(const QString& symbol, double pixel_size) const
{
    // Telling a colour font costs a copy of its glyph tables.
    const QString key = QString::number(pixel_size, 'g', 17) + QLatin1Char('/') + symbol;
    auto advance = m_symbol_advances.constFind(key);
    if (advance == m_symbol_advances.cend()) {
        // Clearing comes before the insert, since it would invalidate the iterator that is read
        // below.
        if (m_symbol_advances.size() >= 4096)
            m_symbol_advances.clear();
        // A zero advance is kept too, so a symbol without a colour glyph is not looked up again.
        advance = m_symbol_advances.insert(key, ::colour_emoji_advance(symbol, pixel_size));
    }
    return *advance;
}

std::optional<QPointF> UiRules::opening_places(
    const QString& head, const QString& symbol, const QFont& font) const
{
    // Kept, since a layout that holds a colour emoji decodes its bitmap.
    const QString key = font.key() + QLatin1Char('/') + head + symbol;
    auto places = m_symbol_places.constFind(key);
    if (places == m_symbol_places.cend()) {
        // The two cursors stand before and after the symbol. They travel as one QPointF, x for
        // where the symbol starts and y for where the text after it starts; neither is a height.
        const ui_rules::LineMeasure opening
            = ui_rules::measure_line(head + symbol, font, { head.size(), head.size() + symbol.size() });
        // A failed layout is not stored, so the next call tries again.
        if (!opening.valid)
            return std::nullopt;
        if (m_symbol_places.size() >= 4096)
            m_symbol_places.clear();
        places = m_symbol_places.insert(key, { opening.cursor_x[0], opening.cursor_x[1] });
    }
    return *places;
}

QVariantMap UiRules::emoji_cut(const QString& text, const QFont& font) const
{
    const QString key = font.key() + QLatin1Char('/') + text;
    const auto known = m_emoji_cuts.constFind(key);
    if (known != m_emoji_cuts.cend())
        return *known;
    const QVariantMap cut = cut_round_emoji(text, font);
    // Labels come from a few hundred texts; a cache past that is holding
    // texts of rows long gone.
    if (m_emoji_cuts.size() >= 4096)
        m_emoji_cuts.clear();
    // The empty map of a text without colour emoji is stored as well, so plain labels are searched
    // once too.
    m_emoji_cuts.insert(key, cut);
    return cut;
}

QVariantMap UiRules::cut_round_emoji(const QString& text, const QFont& font) const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    // A font set by point size reports a pixel size of -1 and is converted: 12 pt at 96 dpi is 16
    // px.
    const double pixel_size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72.0;
    // Where the whole line laid out as one text puts each part: the head and
    // the first symbol as they open the line; every later part after the
    // one before it, as its words lay out alone and each symbol with its
    // own advance, so no layout of the changing figures holds an emoji.
    QVariantMap cut;
    QVariantList middle;
    qsizetype done = 0; // where the last symbol cut ends
    double done_x = 0;
    for (const ui_rules::SymbolCut& c : ui_rules::symbol_cuts(text)) {
        const double symbol_width = symbol_advance(c.symbol, pixel_size);
        // Leaves done where it was, so the skipped symbol stays in the words before the next cut,
        // or in the tail.
        if (symbol_width <= 0)
            continue;
        if (cut.isEmpty()) {
            const std::optional<QPointF> places = opening_places(c.head, c.symbol, font);
            if (!places)
                return {};
            cut = { { QStringLiteral("head"), c.head }, { QStringLiteral("symbol"), c.symbol },
                { QStringLiteral("head_width"), places->x() },
                { QStringLiteral("symbol_width"), symbol_width } };
            done_x = places->y();
        } else {
            // The head reaches back to the start of the text, so the part already placed is taken
            // off. In "🪙 5 🍖 2" the first symbol ends at 2, and the words before the second are "
            // 5 ".
            const QString words = c.head.mid(done);
            // These words end in the space before the symbol. Its width has to count, or the
            // symbol would move left onto it.
            const ui_rules::LineMeasure between = ui_rules::measure_line(words, font, { words.size() }, true);
            if (!between.valid)
                return {};
            const double symbol_x = done_x + between.cursor_x[0];
            middle.append(
                QVariantMap { { QStringLiteral("text"), words }, { QStringLiteral("text_x"), done_x },
                    { QStringLiteral("symbol"), c.symbol }, { QStringLiteral("symbol_x"), symbol_x } });
            // If the first symbol ends at 20, the words take 18 and this symbol is 16 wide, it
            // stands at 38 and the next part starts at 54.
            done_x = symbol_x + symbol_width;
        }
        done = c.head.size() + c.symbol.size();
    }
    // No symbol was kept, and the empty map tells the caller to draw the text as it is.
    if (cut.isEmpty())
        return cut;
    const QString tail = text.mid(done);
    // A text that ends with its symbol has no tail to lay out; a valid measure of width 0 stands
    // in for it, so the line ends at done_x.
    const ui_rules::LineMeasure rest
        = tail.isEmpty() ? ui_rules::LineMeasure { true, 0, {} } : ui_rules::measure_line(tail, font);
    if (!rest.valid)
        return {};
    cut.insert(QStringLiteral("middle"), middle);
    cut.insert(QStringLiteral("tail"), tail);
    cut.insert(QStringLiteral("tail_x"), done_x);
    cut.insert(QStringLiteral("width"), done_x + rest.width);
    return cut;
}

double UiRules::device_scale() const
{
    // The cast gives null when there is no application object or it is not a GUI one, and the
    // scale is then 1.
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const double scale = app ? app->devicePixelRatio() : 1.0;
    return scale > 0 ? scale : 1.0;
}

// The reverse of the conversion in cut_round_emoji: 16 px at 96 dpi is 12 pt, and 0 px gives 0.5.
// A missing screen or a resolution that is not positive counts as 96 dpi.
double UiRules::pt(double px) const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // Never below half a point: a text item rounds its point size to
    // halves, and a smaller size (a look's size before its scale is read)
    // would come out as 0, which a font cannot have.
    return std::max(px * 72.0 / (dpi > 0 ? dpi : 96.0), 0.5);
}
