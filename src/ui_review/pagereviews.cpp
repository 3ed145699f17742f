// The page reviews over the dino page and the page tour: the member shell's
// cases with its pause while hidden, the dashboard's variants with help as a
// page, and the tour of the admin centre, settings, storage and pass tabs.
// Every value goes into the members the live state fills.
#include "ui_review/review.h"

#include "app/app.h"
#include "bridge/appbridge.h"

#include <QPointer>

namespace ui_review {

namespace {

constexpr QSize kLarge { 1440, 900 };
constexpr QSize kPage { 1280, 860 };
constexpr QSize kSmall { 1100, 700 };

// The dino card's sample of one review.
struct DinoSample
{
    // Filled by position in shell_dino and dash_dino. Neighbouring members share a type, so
    // swapping two of them still compiles and puts the values in the wrong places.
    QString species_name, species_id, name, status;
    float growth, health, stamina, hunger, thirst;
    QString passed, remaining, elder, goal, percent;
    float progress;
    QList<PrimeProgressRow> extra;
    QList<PrimeQuestStepRow> steps;
};

// Also switches to the dino page, so a caller that wants another page must open it afterwards. The
// texts and numbers are independent: "57%" and 0.57 have to be kept in step by hand.
void dino_sample_apply(AppBridgeReviewView& v, const DinoSample& d)
{
    v.set_page(QStringLiteral("dino"));
    v.set_dino_known(true);
    v.set_dino_species_name(d.species_name);
    v.set_dino_species_id(d.species_id);
    v.set_dino_name(d.name);
    v.set_live_status_text(d.status);
    v.set_dino_growth(d.growth);
    v.set_dino_health(d.health);
    v.set_dino_stamina(d.stamina);
    v.set_dino_hunger(d.hunger);
    v.set_dino_thirst(d.thirst);
    v.set_dino_bone_break(-1.0f);
    v.set_prime_passed_text(d.passed);
    v.set_prime_remaining_text(d.remaining);
    v.set_elder_text(d.elder);
    v.set_prime_goal_text(d.goal);
    v.set_prime_progress_text(d.percent);
    v.set_prime_progress(d.progress);
    v.set_prime_extra_rows(d.extra);
    v.set_prime_step_rows(d.steps);
}

// ---- the member shell ---------------------------------------------------------

const QString kShell = QStringLiteral("member shell");

DinoSample shell_dino()
{
    DinoSample d { QStringLiteral("Triceratops"), QStringLiteral("triceratops"),
        QStringLiteral("ตัวอย่างหน้าจอ"), QStringLiteral("ข้อมูลตัวอย่างสำหรับตรวจธีมสมาชิก"), 0.96f, 1.0f, 0.9f, 0.8f,
        0.85f, QStringLiteral("ผ่าน 5/5"), QStringLiteral("มีสิทธิ์แล้ว"), QStringLiteral("Elder x1"),
        QStringLiteral("การเติบโต"), QStringLiteral("96%"), 0.96f,
        {
            { QStringLiteral("★"), QStringLiteral("done"), QStringLiteral("ผ่านเงื่อนไขแล้ว"),
                QStringLiteral("เส้นทางสู่ Prime"), 1.0f },
            { QStringLiteral("5"), QStringLiteral("done"), QStringLiteral("เกมยืนยันแล้ว"),
                QStringLiteral("ผ่านเงื่อนไข 5 จาก 5 ข้อ"), 1.0f },
            { QStringLiteral("✓"), QStringLiteral("now"), QStringLiteral("โต 96%"),
                QStringLiteral("เติบโตอย่างแข็งแรง"), 0.96f },
        },
        {} };
    const QString labels[] = { QStringLiteral("เยือน Sanctuary ตอนเป็น Juvenile"),
        QStringLiteral("อาหารครบทั้ง 3 ชนิด"), QStringLiteral("เยือน Migration Zone") };
    // Ids count from 0 and the displayed numbers from 1. The bound has to match the number of
    // labels.
    for (int n = 0; n < 3; ++n)
        d.steps.append({ QStringLiteral("preview-%1").arg(n), n + 1, labels[n],
            QStringLiteral("ตัวอย่างสถานะผ่านจากเกม"), true, true });
    return d;
}

void shell_step(AppState& s, const QString& folder, int i)
{
    // One tier per step, indexed directly, so the array must be as long as the schedule's step
    // count. Steps 0 to 3 walk up the tiers, 4 is an admin without a pass, 5 a pass not yet
    // loaded, 6 the tier above, 7 the signed-out player and 8 the small window.
    static constexpr int kTier[] = { 0, 1, 2, 3, 0, 3, 4, 3, 3 };
    AppBridgeReviewView v(s.bridge);
    // The toggle after the last step relies on this as well: it starts from a shown window with
    // the member shell on.
    review_mark_shown(s, true);
    // The member shell follows the signed-in account's confirmed pass: the
    // player out of the game is the signed-out case, signed in again after.
    v.set_in_game(i != 7);
    v.set_signed_in(i != 7);
    v.set_is_admin(i == 4);
    // Step 5 has tier 3 but no loaded pass, so the tier alone must not switch the shell on.
    v.set_pass_loaded(i != 5);
    v.set_pass_tier(kTier[i]);
    v.set_connection_text(QStringLiteral("ตัวอย่างหน้าจอ"));
    v.set_server_online(true);
    v.set_server_name(QStringLiteral("[TH] Morkalin #1"));
    v.set_online_count_text(QStringLiteral("24"));
    v.set_ping_text(QStringLiteral("12 ms"));
    v.set_player_name(QStringLiteral("ผู้เล่นทดสอบ"));
    v.set_player_initial(QStringLiteral("T"));
    v.set_coin_balance_text(QStringLiteral("1,000"));
    v.set_role_label(i == 4 ? QStringLiteral("แอดมิน") : QStringLiteral("ผู้เล่น"));
    dino_sample_apply(v, shell_dino());
    const QSize size = i == 8 ? kSmall : kLarge;
    review_resize(s, size);
    // Tested straight after the setters, before any wait. Steps 3 and 8 alone expect the shell;
    // step 6 has tier 4 and expects it off, so the rule is exactly tier 3, not tier 3 and up. A
    // mismatch ends the step without its shot.
    if (s.bridge.premium_shell() != (i == 3 || i == 8)) {
        review_failure(s, kShell,
            QStringLiteral("member shell on only for a confirmed Premium+ player in the game: step %1")
                .arg(i));
        return;
    }
    review_later(s, 450, [folder, i, size](AppState& st) {
        // A missing window is reported here because the shot helper does nothing without one, and
        // the step would pass in silence.
        if (!st.window)
            review_failure(st, kShell, QStringLiteral("main window"));
        review_shot_at_or_fail(st, kShell, size, folder, QStringLiteral("shell-%1.png").arg(i));
    });
}

// Samples the animation's frame number three times, 650 ms apart: it must stay put while the app
// is marked hidden and move once it is shown again. It needs the state of step 8, since with the
// shell off there would be no shell animation to observe.
void shell_toggle(AppState& s, const QString& folder)
{
    review_mark_shown(s, false);
    const int first = s.bridge.premium_shell_frame();
    review_later(s, 650, [folder, first](AppState& st) {
        if (st.bridge.premium_shell_frame() != first) {
            review_failure(st, kShell, QStringLiteral("hidden animation paused"));
            return;
        }
        review_mark_shown(st, true);
        review_later(st, 650, [folder, first](AppState& st2) {
            // Any difference counts as movement, so a frame number that starts again from zero is
            // accepted too.
            if (st2.bridge.premium_shell_frame() == first) {
                review_failure(st2, kShell, QStringLiteral("visible animation resumed"));
                return;
            }
            // Reached after both halves hold, so the check file stands for the pause and the
            // resumption together.
            review_write_check(st2, kShell, folder, QStringLiteral("native-check.json"), kShellCheck);
        });
    });
}

// ---- the dashboard --------------------------------------------------------------

const QString kDash = QStringLiteral("dashboard");

// Mode 2 swaps the species for the long name and its picture id; the other modes share the same
// animal.
DinoSample dash_dino(int mode)
{
    const bool rex = mode == 2;
    // The bars in the extra rows follow from the texts: 1 of 5 conditions gives 0.2, and a growth
    // of 57% against the 75% limit gives 0.57 / 0.75 = 0.76. Change a text and its fraction
    // together.
    DinoSample d { rex ? QStringLiteral("Tyrannosaurus") : QStringLiteral("Triceratops"),
        rex ? QStringLiteral("tyrannosaurus") : QStringLiteral("triceratops"),
        QStringLiteral("JR · ตัวอย่างข้อมูล"), QStringLiteral("ข้อมูลจากเกม · ตรวจการจัดหน้า"), 0.57f, 1.0f, 1.0f,
        0.67f, 0.79f, QStringLiteral("ผ่าน 1/5"), QStringLiteral("อีก 4 ข้อ"), QStringLiteral("ยังไม่เป็น"),
        QStringLiteral("ไปสู่โตเต็มวัย"), QStringLiteral("57%"), 0.57f,
        {
            { QStringLiteral("★"), QStringLiteral("now"), QStringLiteral("ทำเงื่อนไขให้ครบ"),
                QStringLiteral("เส้นทางสู่ Prime"), 0.2f },
            { QStringLiteral("1"), QStringLiteral("now"), QStringLiteral("ทั้งหมด 10 ข้อ"),
                QStringLiteral("ผ่านเงื่อนไข 1 จาก 5 ข้อ"), 0.2f },
            { QStringLiteral("◷"), QStringLiteral("now"), QStringLiteral("ตอนนี้โต 57%"),
                QStringLiteral("ครบก่อนโตถึง 75%"), 0.76f },
        },
        {} };
    const QString labels[] = { QStringLiteral("เยือน Sanctuary ตอนเป็น Juvenile"),
        QStringLiteral("เกิดจากรังของผู้เล่นอื่น"), QStringLiteral("อาหารครบ 3 ชนิด (A, B, Y อย่างน้อย 1%)"),
        QStringLiteral("เยือน Mass Migration Zone"), QStringLiteral("เยือน Migration Zone 2 จุด"),
        QStringLiteral("เยือน Patrol Zone 4 จุด"), QStringLiteral("ไม่เป็นหมัน (ไม่ติด Infertility)"),
        QStringLiteral("ไม่เป็น Muscle Spasms (มีภาวะพันธุกรรมปกติ)"), QStringLiteral("เงื่อนไขเพิ่มเติมจากเกม"),
        QStringLiteral("การเติบโตและสถานะในเกม") };
    // Ten rows for ten labels. Row 7 alone is passed, which is what the "1/5" of the summary
    // counts.
    for (int i = 0; i < 10; ++i) {
        // Row 4 shows a full 2/2 that the game has not confirmed yet, so the page must show a
        // complete count and an unpassed condition side by side.
        const QString detail = i == 0 ? QStringLiteral("เกมยังไม่ผ่าน · เข้าโซน Sanctuary ตอนโตไม่เกิน 50% · 0/1")
            : i == 4                  ? QStringLiteral("เกมยังไม่ผ่าน · เข้าจุด Migration ที่ต่างกัน · 2/2")
            : i == 7 ? QStringLiteral("เกมยืนยันแล้ว · ยังรักษาไว้ได้")
                     : QStringLiteral("เกมยังไม่ผ่าน · รอข้อมูลและการยืนยันจากเกม");
        d.steps.append({ QStringLiteral("review-%1").arg(i), i + 1, labels[i], detail, i == 7, true });
    }
    return d;
}

// Mode 0 is the plain dashboard, 1 the narrower window, 2 the other species and 3 the help page.
void dash_step(AppState& s, const QString& folder, int mode)
{
    AppBridgeReviewView v(s.bridge);
    v.set_in_game(true);
    v.set_server_online(true);
    v.set_server_name(QStringLiteral("Morkalin · ตัวอย่างหน้าจอ"));
    v.set_online_count_text(QStringLiteral("12"));
    const QSize size = mode == 1 ? QSize(1100, 900) : kLarge;
    review_resize(s, size);
    dino_sample_apply(v, dash_dino(mode));
    v.set_dino_mutation_rows({ TextRow { QStringLiteral("ตัวอย่างมิวเทชัน") } });
    if (mode == 3) {
        // Must follow dino_sample_apply, which would otherwise set the page back to the dino page.
        open_help_page(s);
        if (s.bridge.page() != QLatin1String("help")) {
            review_failure(s, kDash, QStringLiteral("page is \"%1\", not \"help\"").arg(s.bridge.page()));
            return;
        }
        // Help as a page and the help_open flag are separate states; opening the page must leave
        // the flag off.
        if (s.bridge.help_open()) {
            review_failure(s, kDash, QStringLiteral("assertion failed: !g.get_help_open()"));
            return;
        }
        v.set_help_status(QStringLiteral("ตัวอย่างหน้าจอ · ไม่มีการส่งคำสั่งเปลี่ยนตัวละคร"));
    }
    // A main window gone by the shot is no failure: the shot does nothing.
    review_later(s, 500, [folder, mode, size](AppState& st) {
        // The check file is written from the shot's follow-up, not beside it, and for mode 3
        // alone, the last step, which is the one that tests the help page.
        review_shot_at_or_fail(st, kDash, size, folder, QStringLiteral("dashboard-%1.png").arg(mode),
            [folder, mode](AppState& st2) {
                if (mode == 3)
                    review_write_check(st2, kDash, folder, QStringLiteral("native-check.json"), kDashCheck);
            });
    });
}

// ---- the page tour ------------------------------------------------------------------

void tour_admin(AppBridgeReviewView& v, int tab)
{
    v.set_page(QStringLiteral("admin"));
    v.set_admin_tab(tab);
    v.set_game_required_hint(QStringLiteral("ตัวอย่างหน้าจอ · ไม่ส่งคำสั่งไปยังเซิร์ฟเกม"));
    v.set_admin_player_rows({ AdminPlayerRow { QStringLiteral("test1"),
        QStringLiteral("Tyrannosaurus · Prime 10/10"), QStringLiteral("ผู้เล่นทดสอบ"), true } });
    // The count, the selection and the name repeat the single row above; nothing derives them from
    // it, so a second row needs the count changed too.
    v.set_admin_player_count(1);
    v.set_admin_player_selected(true);
    v.set_admin_player_name(QStringLiteral("ผู้เล่นทดสอบ"));
    v.set_admin_player_detail(QStringLiteral("Tyrannosaurus · โตเต็มวัย"));
    QList<AdminPrimeConditionRow> prime;
    // Conditions 1 to 7 are met and 8 to 10 open, so both looks appear in one shot.
    for (int n = 1; n <= 10; ++n)
        prime.append({ QStringLiteral("ภารกิจ Prime ข้อ %1").arg(n), n <= 7 });
    v.set_admin_prime_rows(prime);
}

void tour_storage(AppBridgeReviewView& v)
{
    v.set_page(QStringLiteral("bag"));
    v.set_bag_tab(0);
    // Matches the four rows set below.
    v.set_stash_active_slots(4);
    // The store flag decides the action, its label and the idle, empty and swap marks together, so
    // a slot is either empty and offers storing, or occupied and offers release. can_act stays
    // separate, because an occupied slot may still be blocked.
    const auto slot = [](int n, const char* badge, const QString& title, const QString& detail,
                          const char* species, bool store, bool can_act) {
        StashSlotRow r;
        r.slot = n;
        // Badge and species are plain ASCII here. Thai text would be garbled by fromLatin1, which
        // is why the title and detail arrive as QString.
        r.badge = QString::fromLatin1(badge);
        r.title = title;
        r.detail = detail;
        r.species_id = QString::fromLatin1(species);
        r.action = store ? QStringLiteral("store") : QStringLiteral("restore");
        r.action_label = store ? QStringLiteral("ฝากตัว") : QStringLiteral("ปล่อยตัว");
        r.idle = !store;
        r.empty = store;
        r.can_act = can_act;
        r.can_swap = !store;
        return r;
    };
    // Covers the three states: slot 1 can be released, 2 and 4 are occupied but blocked, and 3 is
    // empty. Slots 3 and 4 carry the pass badge.
    v.set_stash_slot_rows({
        slot(1, "1", QStringLiteral("Tyrannosaurus"),
            QStringLiteral("โตเต็มวัย · Prime 10/10 · Elder 1 · 08/11 14:00"), "tyrannosaurus", false, true),
        slot(2, "2", QStringLiteral("Triceratops"),
            QStringLiteral("โต 75% · Prime 7/10 · เกิดเป็น Triceratops ก่อนแล้วค่อยปล่อย"), "triceratops", false,
            false),
        slot(3, "P", QStringLiteral("ช่องว่าง · ช่องพาส"), QStringLiteral("เก็บไดโนตัวปัจจุบันเข้าช่องนี้ได้"), "", true,
            true),
        slot(4, "P", QStringLiteral("Pachycephalosaurus · ช่องพาส"),
            QStringLiteral("โต 100% · Prime 10/10 · เกิดเป็นสายพันธุ์เดียวกันก่อนปล่อย"), "pachycephalosaurus", false,
            false),
    });
}

void tour_pass(AppBridgeReviewView& v)
{
    v.set_page(QStringLiteral("bag"));
    v.set_bag_tab(2);
    v.set_pass_season(1);
    v.set_pass_level(18);
    v.set_pass_max_level(30);
    v.set_pass_xp(35);
    v.set_pass_xp_per_level(60);
    v.set_pass_slots(2);
    // Has to agree with the tier rows below: tiers 1 and 2 are owned and cost nothing more, while
    // Premium+ is left at 700 - 400 = 300.
    v.set_pass_tier(2);
    v.set_pass_tier_name(QStringLiteral("Premium"));
    v.set_pass_ends_text(QStringLiteral("เหลือ 21 วัน · ตัวอย่างข้อมูลซีซัน"));
    // The Premium owner pays the difference for Premium+.
    v.set_pass_tier_rows({
        PassTierRow { QStringLiteral("pass"), QStringLiteral("Pass"), 0, 200, 1, true },
        PassTierRow { QStringLiteral("premium"), QStringLiteral("Premium"), 0, 400, 2, true },
        PassTierRow { QStringLiteral("premiumplus"), QStringLiteral("Premium+"), 300, 700, 3, false },
    });
}

// Steps 0 to 5 are the admin tabs, 6 to 9 the settings tabs 0 to 3, 10 and 12 the storage, and 11,
// 13 and 14 the pass. From step 12 on the window is small, so storage and pass are each seen in
// both sizes.
void tour_step(AppState& s, const QString& folder, int i)
{
    AppBridgeReviewView v(s.bridge);
    review_mark_shown(s, true);
    v.set_in_game(true);
    v.set_is_admin(true);
    v.set_server_name(QStringLiteral("Morkalin · UI review"));
    v.set_account_name(QStringLiteral("บัญชีทดสอบสำหรับตรวจหน้าจอ"));
    const QSize size = i >= 12 ? kSmall : kPage;
    review_resize(s, size);
    QString name;
    if (i <= 5) {
        tour_admin(v, i);
        name = QStringLiteral("admin-%1").arg(i);
    } else if (i <= 9) {
        v.set_page(QStringLiteral("settings"));
        v.set_settings_tab(i - 6);
        name = QStringLiteral("settings-%1").arg(i - 6);
    } else if (i == 10 || i == 12) {
        tour_storage(v);
        name = i == 10 ? QStringLiteral("storage-normal") : QStringLiteral("storage-small");
    } else {
        tour_pass(v);
        name = QStringLiteral("kemrapass-%1").arg(i);
    }
    // The wait is shorter than the 800 ms between steps, so on a timely run the shot is taken
    // before the next step changes the page.
    review_later(s, 350, [folder, name, size](AppState& st) {
        review_shot_at(st, size, folder, name + QStringLiteral(".png"));
    });
}

// One frame of the pass animation. It sets just the page, the tab and the tick; the pass values
// and the window size are those the last tour step left.
void tour_frame(AppState& s, const QString& folder, int j)
{
    AppBridgeReviewView v(s.bridge);
    v.set_page(QStringLiteral("bag"));
    v.set_bag_tab(2);
    // Sets the tick directly instead of waiting for a timer, so a frame depends on its index: 20
    // frames cover ticks 0 to 57 in threes.
    v.set_pass_anim_tick(3 * j);
    // At once, at the last stop's size.
    review_shot_at(s, kSmall, folder, QStringLiteral("motion-%1.png").arg(two_digits(j)));
}

} // namespace

void shell_review_schedule(AppState& s, const QString& folder)
{
    review_steps(
        s, evenly_spaced(1800, 1500, 9), [folder](AppState& st, int i) { shell_step(st, folder, i); });
    // The last step runs at 1800 + 8 * 1500 = 13800 ms and takes its shot 450 ms later, so the
    // toggle starts after that shot is due.
    review_later(s, 15900, [folder](AppState& st) { shell_toggle(st, folder); });
}

void dash_review_schedule(AppState& s, const QString& folder)
{
    review_steps(
        s, evenly_spaced(1800, 1500, 4), [folder](AppState& st, int mode) { dash_step(st, folder, mode); });
}

void tour_review_schedule(AppState& s, const QString& folder)
{
    review_steps(
        s, evenly_spaced(3000, 800, 15), [folder](AppState& st, int i) { tour_step(st, folder, i); });
    // The tour's last step falls at 3000 + 14 * 800 = 14200 ms and its shot at 14550, so the
    // frames from 16000 on find the pass page already filled and the window small. Adding tour
    // steps means moving this start.
    review_steps(
        s, evenly_spaced(16000, 100, 20), [folder](AppState& st, int j) { tour_frame(st, folder, j); });
}

} // namespace ui_review
