// settings.json: the user's lasting choices. One field table drives the strict
// reader, the writer with its exact form and the round-trip test; the
// migrations of older files run at load. The session token never rests in
// the file itself (see secretstore.h).
#pragma once

#include "bridge/hudlooks.h"
#include "config/recordio.h"

#include <QString>

#include <array>
#include <optional>

class SecretStore;

inline constexpr const char* kDefaultSiteUrl = "https://voice.selvarmouth.th";
// Addresses on this tunnel provider's subdomains were handed out by older
// builds; they no longer lead to the service.
inline constexpr const char* kOldTunnelDomain = "trycloudflare.com";
// The community's game server (entered under Direct Connect) and its chat
// invite page. The community sets its own in settings.json.
inline constexpr const char* kDefaultGameServerAddress = "203.0.113.10";
inline constexpr const char* kDefaultCommunityInviteUrl = "https://voice.selvarmouth.th/invite";

struct Settings
{
    QString siteUrl = QString::fromLatin1(kDefaultSiteUrl);
    QString pttKey = QString::fromLatin1(kDefaultPttKey);
    QString overlayKey = QString::fromLatin1(kDefaultOverlayKey);
    QString appKey = QString::fromLatin1(kDefaultAppKey);
    quint32 keysV = 2;
    QString mapKey = QString::fromLatin1(kDefaultMapKey);
    std::optional<QString> token;
    QString overlayStyle = QString::fromLatin1(kHudDefaultStyle);
    QString overlayCorner = QString::fromLatin1(kHudDefaultCorner);
    double overlayScale = kHudDefaultScale;
    quint32 overlayScaleV = 1;
    std::optional<double> overlayX;
    std::optional<double> overlayY;
    bool devHud = false;
    quint32 hudV = 2;
    QString renderMode = QStringLiteral("auto");
    QString gameServerAddress = QString::fromLatin1(kDefaultGameServerAddress);
    QString communityInviteUrl = QString::fromLatin1(kDefaultCommunityInviteUrl);

    bool operator==(const Settings&) const = default;
};

const std::array<RecordField<Settings>, 18>& settings_fields();
Settings settings_default();

// The strict reader. `token` holds the file's value as written (a marker or
// an older plain token). Nothing: the file is invalid. A value whose text is
// not UTF-8 keeps its default, and its key is added to `unreadable`.
std::optional<Settings> parse_settings_json(const QByteArray& text, QStringList* unreadable = nullptr);
// True when a step changed the record.
bool settings_migrate(Settings& s);
QByteArray settings_to_json(const Settings& s);

// Names the service for this run whatever settings.json says: scripts/run
// sets it to its local stand-in, so that no damaged or older file sends the
// client elsewhere. The invite page, while at its built-in address, follows.
inline constexpr const char* kSiteUrlEnv = "MORKALIN_SITE_URL";
// Applies kSiteUrlEnv when it is set and not empty; true when it is.
bool settings_apply_site_override(Settings& s);

// What load_settings could not read; the start tells the player of each.
struct SettingsDamage
{
    FileDamage file = FileDamage::None;
    // The token's own file could not be read: the player signs in again.
    bool token = false;
};
// Reads, migrates, applies kSiteUrlEnv and resolves the token through the
// store; a migrated file is saved at once. A file that fails to parse, or
// holds values that are not UTF-8 text, is moved to settings.json.bad and
// what is used written in its place, and `damage` says so.
Settings load_settings(SecretStore& store, SettingsDamage* damage = nullptr);
// Writes settings.json atomically with the token replaced by the store's
// marker; without a token it keeps the marker of one not read yet and
// erases nothing. Returns an error text, empty on success.
QString save_settings(const Settings& s, SecretStore& store);

// The address without its trailing slashes.
QString site_base(const QString& site_url);
// Empty when the address may receive the token: https, or http to a loopback
// host. Otherwise the Thai reason to show.
QString site_url_problem(const QString& site_url);
// The token the session may use: none when the address would carry it
// unprotected (a hand-edited settings.json with plain http to another host).
std::optional<QString> session_token(const Settings& s);
