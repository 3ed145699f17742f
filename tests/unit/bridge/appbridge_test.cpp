/*
 * Tests the bridge between the C++ side and the QML pages from both ends: through its typed
 * setters, getters and handlers, and through the Qt meta-object, which is how QML reaches it.
 * Values written by a setter must show up in the property and signal once per real change;
 * pictures become addresses that an image provider resolves; calls from a page run the handler
 * installed for them. A table of names, types and defaults fixes the contract with the pages, and
 * compile-time checks fix the shape of the handler tables. Each test builds its own bridge, so no
 * state passes between them.
 */
#include "bridge/appbridge.h"

#include "pictures/imageprovider.h"

#include <QMetaProperty>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// Picks how a property is compared. The first four stand for an exact meta type and a value; Model
// and Image are compared by row count and by an empty address instead.
enum class Kind { String, Bool, Int, Float, Model, Image };
struct PropertyDefault
{
    const char* name;
    Kind kind;
    // Read according to the kind: for a Model it is the expected number of rows as an int, and for
    // an Image it is not read at all, since an empty address is the one accepted start.
    QVariant value;
};

// Every AppBridge property with its type and default, as the pages expect them.
// Models: the number of rows they start with. Images: no picture.
const PropertyDefault kDefaults[] = {
    { "account_name", Kind::String, QVariant(QString()) },
    { "admin_team_rows", Kind::Model, QVariant(0) },
    { "admin_busy", Kind::Bool, QVariant(false) },
    { "admin_status", Kind::String, QVariant(QString()) },
    { "adm_bad", Kind::Bool, QVariant(false) },
    { "admin_team_loading", Kind::Bool, QVariant(false) },
    { "admin_team_sent", Kind::Int, QVariant(0) },
    { "admin_player_coins", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "admin_coin_status", Kind::String, QVariant(QString()) },
    { "admin_coin_bad", Kind::Bool, QVariant(false) },
    { "admin_player_summary", Kind::String, QVariant(QString()) },
    { "admin_player_detail", Kind::String, QVariant(QString()) },
    { "admin_player_rows", Kind::Model, QVariant(0) },
    { "admin_player_count", Kind::Int, QVariant(0) },
    { "admin_prime_rows", Kind::Model, QVariant(0) },
    { "admin_prime_text", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "admin_prime_status", Kind::String, QVariant(QString()) },
    { "topup_review_status", Kind::String, QVariant(QString()) },
    { "rainbow_allowed", Kind::Bool, QVariant(false) },
    { "rainbow_saving", Kind::Bool, QVariant(false) },
    { "rainbow_on", Kind::Bool, QVariant(false) },
    { "rainbow_known", Kind::Bool, QVariant(false) },
    { "admin_color_status", Kind::String, QVariant(QStringLiteral(u"กำลังอ่านสถานะสีแอดมิน…")) },
    { "admin_player_selected", Kind::Bool, QVariant(false) },
    { "admin_action_busy", Kind::Bool, QVariant(false) },
    { "announce_busy", Kind::Bool, QVariant(false) },
    { "announce_status", Kind::String, QVariant(QString()) },
    { "announce_voice", Kind::Int, QVariant(0) },
    { "game_required_hint", Kind::String, QVariant(QStringLiteral(u"ปุ่มที่ทำในเกมต้องเข้าเกมอยู่ก่อน")) },
    { "admin_message_draft", Kind::String, QVariant(QString()) },
    { "admin_tab", Kind::Int, QVariant(0) },
    { "topup_pending_count", Kind::String, QVariant(QStringLiteral(u"0")) },
    { "topup_review_rows", Kind::Model, QVariant(0) },
    { "bag_corpse_count", Kind::Int, QVariant(0) },
    { "corpse_bag_empty", Kind::Bool, QVariant(true) },
    { "corpse_bag_rows", Kind::Model, QVariant(0) },
    { "bag_tab", Kind::Int, QVariant(0) },
    { "dino_bone_break", Kind::Float, QVariant(-1.0f) },
    { "clock_text", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "coin_history_rows", Kind::Model, QVariant(0) },
    { "coin_balance_text", Kind::String, QVariant(QString()) },
    { "prime_extra_rows", Kind::Model, QVariant(0) },
    { "prime_condition_rows", Kind::Model, QVariant(0) },
    { "spawn_species_choices", Kind::Model, QVariant(0) },
    { "shop_lootbox_weights", Kind::Model, QVariant(0) },
    { "shop_packages", Kind::Model, QVariant(0) },
    { "daily_reward_days", Kind::Model, QVariant(0) },
    { "daily_claimed", Kind::Bool, QVariant(false) },
    { "daily_streak_text", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "daily_claim_label", Kind::String, QVariant(QStringLiteral(u"🎁 รับเหรียญวันนี้")) },
    { "live_status_text", Kind::String, QVariant(QStringLiteral(u"อัปเดตสดจากเกม")) },
    { "voice_check_rows", Kind::Model, QVariant(0) },
    { "dino_stage_text", Kind::String, QVariant(QString()) },
    { "dlg_danger", Kind::Bool, QVariant(false) },
    { "dlg_icon", Kind::String, QVariant(QString()) },
    { "dlg_ok", Kind::String, QVariant(QStringLiteral(u"ตกลง")) },
    { "dlg_open", Kind::Bool, QVariant(false) },
    { "dlg_text", Kind::String, QVariant(QString()) },
    { "dlg_title", Kind::String, QVariant(QString()) },
    { "friend_status", Kind::String, QVariant(QString()) },
    { "friend_request_rows", Kind::Model, QVariant(0) },
    { "friend_rows", Kind::Model, QVariant(0) },
    { "friend_count", Kind::Int, QVariant(0) },
    { "friend_request_sent", Kind::Int, QVariant(0) },
    { "gpu_rendering", Kind::Bool, QVariant(true) },
    { "dino_growth", Kind::Float, QVariant(0.0f) },
    { "dino_known", Kind::Bool, QVariant(false) },
    { "dino_health", Kind::Float, QVariant(0.0f) },
    { "help_busy", Kind::Bool, QVariant(false) },
    { "help_seconds_left", Kind::Int, QVariant(0) },
    { "help_location_text", Kind::String, QVariant(QString()) },
    { "help_open", Kind::Bool, QVariant(false) },
    { "help_status", Kind::String, QVariant(QString()) },
    { "home_news_rows", Kind::Model, QVariant(0) },
    { "version_text", Kind::String, QVariant(QStringLiteral(u"v0.7")) },
    { "patch_notes_text", Kind::String, QVariant(QStringLiteral(u"ระบบใหม่ / ปรับสมดุล / แก้ไขบั๊ก")) },
    { "home_species_rows", Kind::Model, QVariant(0) },
    { "dino_species_id", Kind::String, QVariant(QString()) },
    { "hud_corner_index", Kind::Int, QVariant(-1) },
    { "hud_dev", Kind::Bool, QVariant(false) },
    { "hud_drag_mode", Kind::Bool, QVariant(false) },
    { "hud_scale_percent", Kind::Float, QVariant(75.0f) },
    { "hud_style", Kind::String, QVariant(QStringLiteral(u"numbers")) },
    { "hud_style_rows", Kind::Model, QVariant(0) },
    { "dino_hunger", Kind::Float, QVariant(0.0f) },
    { "in_game", Kind::Bool, QVariant(false) },
    { "is_admin", Kind::Bool, QVariant(false) },
    { "mic_status_text", Kind::String, QVariant(QStringLiteral(u"กำลังเตรียมไมค์ของระบบ…")) },
    { "hotkey_status", Kind::String, QVariant(QString()) },
    { "signed_in", Kind::Bool, QVariant(false) },
    { "steam_login_pending", Kind::Bool, QVariant(false) },
    { "steam_login_failure", Kind::String, QVariant(QString()) },
    { "steam_login_address", Kind::String, QVariant(QString()) },
    { "loot_box_id", Kind::String, QVariant(QString()) },
    { "lootbox_rows", Kind::Model, QVariant(0) },
    { "lootbox_button_text", Kind::String, QVariant(QStringLiteral(u"🎁 เปิดกล่อง")) },
    { "lootbox_spinning", Kind::Bool, QVariant(false) },
    { "lootbox_phase", Kind::Int, QVariant(0) },
    { "lootbox_note", Kind::String, QVariant(QString()) },
    { "loot_result_open", Kind::Bool, QVariant(false) },
    { "loot_title", Kind::String, QVariant(QString()) },
    { "loot_result_text", Kind::String, QVariant(QString()) },
    { "loot_picture", Kind::String, QVariant(QString()) },
    { "loot_detail", Kind::String, QVariant(QString()) },
    { "lootbox_best_size", Kind::String, QVariant(QString()) },
    { "lootbox_unknown", Kind::Bool, QVariant(false) },
    { "shop_reloading", Kind::Bool, QVariant(false) },
    { "help_reloading", Kind::Bool, QVariant(false) },
    { "stash_reloading", Kind::Bool, QVariant(false) },
    { "friends_reloading", Kind::Bool, QVariant(false) },
    { "pins_reloading", Kind::Bool, QVariant(false) },
    { "pass_reloading", Kind::Bool, QVariant(false) },
    { "update_status_text", Kind::String, QVariant(QString()) },
    { "map_show_players", Kind::Bool, QVariant(true) },
    { "adminmap_player_rows", Kind::Model, QVariant(0) },
    { "map_center_x", Kind::Float, QVariant(512.0f) },
    { "map_center_y", Kind::Float, QVariant(512.0f) },
    { "map_marker_rows", Kind::Model, QVariant(0) },
    { "map_follow_me", Kind::Bool, QVariant(true) },
    { "map_h", Kind::Float, QVariant(1024.0f) },
    { "adminmap_hidden", Kind::Bool, QVariant(false) },
    { "map_layer_rows", Kind::Model, QVariant(0) },
    { "map_zone_rows", Kind::Model, QVariant(0) },
    { "minimap_rows", Kind::Model, QVariant(0) },
    { "map_image_ready", Kind::Bool, QVariant(false) },
    { "map_image", Kind::Image, QVariant(QString()) },
    { "map_view_width", Kind::Float, QVariant(1024.0f) },
    { "adminmap_fly", Kind::Bool, QVariant(false) },
    { "map_zoom", Kind::Float, QVariant(1.0f) },
    { "map_tile_rows", Kind::Model, QVariant(0) },
    { "adminmap_busy", Kind::Bool, QVariant(false) },
    { "adminmap_control", Kind::Bool, QVariant(false) },
    { "game_status_text", Kind::String, QVariant(QStringLiteral(u"รอสถานะจากเกม")) },
    { "map_w", Kind::Float, QVariant(1024.0f) },
    { "adminmap_warp_mode", Kind::Bool, QVariant(false) },
    { "map_label_rows", Kind::Model, QVariant(0) },
    { "master_volume", Kind::Float, QVariant(100.0f) },
    { "window_maximized", Kind::Bool, QVariant(false) },
    { "voice_range", Kind::Int, QVariant(0) },
    { "mic_level", Kind::Float, QVariant(0.0f) },
    { "mic_devices", Kind::Model, QVariant(1) },
    { "dino_mutation_rows", Kind::Model, QVariant(0) },
    { "mic_muted", Kind::Bool, QVariant(false) },
    { "topup_history_rows", Kind::Model, QVariant(0) },
    { "prime_progress", Kind::Float, QVariant(0.0f) },
    { "prime_goal_text", Kind::String, QVariant(QStringLiteral(u"ไปสู่ Prime")) },
    { "prime_progress_text", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "notification_rows", Kind::Model, QVariant(0) },
    { "notify_topic_rows", Kind::Model, QVariant(0) },
    { "online_player_names", Kind::Model, QVariant(0) },
    { "online_player_rows", Kind::Model, QVariant(0) },
    { "topup_package_rows", Kind::Model, QVariant(0) },
    { "page", Kind::String, QVariant(QStringLiteral(u"home")) },
    { "party_rows", Kind::Model, QVariant(0) },
    { "pass_loading", Kind::Bool, QVariant(false) },
    { "pass_busy", Kind::Bool, QVariant(false) },
    { "pass_claimable", Kind::Int, QVariant(0) },
    { "pass_ends_text", Kind::String, QVariant(QString()) },
    { "pass_anim_tick", Kind::Int, QVariant(0) },
    { "pass_level", Kind::Int, QVariant(0) },
    { "pass_level_rows", Kind::Model, QVariant(0) },
    { "pass_loaded", Kind::Bool, QVariant(false) },
    { "pass_max_level", Kind::Int, QVariant(30) },
    { "pass_tier", Kind::Int, QVariant(0) },
    { "pass_claim_rows", Kind::Model, QVariant(0) },
    { "pass_claim_result_open", Kind::Bool, QVariant(false) },
    { "pass_season", Kind::Int, QVariant(1) },
    { "pass_slots", Kind::Int, QVariant(0) },
    { "pass_status", Kind::String, QVariant(QString()) },
    { "pass_tier_name", Kind::String, QVariant(QString()) },
    { "pass_tier_rows", Kind::Model, QVariant(0) },
    { "pass_xp", Kind::Int, QVariant(0) },
    { "pass_xp_per_level", Kind::Int, QVariant(60) },
    { "topup_qr_loading", Kind::Bool, QVariant(false) },
    { "topup_qr_image", Kind::Image, QVariant(QString()) },
    { "topup_status", Kind::String, QVariant(QString()) },
    { "topup_transfer_text", Kind::String, QVariant(QString()) },
    { "pin_armed", Kind::Bool, QVariant(false) },
    { "pin_saving", Kind::Bool, QVariant(false) },
    { "pin_kind", Kind::Int, QVariant(0) },
    { "pin_name", Kind::String, QVariant(QString()) },
    { "pin_picked", Kind::Bool, QVariant(false) },
    { "map_mark_mode", Kind::Int, QVariant(0) },
    { "map_hint_text", Kind::String, QVariant(QStringLiteral(u"เปิดโหมดมาร์ค แล้วคลิกเลือกจุดบนแผนที่")) },
    { "pin_x", Kind::Float, QVariant(0.0f) },
    { "pin_y", Kind::Float, QVariant(0.0f) },
    { "ping_text", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "topup_package_index", Kind::Int, QVariant(-1) },
    { "online_count_text", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "premium_shell", Kind::Bool, QVariant(false) },
    { "prime_passed_text", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "prime_passed_flag", Kind::Bool, QVariant(false) },
    { "prime_step_rows", Kind::Model, QVariant(0) },
    { "prime_steps_held", Kind::Bool, QVariant(false) },
    { "prime_summary_text", Kind::String, QVariant(QString()) },
    { "ptt_key", Kind::String, QVariant(QStringLiteral(u"T")) },
    { "ptt_mode", Kind::Bool, QVariant(true) },
    { "ptt_status_text", Kind::String, QVariant(QString()) },
    { "ptt_state", Kind::Int, QVariant(0) },
    { "voice_mode_text", Kind::String, QVariant(QString()) },
    { "render_restart", Kind::Bool, QVariant(false) },
    { "render_status_text", Kind::String, QVariant(QString()) },
    { "startup_flip", Kind::Bool, QVariant(false) },
    { "elder_text", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "prime_remaining_text", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "prime_remaining_flag", Kind::Bool, QVariant(false) },
    { "premium_shell_frame", Kind::Int, QVariant(0) },
    { "server_name", Kind::String, QVariant(QStringLiteral(u"Morkalin")) },
    { "server_online", Kind::Bool, QVariant(false) },
    { "sel_app_key", Kind::Int, QVariant(0) },
    { "sel_map_key", Kind::Int, QVariant(0) },
    { "sel_overlay_key", Kind::Int, QVariant(0) },
    { "sel_ptt_key", Kind::Int, QVariant(0) },
    { "site_url", Kind::String, QVariant(QString()) },
    { "game_server_address", Kind::String, QVariant(QString()) },
    { "settings_tab", Kind::Int, QVariant(0) },
    { "shared_pin_rows", Kind::Model, QVariant(0) },
    { "shared_pin_sent", Kind::Int, QVariant(0) },
    { "shop_error", Kind::Bool, QVariant(false) },
    { "corpse_filter", Kind::Int, QVariant(0) },
    { "corpse_rows", Kind::Model, QVariant(0) },
    { "corpse_page", Kind::Int, QVariant(0) },
    { "corpse_page_count", Kind::Int, QVariant(1) },
    { "corpse_bag_hint", Kind::String,
        QVariant(QStringLiteral(u"ซากที่ซื้อหรือได้จากกล่องเข้ากระเป๋า · กดเสกตอนอยู่ในเกม ซากจะเกิดตรงที่ไดโนคุณยืน")) },
    { "shop_tab", Kind::Int, QVariant(0) },
    { "corpse_total", Kind::Int, QVariant(0) },
    { "skin_editor_ready", Kind::Bool, QVariant(false) },
    { "skin_editor_failed", Kind::Bool, QVariant(false) },
    { "skin_preview_image", Kind::Image, QVariant(QString()) },
    { "topup_slip_status", Kind::String, QVariant(QString()) },
    { "skin_preview_open", Kind::Bool, QVariant(false) },
    { "dino_species_name", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "dino_species_key", Kind::String, QVariant(QString()) },
    { "dino_name", Kind::String, QVariant(QString()) },
    { "dino_herbivore", Kind::Bool, QVariant(false) },
    { "dino_stamina", Kind::Float, QVariant(0.0f) },
    { "stash_slot_rows", Kind::Model, QVariant(0) },
    { "stash_in_game", Kind::Bool, QVariant(false) },
    { "stash_waiting", Kind::Bool, QVariant(false) },
    { "stash_species", Kind::String, QVariant(QString()) },
    { "stash_op_text", Kind::String, QVariant(QString()) },
    { "stash_op_title", Kind::String, QVariant(QString()) },
    { "stash_op_state", Kind::Int, QVariant(0) },
    { "stash_op_rows", Kind::Model, QVariant(0) },
    { "stash_active_slots", Kind::Int, QVariant(2) },
    { "stash_load_failed", Kind::Bool, QVariant(false) },
    { "connection_text", Kind::String, QVariant(QStringLiteral(u"กำลังเชื่อมต่อ…")) },
    { "dino_thirst", Kind::Float, QVariant(0.0f) },
    { "toast_rows", Kind::Model, QVariant(0) },
    { "promptpay_set", Kind::Bool, QVariant(false) },
    { "update_available", Kind::Bool, QVariant(false) },
    { "update_notes_text", Kind::String, QVariant(QString()) },
    { "update_progress", Kind::Float, QVariant(-1.0f) },
    { "update_version_text", Kind::String, QVariant(QString()) },
    { "update_latest_version", Kind::String, QVariant(QString()) },
    { "player_initial", Kind::String, QVariant(QStringLiteral(u"?")) },
    { "player_name", Kind::String, QVariant(QStringLiteral(u"–")) },
    { "role_label", Kind::String, QVariant(QStringLiteral(u"ผู้เล่น")) },
    { "pass_anim_frame", Kind::Int, QVariant(0) },
    { "app_version", Kind::String, QVariant(QString()) },
    { "voice_ready", Kind::Bool, QVariant(false) },
    // Added for the admin centre and the season pass.
    { "admin_player_name", Kind::String, QVariant(QString()) },
    { "admin_player_is_me", Kind::Bool, QVariant(false) },
    { "admin_can_manage", Kind::Bool, QVariant(false) },
    { "admin_status_bad", Kind::Bool, QVariant(false) },
    { "admin_promptpay_text", Kind::String, QVariant(QString()) },
    { "announce_ready", Kind::Bool, QVariant(false) },
    { "pass_status_bad", Kind::Bool, QVariant(false) },
};

