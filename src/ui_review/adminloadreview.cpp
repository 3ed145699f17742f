// The admin player list's reload rule, fed two sample answers without any
// request: a good list clears a stale list-load error from the admin status
// line, and leaves an error of another command standing.
#include "ui_review/review.h"

#include "app/accountmodule.h"
#include "app/app.h"
#include "net/json.h"

namespace ui_review {

namespace {

const QString kMode = QStringLiteral("adminload");

bool check_status(AppState& s, const QString& expected)
{
    const QString found = s.bridge.game_required_hint();
    if (found == expected)
        return true;
    review_failure(s, kMode, QStringLiteral("status line is \"%1\", expected \"%2\"").arg(found, expected));
    return false;
}

void adminload_step(AppState& s, const QString& folder)
{
    if (!s.features.account)
        return;
    AdminFeature& admin = s.features.account->admin();
    AppBridgeReviewView v(s.bridge);
    v.set_in_game(true);
    v.set_is_admin(true);
    v.set_page(QStringLiteral("admin"));

    admin.admin_set_status(QStringLiteral("โหลดผู้เล่นไม่ได้: เชื่อมต่อเซิร์ฟไม่ได้"), true);
    admin.admin_apply_player_list(net::Json::parse(
        R"({"players":[{"steamId":"76561190000000001","name":"ผู้เล่นทดสอบ","species":"Carnotaurus","growth":0.8}]})"));
    if (s.bridge.adm_bad()) {
        review_failure(s, kMode, QStringLiteral("assertion failed: !g.get_adm_bad()"));
        return;
    }
    if (!check_status(s, QStringLiteral("อัปเดตรายชื่อผู้เล่นแล้ว")))
        return;
    if (const int rows = s.bridge.admin_player_rows()->rowCount(); rows != 1) {
        review_failure(s, kMode, QStringLiteral("player rows: %1, expected 1").arg(rows));
        return;
    }
    // The shot is a look for people; a failed one is passed over.
    review_save_window_shot(s.window, folder, QStringLiteral("reconnected.png"));

    const QString unrelated = QStringLiteral("ทดสอบข้อผิดพลาดจากคำสั่งอื่น");
    admin.admin_set_status(unrelated, true);
    admin.admin_apply_player_list(net::Json::parse(R"({"players":[]})"));
    if (!s.bridge.adm_bad()) {
        review_failure(s, kMode, QStringLiteral("assertion failed: g.get_adm_bad()"));
        return;
    }
    if (!check_status(s, unrelated))
        return;
    review_write_check(s, kMode, folder, QStringLiteral("native-check.json"), kAdminLoadCheck);
}

} // namespace

void adminload_review_schedule(AppState& s, const QString& folder)
{
    review_later(s, 1800, [folder](AppState& st) { adminload_step(st, folder); });
}

} // namespace ui_review
