// The my-dinosaur card and the Prime quest card, from "self" of a live state.
#include "home/home.h"

#include "features/format.h"
#include "features/request.h"

#include <algorithm>
#include <cmath>

namespace features {

namespace {

// Name fragments, matched anywhere in the lower-case species name: "Triceratops" contains
// "tricera". They must stay in lower case, and a species that matches none counts as no plant
// eater.
const char* const kPlantEaters[]
    = { "tricera", "stego", "pachy", "hypsi", "dryo", "tenonto", "maia", "diablo", "kentro", "lambeo",
          "parasaur", "iguano", "camptosaur", "shant", "galli", "beipiao", "ankylo", "camara" };

// The caller chooses what a missing or unusable number becomes: 0 for growth, -1 for the other
// values, which keeps "unknown" apart from an empty bar.
float stat(const net::Json& self, const char* key, double fallback)
{
    return float(finite_number(self, key).value_or(fallback));
}

// Drops the fraction, so 2.9 gives "2". The clamp comes first because converting a double outside
// the integer's range is undefined.
QString whole(double v)
{
    return QString::number(qlonglong(std::trunc(std::clamp(v, -1e15, 1e15))));
}

} // namespace

// A null pointer means there is no state at all; a JSON null means a state without a dinosaur.
// Both mark the dinosaur as unknown and leave the remaining card fields as they were, so
// dino_known has to be looked at before them.
void Home::apply_dino_progress(const net::Json* self)
{
    // A state read since a tick that may have been made shows what the
    // service holds; none at all (signed out) holds nothing either.
    if (m_prime_states_awaited > 0 && (!self || --m_prime_states_awaited == 0)) {
        // Reached when the awaited states have come or there is no state. From 2, the first state
        // lowers the count to 1 and the steps stay held; the second brings 0 and frees them. The
        // count is lowered only while it is above 0, so ordinary states do not touch it.
        m_prime_states_awaited = 0;
        m_view.set_prime_steps_held(false);
    }
    const bool present = self && !self->is_null();
    m_view.set_dino_known(present);
    if (!present)
        return;
    // The hello may be absent; the shared null value then stands in, and the lookups below need no
    // separate branch.
    const net::Json* hello = session_last_hello(m_session);
    static const net::Json kNull;
    const net::Json& h = hello ? *hello : kNull;
    m_view.set_live_status_text(net::json_name(h, "server") + QStringLiteral(" · อัปเดตสดจากเกม"));

    const net::Json& s = *self;
    const QString species = net::json_name(s, "species");
    const QString lower = species.toLower();
    m_view.set_dino_herbivore(std::any_of(std::begin(kPlantEaters), std::end(kPlantEaters),
        [&](const char* part) { return lower.contains(QLatin1String(part)); }));
    m_view.set_dino_species_id(lower);
    m_view.set_dino_species_key(lower);
    m_view.set_dino_species_name(species.isEmpty() ? QStringLiteral("?") : species);
    m_view.set_dino_name(net::json_name(s, "name"));
    m_view.set_dino_growth(std::max(stat(s, "growth", 0), 0.0f));
    m_view.set_dino_health(stat(s, "health", -1));
    m_view.set_dino_stamina(stat(s, "stamina", -1));
    m_view.set_dino_hunger(stat(s, "hunger", -1));
    m_view.set_dino_thirst(stat(s, "thirst", -1));
    m_view.set_dino_bone_break(stat(s, "boneBreak", -1));

    const QString next = net::json_text(s, "next");
    // No next rank means the top is reached, so the bar is shown full whatever "progress" says.
    if (next.isEmpty()) {
        m_view.set_prime_goal_text(QStringLiteral("ระดับสูงสุดแล้ว"));
        m_view.set_prime_progress(1.0f);
        m_view.set_prime_progress_text(QStringLiteral("👑"));
    } else {
        const double progress = std::max(finite_number(s, "progress").value_or(0), 0.0);
        // Any value other than "adult" and "prime" is shown as the way to Elder.
        m_view.set_prime_goal_text(next == QLatin1String("adult") ? QStringLiteral("ไปสู่โตเต็มวัย")
                : next == QLatin1String("prime") ? QStringLiteral("ไปสู่ Prime")
                                                 : QStringLiteral("ไปสู่ Elder"));
        m_view.set_prime_progress(float(progress));
        m_view.set_prime_progress_text(QString::number(percent_of(progress)) + QLatin1Char('%'));
    }

    const QString rank = net::json_text(s, "rank");
    // The hours are left out while the dinosaur is still growing, and also when the hello brings
    // no "progression", since the two thresholds in the text come from there.
    if (!h.is_object() || !h.contains("progression") || rank == QLatin1String("growing")) {
        m_view.set_dino_stage_text(QString());
    } else {
        const net::Json& p = net::json_member(h, "progression");
        const double hours = std::clamp(finite_number(s, "hours").value_or(0), 0.0, 1e12);
        m_view.set_dino_stage_text(QStringLiteral("โตเต็มวัยมาแล้ว %1 ชม. · Prime %2 ชม. · Elder %3 ชม.")
                                       .arg(QString::number(hours, 'f', 1), net::json_text(p, "primeHours"),
                                           net::json_text(p, "elderHours")));
    }
    // The primeElder flag goes before the rank, so a dinosaur with both gets the first text.
    m_view.set_elder_text(net::json_flag(s, "primeElder") ? QStringLiteral("เป็น Elder แล้ว 👑")
            : rank == QLatin1String("elder")              ? QStringLiteral("Elder 👑")
                                                          : QStringLiteral("ยังไม่เป็น"));
    prime_refresh_quest(s);
    QList<TextRow> mutations;
    // Entries that are not strings are skipped, because get<std::string>() throws on another type.
    for (const net::Json& m : net::json_elements(net::json_member(s, "mutations")))
        if (m.is_string())
            mutations.append({ QString::fromStdString(m.get<std::string>()) });
    m_view.set_dino_mutation_rows(mutations);
}

// Draws the quest card from one "self" object. It runs for each live state with a dinosaur and,
// after a successful tick, for a copy that carries the reply's Prime state, so it must depend on
// nothing but its argument.
void Home::prime_refresh_quest(const net::Json& self)
{
    const net::Json& prime = net::json_member(self, "prime");
    if (!self.is_object() || prime.is_null()) {
        m_view.set_prime_extra_rows({});
        m_view.set_prime_step_rows({});
        m_view.set_prime_summary_text(QString());
        return;
    }
    const double deadline = finite_number(prime, "deadline").value_or(0);
    // The deadline arrives as a fraction and is shown in percent, 0.6 as 60; without a positive
    // one, 75 is used.
    const int64_t deadline_pct = deadline > 0 ? percent_of(deadline) : 75;
    const int64_t growth_pct = percent_of(std::max(finite_number(self, "growth").value_or(0), 0.0));
    const bool game = net::json_flag(prime, "gamePrime");
    const bool eligible = net::json_flag(prime, "eligible");
    const bool past = net::json_flag(prime, "pastDeadline");
    const double done = std::max(finite_number(prime, "done").value_or(0), 0.0);
    // At least 1, also when missing, so the division for the share below cannot divide by zero.
    const double need = std::max(finite_number(prime, "need").value_or(1), 1.0);
    const net::Json& conds = net::json_member(prime, "conds");
    const bool ok = game || eligible;
    // The filled part of the first two rows: 3 of 6 gives 0.5, and more than needed stays at 1.
    const float share = float(std::min(1.0, done / need));

    m_view.set_prime_remaining_text(game ? QStringLiteral("ได้ Prime แล้ว ✅")
            : eligible                   ? QStringLiteral("มีสิทธิ์ ⭐")
                                         : QStringLiteral("อีก %1 ข้อ").arg(whole(need - done)));
    m_view.set_prime_remaining_flag(ok);

    QList<PrimeProgressRow> rows;
    rows.append({ QStringLiteral("🏆"), ok ? QStringLiteral("done") : QStringLiteral("now"),
        game           ? QStringLiteral("เกมยืนยันแล้ว")
            : eligible ? QStringLiteral("มีสิทธิ์แล้ว")
                       : QStringLiteral("ทำเงื่อนไขให้ครบ"),
        QStringLiteral("เส้นทางสู่ Prime"), share });
    // Counted apart from ok: the conditions can all be met while the game has not yet confirmed
    // Prime or granted eligibility, and the other way round. This row follows the count, the first
    // one follows ok.
    const bool all_done = done >= need;
    rows.append({ all_done ? QStringLiteral("✓") : whole(done),
        all_done ? QStringLiteral("done") : QStringLiteral("now"),
        QStringLiteral("ทั้งหมด %1 ข้อ").arg(net::json_elements(conds).size()),
        QStringLiteral("ผ่านเงื่อนไข %1 จาก %2 ข้อ").arg(whole(done), whole(need)), share });
    PrimeProgressRow deadline_row;
    // Once the deadline has passed, ok decides between "in time" and "too late"; before that the
    // row shows the present growth.
    if (past) {
        deadline_row.icon = ok ? QStringLiteral("✓") : QStringLiteral("!");
        deadline_row.state = ok ? QStringLiteral("done") : QStringLiteral("bad");
        deadline_row.detail = ok ? QStringLiteral("ทันเวลา") : QStringLiteral("เกินเวลาแล้ว");
    } else {
        deadline_row.icon = QStringLiteral("⏳");
        deadline_row.state = QStringLiteral("now");
        deadline_row.detail = QStringLiteral("ตอนนี้โต %1%").arg(growth_pct);
    }
    deadline_row.title = QStringLiteral("ครบก่อนโตถึง %1%").arg(deadline_pct);
    // Growth measured against the deadline: 30 of 75 gives 0.4. The lower bound of 1 covers a tiny
    // deadline that turns into 0 percent.
    deadline_row.progress
        = float(std::clamp(double(growth_pct) / double(std::max<int64_t>(deadline_pct, 1)), 0.0, 1.0));
    rows.append(deadline_row);
    m_view.set_prime_extra_rows(rows);

    // The count badge takes the same success look as the status line: a
    // Prime the game confirmed, or an eligible one, whatever the count says.
    m_view.set_prime_passed_text(QStringLiteral("ผ่าน %1/%2").arg(whole(done), whole(need)));
    m_view.set_prime_passed_flag(ok);

    QList<PrimeQuestStepRow> steps;
    // Steps are numbered from 1 in the order received; the id, not this number, goes back to the
    // service on a tick.
    int n = 0;
    for (const net::Json& c : net::json_elements(conds)) {
        ++n;
        steps.append({ net::json_text(c, "id"), n, net::json_label(c, "label"), net::json_label(c, "detail"),
            net::json_flag(c, "done"), net::json_flag(c, "locked") });
    }
    m_view.set_prime_step_rows(steps);
    // The warning needs both: a dinosaur past the deadline that already has Prime, or is eligible,
    // gets an empty text.
    m_view.set_prime_summary_text(
        past && !ok ? QStringLiteral("โตเกิน %1% แล้ว เงื่อนไขที่ทำหลังจากนี้ไม่นับ").arg(deadline_pct) : QString());
}

void Home::on_prime_step_toggle(const QString& id, bool done)
{
    // A step without an id names nothing the service could tick.
    if (id.trimmed().isEmpty() || m_view.prime_steps_held())
        return;
    // Nothing is ticked on the page beforehand. The steps change only through the reply's Prime
    // state or a later live state, so a refused tick needs no undoing.
    feature_change(
        m_requests,
        { QStringLiteral("/api/prime"), net::Json { { "id", id.toStdString() }, { "done", done } } },
        [this](const net::ApiResult& r) {
            if (!r.ok()) {
                m_notices.push_toast(failure_text(r, QStringLiteral("ติ๊กไม่สำเร็จ: ") + r.error), 1);
                return;
            }
            // Read when the answer arrives, not when the tick was sent, so growth and the other
            // values are the latest known. It may be gone by then.
            const net::Json* state = session_last_state(m_session);
            if (!state || !state->is_object() || !state->contains("self"))
                return;
            // A copy: the session's stored state stays as received, and only the drawn card gets
            // the reply's Prime state.
            net::Json self = (*state)["self"];
            if (!self.is_object())
                return;
            const net::Json& prime = net::json_member(*r.value, "prime");
            // A success that brings no Prime state leaves the shown one for
            // the next live state to refresh, rather than emptying it.
            if (!prime.is_object())
                return;
            self["prime"] = prime;
            prime_refresh_quest(self);
        },
        // The quest comes with the live states: the steps wait for those
        // that follow the answer.
        [this] {
            // apply_dino_progress counts this down. Setting it again starts the wait anew, and
            // until it ends further ticks are turned away at the top.
            m_prime_states_awaited = 2;
            m_view.set_prime_steps_held(true);
        });
}

} // namespace features