// An unknown name gives index -1, and the meta-object answers that with an invalid property
// instead of failing, so a caller that is unsure of the name checks isValid() before reading.
QMetaProperty property_of(const AppBridge& bridge, const char* name)
{
    const QMetaObject* meta = bridge.metaObject();
    return meta->property(meta->indexOfProperty(name));
}
} // namespace

// Checks the table in both directions: the count notices a property that was added to the bridge
// but not here, and the loop notices a row whose property is gone, renamed or of another type.
// Adding a property therefore means adding its row.
TEST(AppBridge, EveryPropertyStartsAtItsDefault)
{
    AppBridge bridge;
    int declared = 0;
    const QMetaObject* meta = bridge.metaObject();
    // Starting at the offset leaves out what is inherited, such as QObject's objectName, which has
    // no row in the table.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        ++declared;
    // A mismatch is reported without stopping, so the loop below still runs and can name the row
    // that no longer fits.
    EXPECT_EQ(declared, int(std::size(kDefaults)));

    for (const PropertyDefault& d : kDefaults) {
        // Puts the property's name into any failure of this round; without it the shared checks
        // below would not tell which row failed.
        SCOPED_TRACE(d.name);
        const QMetaProperty p = property_of(bridge, d.name);
        // Reading an invalid property would yield an empty variant and a string of misleading
        // failures, so the test ends here instead, leaving the later rows unchecked.
        ASSERT_TRUE(p.isValid());
        const QVariant value = p.read(&bridge);
        switch (d.kind) {
        case Kind::String:
            // The type is checked apart from the value because QVariant converts freely: an int 0
            // would turn into the text "0", and toBool() or toInt() would accept a property of a
            // neighbouring type without complaint.
            EXPECT_EQ(value.metaType(), QMetaType::fromType<QString>());
            EXPECT_EQ(value.toString(), d.value.toString());
            break;
        case Kind::Bool:
            EXPECT_EQ(value.metaType(), QMetaType::fromType<bool>());
            EXPECT_EQ(value.toBool(), d.value.toBool());
            break;
        case Kind::Int:
            EXPECT_EQ(value.metaType(), QMetaType::fromType<int>());
            EXPECT_EQ(value.toInt(), d.value.toInt());
            break;
        case Kind::Float:
            // The exact type is float, so a property declared as double or qreal fails here even
            // when its value is right.
            EXPECT_EQ(value.metaType(), QMetaType::fromType<float>());
            EXPECT_FLOAT_EQ(value.toFloat(), d.value.toFloat());
            break;
        case Kind::Model: {
            // The variant gives a null pointer when it holds no such model, and the assertion
            // after it keeps rowCount() from being called on null.
            auto* model = value.value<RowModelBase*>();
            ASSERT_NE(model, nullptr);
            // The microphone list is the one model that starts with a row, its entry for the
            // default device; the others start empty.
            EXPECT_EQ(model->rowCount(), d.value.toInt());
            break;
        }
        case Kind::Image:
            // An image property is read as its address, and no address means no picture.
            EXPECT_TRUE(value.toString().isEmpty());
            break;
        }
    }
}

