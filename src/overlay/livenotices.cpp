#include "overlay/livenotices.h"

#include "platform/notify.h"

#include <QDateTime>
#include <QMap>

#include <cmath>

bool stat_warning_check(
    std::map<QString, bool>& armed, const QString& key, double value, double low, double rearm)
{
    if (value < 0)
        return false;
    auto it = armed.find(key);
    const bool on = it == armed.end() || it->second;
    if (value < low && on) {
        armed[key] = false;
        return true;
    }
    if (value > rearm)
        armed[key] = true;
    return false;
}

LiveNotices::LiveNotices(Notices& notices, const Prefs& prefs, const net::LiveSessionState& live)
    : now_ms([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_notices(notices)
    , m_prefs(prefs)
    , m_live(live)
{
}

void LiveNotices::notify(const QString& category, const QString& title, const QString& body)
{
    m_notices.notify_user(m_prefs, category, title, body, false);
}

bool LiveNotices::banner_allowed(const QString& topic) const
{
    return m_prefs.notify_on(topic) && m_prefs.notify_on(QStringLiteral("banner"));
}

void LiveNotices::on_state(const net::StateMessage& state)
{
    if (state.self) {
        stat_warnings(state.self_stats);
        growth_milestones(state.self_stats);
    } else {
        m_growth.reset();
    }
    restart_warnings(state);
}

void LiveNotices::stat_warnings(const net::StateSelf& self)
{
    struct Stat
    {
        const char* key;
        double net::StateSelf::*value;
        double low, rearm;
        const char* title;
        const char* body;
    };
    static const Stat stats[] = {
        { "health", &net::StateSelf::health, 0.3, 0.4, "เลือดต่ำ!", "เหลือ %1%" },
        { "hunger", &net::StateSelf::hunger, 0.25, 0.35, "หิวแล้ว", "อาหารเหลือ %1%" },
        { "thirst", &net::StateSelf::thirst, 0.25, 0.35, "กระหายน้ำ", "น้ำเหลือ %1%" },
        { "stamina", &net::StateSelf::stamina, 0.05, 0.3, "สตามินาหมด", "พักก่อนนะ" },
    };
    for (const Stat& s : stats) {
        const double value = self.*s.value;
        if (stat_warning_check(m_stat_armed, QLatin1String(s.key), value, s.low, s.rearm)) {
            QString body = QString::fromUtf8(s.body);
            if (body.contains(QLatin1String("%1")))
                body = body.arg(net::round_half_away(value * 100.0));
            notify(QLatin1String(s.key), QString::fromUtf8(s.title), body);
        }
    }
}

void LiveNotices::growth_milestones(const net::StateSelf& self)
{
    if (m_growth && m_growth->species == self.species) {
        const float previous = m_growth->growth;
        for (float mark : { 0.25f, 0.5f, 0.75f })
            if (self.growth >= mark && previous < mark)
                notify(QStringLiteral("growth"),
                    QStringLiteral("โตแล้ว %1%").arg(int(std::lround(mark * 100))), self.species);
        if (self.growth >= 0.99f && previous < 0.99f)
            notify(QStringLiteral("growth"), QStringLiteral("โตเต็มวัยแล้ว! 🎉"), self.species);
        if (self.rank != m_growth->rank) {
            if (self.rank == QLatin1String("prime"))
                notify(QStringLiteral("rank"), QStringLiteral("ขึ้น Prime แล้ว! ⭐"), self.species);
            else if (self.rank == QLatin1String("elder"))
                notify(QStringLiteral("rank"), QStringLiteral("ขึ้น Elder แล้ว! 👑"), self.species);
        }
    }
    m_growth = Growth { self.species, self.growth, self.rank };
}

void LiveNotices::restart_warnings(const net::StateMessage& state)
{
    if (!state.next_restart_at || !m_live.last_hello)
        return;
    const int64_t next = *state.next_restart_at;
    const double minutes_left = double(next - now_ms()) / 60000.0;
    const net::Json& marks = net::json_member(net::json_member(*m_live.last_hello, "restart"), "warnMinutes");
    for (int64_t m : net::json_collect_integers(marks)) {
        const QString key = QStringLiteral("%1:%2").arg(next).arg(m);
        if (double(m) - 1.0 < minutes_left && minutes_left <= double(m) && !m_restart_warned.count(key)) {
            m_restart_warned.insert(key);
            notify(QStringLiteral("restart"), QStringLiteral("เซิร์ฟจะรีสตาร์ทใน %1 นาที").arg(m),
                QStringLiteral("หาที่ปลอดภัยแล้วออกจากเกม"));
        }
    }
}

void LiveNotices::on_quest(const net::QuestMessage& q)
{
    notify(QStringLiteral("prime"), QStringLiteral("เควส Prime สำเร็จ: %1").arg(q.label),
        QStringLiteral("%1/%2 · ต้องผ่าน %3 ข้อ").arg(q.done).arg(q.total).arg(q.need));
    if (banner_allowed(QStringLiteral("prime"))) {
        const QString suffix = q.done >= q.need ? QStringLiteral(" · ได้ Prime แล้ว 🎉") : QString();
        m_notices.banner_push(
            { QStringLiteral("quest"), QStringLiteral("⭐"), QStringLiteral("เควส Prime สำเร็จ!"),
                QStringLiteral("%1 · %2/%3%4").arg(q.label).arg(q.done).arg(q.total).arg(suffix), 5500 });
    }
}

void LiveNotices::on_zone(const net::ZoneMessage& z)
{
    static const QMap<QString, QString> labels = { { QStringLiteral("place"), QStringLiteral("ชื่อพื้นที่") },
        { QStringLiteral("patrol"), QStringLiteral("Patrol") },
        { QStringLiteral("sanctuary"), QStringLiteral("Sanctuary") },
        { QStringLiteral("migration"), QStringLiteral("Migration") },
        { QStringLiteral("massmigration"), QStringLiteral("Mass Migration") } };
    static const QMap<QString, QString> icons = { { QStringLiteral("patrol"), QStringLiteral("🛡️") },
        { QStringLiteral("massmigration"), QStringLiteral("🦕") },
        { QStringLiteral("migration"), QStringLiteral("🧭") },
        { QStringLiteral("sanctuary"), QStringLiteral("🌿") } };
    const QString label = labels.value(z.kind, QStringLiteral("อื่น ๆ"));
    const QString title = QStringLiteral("เข้าโซน %1").arg(z.name.isEmpty() ? label : z.name);
    const QString body = QStringLiteral("%1 · %2").arg(
        label, z.first ? QStringLiteral("เช็กอินแล้ว ✓") : QStringLiteral("เคยมาแล้ว"));
    notify(QStringLiteral("zone"), title, body);
    if (banner_allowed(QStringLiteral("zone")))
        m_notices.banner_push({ z.kind, icons.value(z.kind, QStringLiteral("📍")), title, body, 4200 });
}
