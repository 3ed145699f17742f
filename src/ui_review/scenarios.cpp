// The test scenarios: named presses of the program's own handlers, all in
// one step 3 s after the UI set-up, with their follow-up steps.
#include "ui_review/review.h"

#include "app/app.h"
#include "app/mapmodule.h"
#include "app/overlaymodule.h"
#include "app/skineditormodule.h"
#include "config/log.h"

#include "net/json.h"

namespace ui_review {

namespace {

constexpr const char* kScenarios[] = { "hud", "help", "homeplay", "banner", "manualupdate", "eggupdate",
    "skinnav", "passclaim", "mapzoom", "friendmsg", "f3", "skin", "bigmap" };

QString b2s(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

void skin_probe(AppState& s, const std::optional<QString>& script)
{
    if (s.features.skin_editor)
        s.features.skin_editor->test_probe(script);
    else
        log_line(QStringLiteral("pelmora test: no view"));
}

// The zoom waits for the island's map. The first view is set by the view
// update after the map has arrived and would undo a zoom made before it:
// setting it now, before the zoom, keeps a later update from doing so. Gives
// up waiting after 30 s.
void zoom_once_the_map_is_in(AppState& s)
{
    review_when(
        s, [](AppState& st) { return st.features.map && st.features.map->map_info_loaded(); }, 300,
        [](AppState& st) {
            if (st.features.map)
                st.features.map->map_update_view();
            map_zoom(st);
        });
}

void run_scenario(AppState& s, const QString& name)
{
    if (name == QLatin1String("hud")) {
        if (s.features.overlay)
            s.features.overlay->hud_reopen_overlay();
    } else if (name == QLatin1String("help")) {
        open_help_page(s);
    } else if (name == QLatin1String("homeplay")) {
        s.bridge.join_game();
        s.bridge.open_community_invite();
    } else if (name == QLatin1String("banner")) {
        s.notices.banner_push({ QStringLiteral("quest"), QStringLiteral("⭐"),
            QStringLiteral("เควส Prime สำเร็จ!"), QStringLiteral("ทดสอบแบนเนอร์ · 3/10"), 30000 });
    } else if (name == QLatin1String("manualupdate")) {
        s.services.net->update_check_start(s, true);
    } else if (name == QLatin1String("eggupdate")) {
        s.services.net->update_check_start(s, false);
        review_later(s, 4000, [](AppState& st) {
            // Installing replaces the program: only a dry run may do it here.
            if (!env_present("MORKALIN_UPDATE_DRYRUN")) {
                log_line(QStringLiteral("test eggupdate: install skipped without MORKALIN_UPDATE_DRYRUN"));
                return;
            }
            st.services.net->update_install_start(st);
        });
    } else if (name == QLatin1String("skinnav")) {
        open_page(s, Page::Skin);
        review_later(s, 9000, [](AppState& st) { skin_probe(st, QStringLiteral("location.href='/admin'")); });
        review_later(
            s, 12000, [](AppState& st) { skin_probe(st, QStringLiteral("location.href='/auth/logout'")); });
        review_later(s, 17000, [](AppState& st) { skin_probe(st, std::nullopt); });
    } else if (name == QLatin1String("passclaim")) {
        open_page(s, Page::Bag);
        s.bridge.pass_claim_all();
    } else if (name == QLatin1String("mapzoom")) {
        zoom_once_the_map_is_in(s);
    } else if (name == QLatin1String("friendmsg")) {
        s.services.net->live_dispatch_message(net::Json { { "type", "friend" }, { "kind", "request" },
            { "from", "76561190000000099" }, { "name", "TestFriend" } });
    } else if (name == QLatin1String("f3")) {
        hotkey_action(s, HotkeyAction::App, true);
        review_later(s, 2000, [](AppState& st) {
            hotkey_action(st, HotkeyAction::App, true);
            log_line(QStringLiteral("after 2nd press: shown=") + b2s(st.window_shown)
                + QStringLiteral(" visible=") + b2s(st.window && st.window->isVisible()));
        });
    } else if (name == QLatin1String("skin")) {
        open_page(s, Page::Skin);
    } else if (name == QLatin1String("bigmap")) {
        if (s.features.overlay)
            s.features.overlay->bigmap_overlay_set_visible(true);
    }
}

} // namespace

QStringList scenarios_selected(const QString& text)
{
    QStringList names;
    for (const char* name : kScenarios)
        if (text.contains(QLatin1String(name)))
            names << QString::fromLatin1(name);
    return names;
}

void test_scenarios_schedule(AppState& s, const QString& text)
{
    review_later(s, 3000, [text](AppState& st) {
        for (const QString& name : scenarios_selected(text))
            run_scenario(st, name);
    });
}

} // namespace ui_review