TEST(AppBridge, MicrophoneListStartsWithTheDefaultDevice)
{
    AppBridge bridge;
    // Stops the test if the list is empty, since the next line reads row 0.
    ASSERT_EQ(bridge.mic_devices()->rowCount(), 1);
    EXPECT_EQ(bridge.mic_devices()->at(0).text, QStringLiteral(u"ไมค์เริ่มต้นของระบบ"));
    // Setting the devices replaces the whole list, the default entry included: appending would
    // give 1 + 2 = 3 rows, and 2 are expected. A caller that wants to keep the default entry has
    // to pass it along.
    bridge.set_mic_devices({ TextRow { "USB" }, TextRow { "Headset" } });
    EXPECT_EQ(bridge.mic_devices()->rowCount(), 2);
}

// A write that does not change the value notifies nobody, for every kind.
TEST(AppBridge, EqualWritesDoNotNotify)
{
    AppBridge bridge;
    // The spies are connected before the first write and count from there, one for each kind of
    // property: text, bool, int, float and picture.
    QSignalSpy page(&bridge, &AppBridge::page_changed);
    QSignalSpy online(&bridge, &AppBridge::server_online_changed);
    QSignalSpy tier(&bridge, &AppBridge::pass_tier_changed);
    QSignalSpy volume(&bridge, &AppBridge::master_volume_changed);
    QSignalSpy picture(&bridge, &AppBridge::map_image_changed);

    // Each value in this block equals the property's starting value, so none of the writes is a
    // change.
    bridge.set_page(QStringLiteral("home"));
    bridge.set_page(QString::fromUtf8("ho") + QString::fromUtf8("me")); // same text, new string
    bridge.set_server_online(false);
    bridge.set_pass_tier(0);
    bridge.set_master_volume(100.0f);
    // A null image written over no picture counts as equal too.
    bridge.set_map_image(QImage());
    // Counts cannot be negative, so a sum of 0 proves that each of the five is 0.
    EXPECT_EQ(page.count() + online.count() + tier.count() + volume.count() + picture.count(), 0);

    // The first write goes from "home" to "shop" and signals; the second finds "shop" already
    // there and stays silent, which leaves the count at 1.
    bridge.set_page(QStringLiteral("shop"));
    bridge.set_page(QStringLiteral("shop"));
    EXPECT_EQ(page.count(), 1);

    QImage map(4, 4, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled to give the comparison defined
    // content.
    map.fill(Qt::red);
    bridge.set_map_image(map);
    // Writing the same picture again must not signal, or the pages would load an unchanged map
    // once more.
    bridge.set_map_image(map);
    EXPECT_EQ(picture.count(), 1);
    // Only the start of the address is fixed: "bridge" selects the image provider in the engine
    // and "map_image" names the picture. What follows differs between pictures and is left open
    // here.
    EXPECT_TRUE(bridge.map_image().startsWith("image://bridge/map_image/"));
}

// A QML Image loads again when its source changes, so a new picture under the same address would
// leave the old one on screen. The address therefore has to change along with the content.
TEST(AppBridge, ImageWritesChangeTheAddress)
{
    AppBridge bridge;
    // Both pictures have the same size and format, so the pixels alone tell them apart.
    QImage a(2, 2, QImage::Format_RGB32), b(2, 2, QImage::Format_RGB32);
    a.fill(Qt::red);
    b.fill(Qt::blue);
    bridge.set_topup_qr_image(a);
    const QString first = bridge.topup_qr_image();
    bridge.set_topup_qr_image(b);
    EXPECT_NE(bridge.topup_qr_image(), first);
    // A null image takes the picture away: the address becomes empty instead of pointing at a
    // picture that is not there.
    bridge.set_topup_qr_image(QImage());
    EXPECT_TRUE(bridge.topup_qr_image().isEmpty());
}

// Bridge and engine share the pictures: whichever goes first, the other
// neither touches freed memory (the sanitizer build checks) nor loses them.
TEST(AppBridge, PicturesOutliveWhicheverOfBridgeAndEngineGoesFirst)
{
    QImage a(2, 2, QImage::Format_RGB32), b(3, 3, QImage::Format_RGB32);
    a.fill(Qt::red);
    b.fill(Qt::blue);
    const auto served = [](QQmlEngine& engine, const QString& address) {
        auto* provider = static_cast<QQuickImageProvider*>(engine.imageProvider(QStringLiteral("bridge")));
        QSize size;
        provider->requestImage(address.mid(QStringLiteral("image://bridge/").size()), &size, {});
        return size;
    };

    {
        AppBridge bridge;
        {
            // The engine sits in the inner scope so that it is destroyed first, while the bridge
            // lives on.
            QQmlEngine engine;
            // The engine takes ownership of the provider and deletes it when it goes, so the
            // bridge must not depend on the provider it handed out.
            engine.addImageProvider(QStringLiteral("bridge"), bridge.picture_provider_create());
            bridge.set_skin_preview_image(a);
            EXPECT_EQ(served(engine, bridge.skin_preview_image()), QSize(2, 2));
        }
        // Written after the engine and its provider are gone: the bridge still has to store the
        // picture and form its address.
        bridge.set_skin_preview_image(b);
        EXPECT_TRUE(bridge.skin_preview_image().startsWith("image://bridge/skin_preview_image/"));
        EXPECT_EQ(bridge.pictures().picture(QStringLiteral("skin_preview_image")).size(), QSize(3, 3));
    }
    {
        // Now the other way round: the engine is declared outside and outlives the bridge.
        QQmlEngine engine;
        QString address;
        {
            AppBridge bridge;
            engine.addImageProvider(QStringLiteral("bridge"), bridge.picture_provider_create());
            bridge.set_skin_preview_image(b);
            // Copied out while the bridge exists, because the address is needed after its
            // destruction.
            address = bridge.skin_preview_image();
        }
        // The provider must still find b, so the stored pictures cannot belong to the bridge
        // alone.
        EXPECT_EQ(served(engine, address), QSize(3, 3));
    }
}

// A page may call a callback before its module has installed a handler, or when there is none, and
// that has to be harmless. The calls go by way of the meta-object, so a newly added callback is
// covered without being named here.
TEST(AppBridge, CallbacksWithoutHandlerDoNothing)
{
    AppBridge bridge;
    // Every invokable, called through the meta-object with default arguments.
    const QMetaObject* meta = bridge.metaObject();
    int invokables = 0;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // The method list also holds signals and slots; those marked invokable are the ones
        // reported as Method.
        if (m.methodType() != QMetaMethod::Method)
            continue;
        ++invokables;
        // Room for three arguments, the number passed on below. Entries beyond a callback's own
        // parameters stay empty, and Qt takes an empty argument as the end of the list.
        QVariant args[3];
        QGenericArgument generic[3];
        for (int a = 0; a < m.parameterCount() && a < 3; ++a) {
            // Builds a default value of the parameter's type, such as an empty string, 0 or false.
            args[a] = QVariant(m.parameterMetaType(a));
            // Holds a bare pointer into args[a], so the variant has to stay alive and unchanged
            // until the invoke below is done.
            generic[a] = QGenericArgument(m.parameterMetaType(a).name(), args[a].data());
        }
        // The direct connection runs the callback right here instead of queueing it. The result is
        // false when the arguments do not match the signature, which would include a callback with
        // more than three parameters.
        EXPECT_TRUE(m.invoke(&bridge, Qt::DirectConnection, generic[0], generic[1], generic[2]))
            << m.methodSignature().constData();
    }
    // Shows that the loop really met the callbacks, since a loop that found none would pass
    // otherwise. The number has to follow when a callback is added or removed.
    EXPECT_EQ(invokables, 96);
}

