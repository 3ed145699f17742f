/*
 * Turns a tier, an offer id or a price into the colours, artwork and Thai texts of the pass cards.
 * The face functions take the tier as a real and go through face_variant, while the mascot and
 * text functions compare a whole number exactly. Offer rows are filtered and cut to the row's
 * limit here, and the price texts share one way of writing an unknown number.
 */
#include "bridge/kemrapassrules.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace kemrapass_rules {

int face_variant(double tier)
{
    // The tolerance absorbs rounding in a computed tier: 2.9999999 counts as 3, while 2.5 and NaN
    // fall through to variant 1.
    if (std::abs(tier - 3) < 0.000001)
        return 3;
    if (std::abs(tier - 2) < 0.000001)
        return 2;
    return 1;
}

QColor face_accent(double tier)
{
    switch (face_variant(tier)) {
    case 3:
        return QColor(0xD5, 0xB6, 0xF5);
    case 2:
        return QColor(0xE7, 0xCB, 0x87);
    default:
        return QColor(0x97, 0xDE, 0xF0);
    }
}

QVariantList face_stops(double tier)
{
    struct Stop
    {
        double position;
        const char* color;
    };
    static const Stop top[] = { { 0, "#152C32" }, { 0.5, "#293D48" }, { 1, "#352A48" } };
    static const Stop middle[] = { { 0, "#182922" }, { 0.5, "#334735" }, { 1, "#4B4228" } };
    static const Stop other[] = { { 0, "#112534" }, { 0.55, "#224351" }, { 1, "#163344" } };
    const int variant = face_variant(tier);
    const Stop* stops = variant == 3 ? top : variant == 2 ? middle : other;
    QVariantList out;
    // The loop reads three stops through a bare pointer, so each table above must keep at least
    // three entries.
    for (int i = 0; i < 3; ++i)
        out.append(QVariantMap { { QStringLiteral("position"), stops[i].position },
            { QStringLiteral("color"), QColor(QLatin1String(stops[i].color)) } });
    return out;
}

QString mascot_source(int tier)
{
    const char* sheet = tier == 3 ? "grown" : tier == 2 ? "juvenile" : "hatchling";
    return QStringLiteral("image://asset/mascots/%1.png").arg(QLatin1String(sheet));
}

double mascot_scale(int tier)
{
    switch (tier) {
    case 3:
        return 1.0;
    case 2:
        return 0.92;
    case 1:
        return 0.8;
    // An unlisted tier such as 0 or 4 gets the hatchling sheet from mascot_source, yet at full
    // size and not at 0.8.
    default:
        return 1.0;
    }
}

QRect mascot_cell(int frame)
{
    const int c = std::clamp(frame, 0, 7);
    // Frames run four to a row in two rows: frame 5 is column 1, row 1, so its cell starts at
    // (256, 256).
    return QRect((c % 4) * 256, (c / 4) * 256, 256, 256);
}

bool is_offer(const QString& id)
{
    return id != QLatin1String("free");
}

int offer_tier(const QString& id, int offer_position)
{
    if (id == QLatin1String("pass"))
        return 1;
    if (id == QLatin1String("premium"))
        return 2;
    if (id == QLatin1String("premiumplus"))
        return 3;
    // The position counts from 0, so an unknown id in first place becomes tier 1.
    return offer_position + 1;
}

QList<PassTierRow> offer_rows(const QList<PassTierRow>& tiers)
{
    QList<PassTierRow> out;
    for (const PassTierRow& t : tiers) {
        // Counting the output and not the input means a skipped free tier takes up no card.
        if (out.size() == kOffersShown)
            break;
        if (is_offer(t.id))
            out.append(t);
    }
    return out;
}

QString tier_line(int tier)
{
    return QStringLiteral(u"ระดับ %1 / 3").arg(tier);
}

QString state_line(bool loaded, bool current, bool owned)
{
    if (!loaded)
        return QStringLiteral(u"รอตรวจสอบสมาชิก");
    // Current is tested before owned, so a tier that is both reads as the current one.
    if (current)
        return QStringLiteral(u"ระดับปัจจุบันของคุณ");
    if (owned)
        return QStringLiteral(u"สิทธิ์รวมอยู่ในแพสของคุณ");
    return QStringLiteral(u"ยังไม่ปลดล็อก");
}

QString coverage_line(int tier)
{
    if (tier == 1)
        return QStringLiteral(u"รางวัลแถว Pass");
    if (tier == 2)
        return QStringLiteral(u"รางวัล Pass + Premium");
    return QStringLiteral(u"รางวัลทุกแถว รวม Premium+");
}

QString number_or_dash(int n)
{
    return n < 0 ? QStringLiteral(u"–") : QString::number(n);
}

QString price_line(int price)
{
    return number_or_dash(price) + QStringLiteral(u" เหรียญ");
}

QString slots_line(int count)
{
    return QStringLiteral("+") + number_or_dash(count) + QStringLiteral(u" ช่องฝากไดโนเสาร์");
}

bool buy_shown(bool owned, bool current, int price, int cost)
{
    // Price comes before cost here but after it in buy_label; both are int, so the compiler does
    // not notice a swap.
    return !owned && !current && price >= 0 && cost >= 0;
}

QString buy_label(int cost, int price)
{
    // A cost of 300 against a price of 500 reads as an upgrade, while equal amounts read as a
    // purchase.
    return (cost >= price ? QStringLiteral(u"ซื้อ · ") : QStringLiteral(u"อัปเกรด · ")) + number_or_dash(cost)
        + QStringLiteral(u" เหรียญ");
}

} // namespace kemrapass_rules
