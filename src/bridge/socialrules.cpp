/*
 * Builds the row texts and shares out the card widths as plain functions without state, which the
 * SocialRules singleton passes on to QML.
 */
#include "bridge/socialrules.h"

#include <algorithm>

namespace social_rules {

QString friend_request_text(const QString& name, bool incoming)
{
    if (incoming)
        return QStringLiteral("📨 ") + name + QStringLiteral(" ขอเป็นเพื่อน");
    return QStringLiteral("⏳ ส่งคำขอถึง ") + name + QStringLiteral(" แล้ว");
}

bool is_party(qsizetype members)
{
    return members >= kPartyMinMembers;
}

QString party_count_text(int members)
{
    return QString::number(members) + QStringLiteral(" คน");
}

QString party_member_name(const QString& name, bool me)
{
    return me ? name + QStringLiteral(" (คุณ)") : name;
}

// For minimums {150, 60, 10}, total 260 and spacing 10, the room is 240 and the share 80. The
// first pass fixes 150 and leaves 90 for two, the second fixes 60 at a share of 45, and the last
// cell gets 30.
QList<double> equal_stretch_widths(const QList<double>& minimum, double total, double spacing)
{
    const qsizetype n = minimum.size();
    QList<double> out(n, 0.0);
    if (n == 0)
        return out;
    QList<bool> fixed(n, false);
    double room = total - spacing * double(n - 1);
    qsizetype open = n;
    // Each pass fixes the cells whose minimum exceeds the current share. That
    // leaves less for the others, so a later pass may fix more; at most n.
    bool changed = true;
    while (changed && open > 0) {
        changed = false;
        // Kept for the whole pass. Fixing a cell only lowers the share, so one that exceeds this
        // value would exceed the later ones too.
        const double share = room / double(open);
        for (qsizetype i = 0; i < n; ++i) {
            if (!fixed[i] && minimum[i] > share) {
                fixed[i] = true;
                out[i] = minimum[i];
                room -= minimum[i];
                --open;
                changed = true;
            }
        }
    }
    const double share = open > 0 ? room / double(open) : 0.0;
    for (qsizetype i = 0; i < n; ++i)
        if (!fixed[i])
            out[i] = std::max(share, minimum[i]);
    return out;
}

} // namespace social_rules