// A handler table builds only with every callback of its module named once.
template <class T>
concept MapTableWithOneHandler = requires
{
    T { .adminmap_action = [] {} };
};
// The counterpart to the check above: one named handler completes this table. Without a table that
// does build, the refusal of the other could come from the way the check is written.
template <class T>
concept SkinEditorTableWithItsHandler = requires
{
    T { .skin_editor_retry = [] {} };
};
// The lambda takes an int, which a QString does not convert to, so a handler type for QString must
// refuse it. As T is a template parameter, the refusal makes the concept false instead of breaking
// the build.
template <class T>
concept HandlerWithOtherArguments = requires
{
    T { [](int) {} };
};
// Forgetting a handler is thus noticed while building, not when a button does nothing.
static_assert(!MapTableWithOneHandler<MapHandlers>, "a table without all its handlers does not build");
static_assert(SkinEditorTableWithItsHandler<SkinHandlers>);
// An empty table would be a table with every handler missing, so it must not be constructible
// either.
static_assert(!std::is_default_constructible_v<AppBridgeHandlers>, "the whole table needs every module's");
static_assert(!HandlerWithOtherArguments<BridgeHandler<QString>>, "a handler takes its callback's arguments");

TEST(AppBridge, TablesInstallEachHandlerOnce)
{
    AppBridge bridge;
    int retries = 0;
    // The lambda refers to the local counter, so the counter is declared before it and must
    // outlive the calls made through the bridge.
    bridge.install(SkinHandlers { .skin_editor_retry = [&] { ++retries; } });
    bridge.skin_editor_retry();
    EXPECT_EQ(retries, 1);
    // Installing takes the callback off the list of those without a handler, and a first install
    // does not count as a double one.
    EXPECT_FALSE(bridge.callbacks_without_handler().contains("skin_editor_retry"));
    EXPECT_TRUE(bridge.callbacks_installed_twice().isEmpty());
    // A second install for the same callback is accepted by the call but recorded by name, so two
    // modules claiming one callback can be found afterwards.
    bridge.install(SkinHandlers { .skin_editor_retry = [] {} });
    EXPECT_EQ(bridge.callbacks_installed_twice(), QStringList { "skin_editor_retry" });
}

