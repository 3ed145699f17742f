/*
 * Turns settings.json into a Settings record and back, and decides whether the session token may
 * go to the configured address. Loading parses the text, sets a damaged file aside, migrates older
 * values, applies the environment's address and resolves the token through the store, then saves
 * if a step before the token lookup asked for it. In memory the record holds the token itself,
 * while on disk it holds the store's marker, so a record bound for the file must go through
 * save_settings, not straight through settings_to_json.
 */
#include "config/settings.h"

#include "config/log.h"
#include "config/secretstore.h"

#include <QFile>
#include <QHostAddress>
#include <QUrl>

using S = Settings;

// Reader and writer both walk this table, so a new Settings member is neither loaded nor saved
// until it has a row here, and the count in the return type must grow with it in the header too.
const std::array<RecordField<Settings>, 18>& settings_fields()
{
    static const std::array<RecordField<Settings>, 18> table { {
        { "siteUrl", &S::siteUrl },
        { "pttKey", &S::pttKey },
        { "overlayKey", &S::overlayKey },
        { "appKey", &S::appKey },
        { "keysV", &S::keysV },
        { "mapKey", &S::mapKey },
        { "token", &S::token },
        { "overlayStyle", &S::overlayStyle },
        { "overlayCorner", &S::overlayCorner },
        { "overlayScale", &S::overlayScale },
        { "overlayScaleV", &S::overlayScaleV },
        { "overlayX", &S::overlayX },
        { "overlayY", &S::overlayY },
        { "devHud", &S::devHud },
        { "hudV", &S::hudV },
        { "renderMode", &S::renderMode },
        { "gameServerAddress", &S::gameServerAddress },
        { "communityInviteUrl", &S::communityInviteUrl },
    } };
    return table;
}

Settings settings_default()
{
    return Settings {};
}

std::optional<Settings> parse_settings_json(const QByteArray& text, QStringList* unreadable)
{
    const auto doc = recordio::parse_strict(text, false);
    if (!doc)
        return std::nullopt;
    Settings s;
    // A failure here discards the half-filled record; the caller gets nothing rather than a mix of
    // read values and defaults.
    if (!recordio::read_record<Settings>(*doc, settings_fields(), s, unreadable))
        return std::nullopt;
    return s;
}

// Each step is guarded by a version number or by the old value and then moves past that guard, so
// a second run changes nothing.
bool settings_migrate(Settings& s)
{
    bool changed = false;
    const QUrl url(s.siteUrl, QUrl::StrictMode);
    const QString host = url.host().toLower();
    // The leading dot limits the match to subdomains: "abc.trycloudflare.com" is replaced, while a
    // host that merely ends in the same letters is kept.
    if (url.isValid() && !host.isEmpty()
        && host.endsWith(QLatin1Char('.') + QLatin1String(kOldTunnelDomain))) {
        s.siteUrl = QString::fromLatin1(kDefaultSiteUrl);
        changed = true;
    }
    // Both keys are overwritten whatever they held; raising keysV lets a key chosen afterwards
    // survive the next load.
    if (s.keysV <= 1) {
        s.overlayKey = QStringLiteral("F4");
        s.appKey = QStringLiteral("F3");
        s.keysV = 2;
        changed = true;
    }
    // Must run before the next block, which raises hudV: a record at 0 becomes "hex" and so loses
    // its position there too. A record at 1 with another style keeps its position.
    if (s.hudV == 0)
        s.overlayStyle = QStringLiteral("hex");
    if (s.hudV <= 1) {
        if (s.overlayStyle == QLatin1String("hex")) {
            s.overlayX.reset();
            s.overlayY.reset();
        }
        s.hudV = 2;
        changed = true;
    }
    if (s.overlayScaleV == 0) {
        // Only a scale still at 1.0 moves to 0.75; one set to 1.25, say, stays. The tolerance
        // allows for a double that is not exactly 1.
        if (std::abs(s.overlayScale - 1.0) < 0.0001)
            s.overlayScale = 0.75;
        s.overlayScaleV = 1;
        changed = true;
    }
    return changed;
}

