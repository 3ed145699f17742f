// The season pass: loading the pass state into the pass properties, buying or
// upgrading a tier after confirmation, and the answer of "claim all". Every
// load carries a request number, so a late answer never overwrites a newer
// one; the request path drops one that was asked for another session.
#pragma once

#include "features/confirm.h"
#include "features/hold.h"
#include "features/request.h"

#include <QObject>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcPass)

class StashFeature;
namespace features {
class Shop;
}

// "premiumplus" 3, "premium" 2, "pass" 1, anything else 0.
int pass_tier_index(const QString& tier);
// One track's reward cell of one level; counts a claimable reward.
PassRewardCell pass_read_track_reward(
    const net::Json& level, const char* track, int track_index, bool reached, int tier, int& claimable);
QList<PassLevelRow> pass_reward_rows_from_json(const net::Json& levels, int tier, int& claimable);
// "เหลือ {d} วัน {h} ชม. · จบ {end}" or "ซีซันนี้จบแล้ว"; none for an end
// still to come that has no date.
std::optional<QString> pass_ends_text(int64_t ends_at_ms, int64_t now_ms);

class PassFeature : public QObject
{
public:
    // A bought tier reloads the `stash`; the bag contents of a claim answer
    // go to the shop's bag (`bag`). Either may be absent.
    PassFeature(features::Requests& requests, features::Confirmation& confirm, AppBridgePassView view,
        StashFeature* stash = nullptr, features::Shop* bag = nullptr);

    PassHandlers handlers();
    // The shell's claim-all handler has raised pass_busy already. A second
    // claim while one is on its way sends nothing.
    void pass_claim_all();

    // Loads the pass; `notice` is the status line over it once it is shown;
    // `ended` runs once the pass has answered or failed.
    void pass_refresh(const QString& notice = {}, features::ChangeHold::ReadEnded ended = {});
    void pass_apply_state(const net::Json& v);
    void on_pass_buy(const QString& tier_id);
    // The session reset: the previous account's pass is gone and no answer
    // still on its way may bring it back.
    void reset();

    quint64 load_number() const { return m_load_no; }

    // The clock of the season's end, replaceable by tests.
    std::function<int64_t()> now_ms;

private:
    // The busy flag of a purchase or claim, cleared by its answer, or by the
    // end of the session it was asked in.
    void end_busy();
    void pass_reload();

    features::Requests& m_requests;
    features::Confirmation& m_confirm;
    AppBridgePassView m_view;
    StashFeature* m_stash;
    features::Shop* m_bag;
    quint64 m_load_no = 0;
    bool m_claiming = false;
    // A purchase or claim of unknown outcome: none goes before the pass is read again.
    features::ChangeHold m_hold;
};