TEST(AppBridge, HandlersReceiveTheirArguments)
{
    AppBridge bridge;
    QString got_page;
    bridge.on_navigate([&](const QString& page) { got_page = page; });
    // Starts at -1 and false, neither of which the call below passes, so a handler that never ran
    // cannot look like one that did.
    int got_index = -1;
    bool got_checked = false;
    bridge.on_admin_prime_state([&](int i, bool checked) {
        got_index = i;
        got_checked = checked;
    });
    // One callback is called by name through the meta-object, as a page would do it, and the next
    // as an ordinary C++ method; both ways must reach the handler.
    QMetaObject::invokeMethod(&bridge, "navigate", Q_ARG(QString, "map"));
    bridge.admin_prime_state(3, true);
    EXPECT_EQ(got_page, "map");
    EXPECT_EQ(got_index, 3);
    EXPECT_TRUE(got_checked);

    // The handler stays installed after it ran.
    got_page.clear();
    // The text was cleared first, so "shop" can only come from this second call and not from what
    // the first one left behind.
    bridge.navigate("shop");
    EXPECT_EQ(got_page, "shop");
}

// A handler that invokes its own callback again handles both calls, the inner
// one first; one replaced while it runs finishes with everything it holds,
// and the next call reaches its replacement.
TEST(AppBridge, AHandlerCalledFromInsideItselfHandlesBothCalls)
{
    AppBridge bridge;
    QStringList handled;
    // For "events" the handler calls navigate again before noting its own page. The inner call
    // runs to its end and notes "shop", then the outer one goes on and notes "events". Its page
    // reference has to stay valid across the inner call.
    bridge.on_navigate([&](const QString& page) {
        if (page == "events")
            bridge.navigate("shop");
        handled << page;
    });
    bridge.navigate("events");
    EXPECT_EQ(handled, (QStringList { "shop", "events" }));

    handled.clear();
    // Shared ownership makes the handler's lifetime visible: the lambda holds a copy of the
    // pointer, and what it points to dies with the last copy.
    auto held = std::make_shared<QString>("first");
    bridge.on_notify_test([&, held] {
        // Replaces the handler that is running at this moment. If the bridge destroyed the old one
        // right away, its captured pointer would be gone before the next line reads it.
        bridge.on_notify_test([&] { handled << "second"; });
        handled << *held; // still alive after its slot was given to another
    });
    // Drops the test's own copy, which leaves the installed handler as the sole owner; otherwise
    // the text would survive anyway and the test would prove nothing.
    held.reset();
    // The first call runs the old handler to its end and notes "first"; the second finds the
    // replacement and notes "second".
    bridge.notify_test();
    bridge.notify_test();
    EXPECT_EQ(handled, (QStringList { "first", "second" }));
}