QByteArray settings_to_json(const Settings& s)
{
    return recordio::dump_pretty(recordio::write_record<Settings>(s, settings_fields()));
}

bool settings_apply_site_override(Settings& s)
{
    const QString site = site_base(qEnvironmentVariable(kSiteUrlEnv));
    if (site.isEmpty())
        return false;
    s.siteUrl = site;
    if (s.communityInviteUrl == QLatin1String(kDefaultCommunityInviteUrl))
        s.communityInviteUrl = site + QStringLiteral("/invite");
    return true;
}

Settings load_settings(SecretStore& store, SettingsDamage* damage)
{
    const QString name = QStringLiteral("settings.json");
    const ConfigFileText text = config_file_read(name);
    Settings s;
    bool from_file = false;
    QStringList unreadable;
    FileDamage file_damage = FileDamage::None;
    bool changed = false;
    // Three outcomes: a parsed record, perhaps with unreadable values; a file that is there but
    // unusable; or no file, which leaves the defaults without reporting damage.
    if (const auto parsed = text.bytes ? parse_settings_json(*text.bytes, &unreadable) : std::nullopt) {
        s = *parsed;
        from_file = true;
        if (!unreadable.isEmpty())
            file_damage = FileDamage::Values;
    } else if (text.bytes || text.damaged) {
        file_damage = FileDamage::Whole;
    }
    if (file_damage != FileDamage::None) {
        // Keep what the user had aside, and write what is used in its place.
        config_file_keep_damaged(name, QStringLiteral("settings"), unreadable);
        if (damage)
            damage->file = file_damage;
        changed = true;
    }
    // The migration stands left of the || so that it runs even when changed is already true.
    changed = settings_migrate(s) || changed;
    if (settings_apply_site_override(s))
        log_line(QStringLiteral("settings: service address ") + s.siteUrl + QStringLiteral(" from ")
            + QString::fromLatin1(kSiteUrlEnv));
    const bool token_found = from_file && s.token;
    // A plain token already is the token, so s.token stays as read and the store is not asked for
    // it.
    if (token_found && !is_token_marker(*s.token)) {
        // An older plain token: it moves into the store at the save below.
        changed = true;
    } else if (token_found || file_damage == FileDamage::Whole
        || unreadable.contains(QLatin1String("token"))) {
        // A damaged file no longer names the token's place: the token that
        // still rests there keeps the player signed in.
        s.token = token_found ? store.fetch(*s.token) : store.fetch_unnamed();
        if (damage && store.fetch_found_damage())
            damage->token = true;
    }
    // Comes after the token is resolved, because saving hands s.token to the store, or keeps the
    // unread marker when there is none.
    if (changed)
        save_settings(s, store);
    return s;
}

// Works on a copy, so the caller's record keeps the real token. When the store can place the token
// nowhere, the file is written without a marker and the token lives on in memory only.
QString save_settings(const Settings& s, SecretStore& store)
{
    Settings on_disk = s;
    // No token is erased here: one the start-up has not read yet stays
    // where it rests, and a sign-out erases it through the store.
    on_disk.token = s.token ? store.store(*s.token) : store.unread_marker();
    return config_file_write(QStringLiteral("settings.json"), settings_to_json(on_disk));
}

QString site_base(const QString& site_url)
{
    QString base = site_url;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// Withholds the token without clearing it: s.token remains set and is returned again once the
// address passes site_url_problem.
std::optional<QString> session_token(const Settings& s)
{
    if (!s.token || !site_url_problem(s.siteUrl).isEmpty())
        return std::nullopt;
    return s.token;
}

QString site_url_problem(const QString& site_url)
{
    const QUrl url(site_base(site_url), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("ที่อยู่เซิร์ฟเวอร์ไม่ถูกต้อง");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme == QLatin1String("http")) {
        const QString host = url.host();
        const QHostAddress addr(host);
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || addr.isLoopback())
            return {};
    }
    return QStringLiteral("ที่อยู่เซิร์ฟเวอร์ต้องขึ้นต้นด้วย https:// (ยกเว้นเครื่องนี้เอง)");
}
