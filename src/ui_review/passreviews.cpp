// The season-pass reviews: the pass-rewards tab for every owned tier with its
// motion frames, the pass store walked up to the upgrade confirmation and
// cancelled, and the tier cards' frames cut out and resampled. Each applies
// its sample as the service's answer is applied.
#include "ui_review/passsamples.h"
#include "ui_review/review.h"

#include "app/accountmodule.h"
#include "app/app.h"
#include "bridge/appbridge.h"

#include <QDateTime>
#include <QDir>
#include <QPointer>

namespace ui_review {

namespace {

constexpr QSize kLarge { 1440, 900 };
constexpr QSize kPage { 1280, 860 };
constexpr QSize kSmall { 1100, 700 };

void apply_page_sample(AppState& s, int owned)
{
    if (s.features.account)
        s.features.account->pass_apply_state(sample_pass_page(owned, QDateTime::currentMSecsSinceEpoch()));
}

// ---- the pass-rewards tab ----------------------------------------------------

void pass_page_step(AppState& s, const QString& folder, int i)
{
    static constexpr int kOwned[] = { 0, 0, 1, 2, 3, 3, 3 };
    AppBridgeReviewView v(s.bridge);
    review_mark_shown(s, true);
    const QSize size = i == 5 ? kSmall : kPage;
    review_resize(s, size);
    apply_page_sample(s, kOwned[i]);
    v.set_in_game(true);
    v.set_page(QStringLiteral("bag"));
    v.set_bag_tab(2);
    v.set_server_name(QStringLiteral("Morkalin · membership review"));
    if (i == 6) {
        v.set_pass_loaded(false);
        v.set_pass_status_bad(true);
        v.set_pass_status(QStringLiteral("เชื่อมต่อข้อมูลสมาชิกไม่ได้ · ลองเปิดหน้านี้อีกครั้ง"));
    } else if (i == 0) {
        v.set_pass_loaded(false);
        v.set_pass_status_bad(false);
    }
    review_later(s, 350, [folder, i, size](AppState& st) {
        review_shot_at(st, size, folder, QStringLiteral("membership-%1.png").arg(i));
    });
}

void pass_page_switch(AppState& s, int tier)
{
    review_resize(s, kSmall);
    apply_page_sample(s, tier);
    AppBridgeReviewView(s.bridge).set_pass_anim_tick(0);
}

void pass_page_frame(AppState& s, const QString& folder, int tier, int f)
{
    AppBridgeReviewView v(s.bridge);
    v.set_pass_anim_tick(3 * f);
    v.set_pass_anim_frame(f / 3);
    // At once, at the switch's size.
    review_shot_at(s, kSmall, folder, QStringLiteral("tier-%1-motion-%2.png").arg(tier).arg(two_digits(f)));
}

// ---- the pass store ---------------------------------------------------------------

const QString kStore = QStringLiteral("pass store");

void pass_store_after_shot(AppState& s, const QString& folder)
{
    const auto closed = [&s] {
        const bool holds = !s.bridge.dlg_open();
        if (!holds)
            review_failure(s, kStore, QStringLiteral("assertion failed: !g.get_dlg_open()"));
        return holds;
    };
    s.bridge.dialog_accept(false);
    if (!closed())
        return;
    // The tier already owned is not offered again: no confirmation opens.
    s.bridge.pass_buy(QStringLiteral("pass"));
    if (closed())
        review_write_check(s, kStore, folder, QStringLiteral("native-check.json"), kPassStoreCheck);
}

void pass_store_check(
    AppState& s, const QString& folder, const QPointer<QQuickWindow>& window, int i, QSize size)
{
    if (!window) {
        review_failure(s, kStore, QStringLiteral("main window"));
        return;
    }
    if (i == 6) {
        if (!s.bridge.dlg_open()) {
            review_failure(s, kStore, QStringLiteral("assertion failed: g.get_dlg_open()"));
            return;
        }
        if (!s.bridge.dlg_text().contains(QLatin1String("200"))) {
            review_failure(s, kStore, QStringLiteral("assertion failed: g.get_dlg_text().contains(\"200\")"));
            return;
        }
    }
    // The seventh shows the open confirmation; then it is cancelled.
    review_shot_at_or_fail(
        s, kStore, size, folder, QStringLiteral("kemra-%1.png").arg(i), [folder, i](AppState& st) {
            if (i == 6)
                pass_store_after_shot(st, folder);
        });
}

void pass_store_step(AppState& s, const QString& folder, int i)
{
    static constexpr int kOwned[] = { 2, 0, 0, 2, 3, 0, 1 };
    AppBridgeReviewView v(s.bridge);
    review_mark_shown(s, true);
    v.set_in_game(true);
    v.set_server_online(true);
    v.set_server_name(QStringLiteral("Morkalin · ตรวจ Kemrapass"));
    const QSize size = i == 1 || i == 3 ? kSmall : kLarge;
    review_resize(s, size);
    if (s.features.account)
        s.features.account->pass_apply_state(sample_pass_store(kOwned[i]));
    // The store sample has no end time: the applier left the line alone.
    v.set_pass_ends_text(QStringLiteral("เหลือ 21 วัน · ตัวอย่างข้อมูลสำหรับตรวจหน้าจอ"));
    v.set_page(i <= 1 ? QStringLiteral("bag") : QStringLiteral("shop"));
    v.set_bag_tab(2);
    v.set_shop_tab(5);
    if (i == 5) {
        v.set_pass_loaded(false);
        v.set_pass_status_bad(true);
        v.set_pass_status(QStringLiteral("โหลดแพสไม่ได้ · ตัวอย่างสถานะเครือข่ายขัดข้อง"));
    }
    // As the tier row's buy button does: the owner of Pass upgrading pays
    // the 200-coin difference.
    if (i == 6)
        s.bridge.pass_buy(QStringLiteral("premium"));
    review_later(s, 500, [folder, window = QPointer<QQuickWindow>(s.window), i, size](AppState& st) {
        pass_store_check(st, folder, window, i, size);
    });
}

// ---- the tier cards ------------------------------------------------------------------

const QString kCards = QStringLiteral("tier cards");

void cards_set_page(AppState& s, int owned)
{
    // Not on screen: the member shell's tick stays where the step puts it.
    review_mark_shown(s, false);
    apply_page_sample(s, owned);
    AppBridgeReviewView(s.bridge).set_in_game(true);
}

void cards_step(AppState& s, const QString& folder, int i)
{
    AppBridgeReviewView v(s.bridge);
    cards_set_page(s, std::min(i, 3));
    v.set_server_online(true);
    v.set_connection_text(QStringLiteral("ตัวอย่างหน้าจอ"));
    v.set_server_name(QStringLiteral("[TH] Morkalin #1"));
    v.set_pass_anim_tick(12);
    v.set_pass_anim_frame(0);
    v.set_premium_shell_frame(12);
    v.set_page(i == 0 || i == 4 ? QStringLiteral("shop") : QStringLiteral("bag"));
    v.set_shop_tab(5);
    v.set_bag_tab(2);
    const QSize size = i == 4 ? kSmall : kLarge;
    review_resize(s, size);
    review_later(s, 400, [folder, i, size](AppState& st) {
        if (!st.window)
            review_failure(st, kCards, QStringLiteral("main window"));
        review_shot_at_or_fail(st, kCards, size, folder, QStringLiteral("cards-%1.png").arg(i));
    });
}

void cards_switch(AppState& s, int tier)
{
    review_resize(s, kLarge);
    cards_set_page(s, tier);
    AppBridgeReviewView v(s.bridge);
    v.set_page(QStringLiteral("bag"));
    v.set_bag_tab(2);
}

void cards_frame(AppState& s, const QString& folder, int tier, int f)
{
    AppBridgeReviewView v(s.bridge);
    v.set_pass_anim_tick(f);
    v.set_pass_anim_frame((f / 3) % 8);
    const QString name = QStringLiteral("card-%1-%2.png").arg(tier).arg(two_digits(f));
    const auto picture = window_snapshot_rgba(s.window);
    if (!picture
        || !save_picture(lanczos3_resize(picture->copy(card_strip(picture->size())), kCardFrameSize),
            QDir(folder).filePath(name))) {
        review_failure(s, kCards, QStringLiteral("frame ") + name);
        return;
    }
    if (tier == 3 && f == 71)
        review_write_check(s, kCards, folder, QStringLiteral("native-check.json"), kCardsCheck);
}

} // namespace

void pass_page_review_schedule(AppState& s, const QString& folder)
{
    review_steps(
        s, evenly_spaced(3000, 1100, 7), [folder](AppState& st, int i) { pass_page_step(st, folder, i); });
    for (int t = 1; t <= 3; ++t) {
        review_later(s, 8800 + 3200 * t, [t](AppState& st) { pass_page_switch(st, t); });
        for (int f = 0; f < 24; ++f)
            review_later(s, 12200 + 3200 * (t - 1) + 100 * f,
                [folder, t, f](AppState& st) { pass_page_frame(st, folder, t, f); });
    }
}

void pass_store_review_schedule(AppState& s, const QString& folder)
{
    review_steps(
        s, evenly_spaced(1800, 1800, 7), [folder](AppState& st, int i) { pass_store_step(st, folder, i); });
}

void cards_review_schedule(AppState& s, const QString& folder)
{
    review_steps(
        s, evenly_spaced(1800, 1300, 5), [folder](AppState& st, int i) { cards_step(st, folder, i); });
    for (int t = 1; t <= 3; ++t) {
        review_later(s, 500 + 8500 * t, [t](AppState& st) { cards_switch(st, t); });
        for (int f = 0; f < 72; ++f)
            review_later(s, 9300 + 8500 * (t - 1) + 100 * f,
                [folder, t, f](AppState& st) { cards_frame(st, folder, t, f); });
    }
}

} // namespace ui_review