// The three inputs of the derived premium flag, followed by the value expected from them.
struct PremiumCase
{
    bool signed_in;
    bool pass_loaded;
    int tier;
    bool premium;
};

class PremiumShell : public ::testing::TestWithParam<PremiumCase>
{
};

// The tier is written last, so in the premium case the flag turns on with that final write and
// signals once. In the other cases it stays off throughout, and no signal may come from the steps
// in between.
TEST_P(PremiumShell, FollowsSignInPassAndTier)
{
    const PremiumCase& c = GetParam();
    AppBridge bridge;
    QSignalSpy spy(&bridge, &AppBridge::premium_shell_changed);
    bridge.set_signed_in(c.signed_in);
    bridge.set_pass_loaded(c.pass_loaded);
    bridge.set_pass_tier(c.tier);
    EXPECT_EQ(bridge.premium_shell(), c.premium);
    // Read once more as the pages see it, so the property and the C++ getter cannot drift apart.
    EXPECT_EQ(property_of(bridge, "premium_shell").read(&bridge).toBool(), c.premium);
    EXPECT_EQ(spy.count(), c.premium ? 1 : 0);
}

// The first row meets all three conditions and the others each fail at least one. Tier 2 against
// tier 3 marks the threshold, and the two rows after it show that tier 3 is not enough without a
// sign-in or without a loaded pass.
INSTANTIATE_TEST_SUITE_P(Cases, PremiumShell,
    ::testing::Values(PremiumCase { true, true, 3, true }, PremiumCase { true, true, 2, false },
        PremiumCase { false, true, 3, false }, PremiumCase { true, false, 3, false },
        PremiumCase { false, false, 0, false }));

// Runs as suite "PremiumShell", apart from the cases above, whose suite is named
// "Cases/PremiumShell"; so a plain TEST can share the name with the fixture class.
TEST(PremiumShell, TurnsOffWhenTheSessionEnds)
{
    AppBridge bridge;
    bridge.set_signed_in(true);
    bridge.set_pass_loaded(true);
    bridge.set_pass_tier(3);
    ASSERT_TRUE(bridge.premium_shell());
    // Created after the flag is on, so it counts the switch back and not the one that led here.
    QSignalSpy spy(&bridge, &AppBridge::premium_shell_changed);
    // Losing one of the three conditions is enough; sign-in and tier keep their values.
    bridge.set_pass_loaded(false);
    EXPECT_FALSE(bridge.premium_shell());
    EXPECT_EQ(spy.count(), 1);
    // The flag is derived from the other three, so a page must not be able to assign it.
    EXPECT_FALSE(property_of(bridge, "premium_shell").isWritable());
}
