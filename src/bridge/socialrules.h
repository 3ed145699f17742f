// Display rules of the server page's social panel that are worth testing on
// their own: the texts of the party and friend-request rows and the widths of
// the two cards side by side. QML binds to them through the SocialRules
// singleton.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace social_rules {
// "📨 {name} ขอเป็นเพื่อน" for a request the player received, "⏳ ส่งคำขอถึง
// {name} แล้ว" for one the player sent.
QString friend_request_text(const QString& name, bool incoming);
// A party counts from two members: a player alone is in none.
inline constexpr qsizetype kPartyMinMembers = 2;
bool is_party(qsizetype members);
// The party size badge: the member count and " คน".
QString party_count_text(int members);
// A party member's name line; the player's own row is marked " (คุณ)".
QString party_member_name(const QString& name, bool me);
// Widths of cells that all stretch alike: the room after the gaps is shared
// equally, a cell whose share would fall below its minimum keeps its minimum
// and the others share what is left. Cells never go below their minimum, so
// the row can overflow `total` when it is too narrow.
QList<double> equal_stretch_widths(const QList<double>& minimum, double total, double spacing);
} // namespace social_rules

class SocialRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString friend_request_text(const QString& name, bool incoming) const
    {
        return social_rules::friend_request_text(name, incoming);
    }
    Q_INVOKABLE bool is_party(int members) const { return social_rules::is_party(members); }
    Q_INVOKABLE QString party_count_text(int members) const
    {
        return social_rules::party_count_text(members);
    }
    Q_INVOKABLE QString party_member_name(const QString& name, bool me) const
    {
        return social_rules::party_member_name(name, me);
    }
    Q_INVOKABLE QList<double> equal_stretch_widths(
        const QList<double>& minimum, double total, double spacing) const
    {
        return social_rules::equal_stretch_widths(minimum, total, spacing);
    }
};
