/*
 * Finds a newer release in a JSON feed, downloads it, checks its minisign signature, tries it out
 * and puts it in the program's place. Updater drives this: check_start stores an offer,
 * start_download stages the file, and launch, try_new_program, watch_new_program and
 * install_confirmed must follow in that order. The staged path and the hash of the verified bytes
 * travel through these steps, and the bytes are compared with that hash again before each run and
 * while installing. The installed program is replaced by one rename, only after the new copy has
 * removed the marker file and kept running for a while. Failures after the download end in
 * install_failed, which removes what was staged and makes a new attempt possible. File work runs
 * on one worker thread, and its results come back through post_to_ui.
 */
#include "net/update.h"

#include "bridge/appbridge.h"
#include "bridge/appbridge_views.h"
#include "net/client.h"
#include "net/exchange.h"
#include "net/minisign.h"
#include "net/post.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QUrl>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef MORKALIN_UPDATE_PUBLIC_KEY
#error "MORKALIN_UPDATE_PUBLIC_KEY must name the release public key"
#endif

namespace net {

// Gives at most three numbers, so text after the third piece has no weight: "1.10.2-beta" gives 1,
// 10, 2, the same as "1.10.2". A shorter text gives a shorter list, and an empty one gives a
// single 0.
std::vector<uint64_t> version_collect_numbers(const QString& text)
{
    std::vector<uint64_t> out;
    const QStringList pieces = text.split(QRegularExpression(QStringLiteral("[.-]")));
    for (const QString& piece : pieces) {
        if (out.size() == 3)
            break;
        std::string p = piece.toStdString();
        // One leading plus sign is dropped, so "+7" counts as 7.
        if (!p.empty() && p[0] == '+')
            p.erase(0, 1);
        uint64_t v = 0;
        // The digits are checked first because from_chars stops at the first other character and
        // would read "12abc" as 12; here such a piece counts as 0.
        bool digits
            = !p.empty() && std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits) {
            // A number too large for 64 bits counts as 0 as well, so an absurdly long number
            // cannot win a comparison.
            auto r = std::from_chars(p.data(), p.data() + p.size(), v);
            if (r.ec != std::errc())
                v = 0;
        }
        out.push_back(v);
    }
    return out;
}

// Strips each leading "v", not just one: "vv1.4.0" becomes "1.4.0". The result is used for
// comparing, for showing and for matching the signed comment, so that "v1.4.0" and "1.4.0" are one
// version throughout.
QString version_number(const QString& release)
{
    QString r = release;
    while (r.startsWith(QLatin1Char('v')))
        r.remove(0, 1);
    return r;
}

// Compares number by number, so 1.10.0 beats 1.9.0, and equal lists are not newer. When one list
// is the start of the other, the longer one wins. Only the release loses its leading "v"; own must
// come without one, since "v1" would count as 0.
bool version_is_newer(const QString& release, const QString& own)
{
    auto a = version_collect_numbers(version_number(release)), b = version_collect_numbers(own);
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end());
}

bool version_text_is_safe(const QString& version)
{
    // The whole text: "$" alone would let a final line feed through.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Za-z.+-]{1,32}")));
    // Slashes are outside the allowed characters, and the two dot names are refused by themselves
    // because they match the pattern but name folders.
    return re.match(version).hasMatch() && version != QLatin1String(".") && version != QLatin1String("..");
}

bool update_release_address_allowed(const QString& url)
{
    // Strict mode makes an address with illegal characters invalid instead of having QUrl repair
    // it, so what is judged is what the feed wrote.
    return net_address_allowed(QUrl(url, QUrl::StrictMode));
}

bool update_trusted_comment_has(const QByteArray& trusted_comment, const char* name, const QString& value)
{
    // The whole word must be equal, name and value together: "file:a.bin" does not match
    // "file:a.bin2". Words end at tabs and spaces, so a value that contains either is never found.
    const QByteArray field = QByteArray(name) + ':' + value.toUtf8();
    for (const QByteArray& word : trusted_comment.split('\t'))
        for (const QByteArray& part : word.split(' '))
            if (part == field)
                return true;
    return false;
}

bool update_trusted_comment_names_version(const QByteArray& trusted_comment, const QString& version)
{
    // The feed and the signed comment may each write the version with a
    // leading "v": the number is what is signed.
    const QByteArray field = "version:";
    // Both sides lose their leading "v" before the comparison, so an offer "v1.4.0" matches a
    // comment with "version:1.4.0" and the other way round. Beyond that the text must be equal:
    // "1.4" does not match "1.4.0".
    const QString number = version_number(version);
    for (const QByteArray& word : trusted_comment.split('\t'))
        for (const QByteArray& part : word.split(' '))
            if (part.startsWith(field) && version_number(QString::fromUtf8(part.mid(field.size()))) == number)
                return true;
    return false;
}

QString update_release_file_name(const QString& version, const QString& platform)
{
    // This name is compared with the "file:" word of the signed comment, so the releases must be
    // signed under exactly this pattern. The file on disk gets another, shorter name in
    // update_download.
    return QStringLiteral("MorkalinVoice-%1-%2.bin").arg(version, platform);
}

// Turns a parsed feed into one of three answers. A feed without an entry for this platform, or
// without a newer version, is NoUpdate; only a newer release that lacks a url, a signature or a
// usable version text is a Failure.
UpdateCheckResult update_read_manifest(const Json& manifest)
{
    const Json* entry = nullptr;
    QString platform;
    // The order of kPlatformEntries is the order of preference: the first pointer present in the
    // feed wins. Its last part becomes the platform, which later forms the signed file name.
    for (const char* pointer : kPlatformEntries) {
        Json::json_pointer p(pointer);
        if (manifest.contains(p)) {
            entry = &manifest.at(p);
            platform = QString::fromStdString(p.back());
            break;
        }
    }
    if (!entry)
        return { UpdateCheckResult::Kind::NoUpdate, {}, {} };
    auto text_of = [](const Json& v, const char* key) -> std::optional<QString> {
        const Json& m = json_member(v, key);
        if (!m.is_string())
            return std::nullopt;
        return QString::fromStdString(m.get<std::string>());
    };
    // The platform entry's own version goes before the one of the whole feed. With neither, "0"
    // stands in; it is never newer than an installed version, so the answer is NoUpdate.
    QString version
        = text_of(*entry, "version").value_or(text_of(manifest, "version").value_or(QStringLiteral("0")));
    // Asked before the url and signature are looked at, so that an incomplete entry for an old
    // release does not show up as an error.
    if (!version_is_newer(version))
        return { UpdateCheckResult::Kind::NoUpdate, {}, {} };
    UpdateRelease offer;
    offer.version = version;
    offer.notes = text_of(manifest, "notes").value_or(QString());
    auto url = text_of(*entry, "url");
    if (!url)
        return { UpdateCheckResult::Kind::Failure, {}, QStringLiteral("latest.json ไม่มี url") };
    auto signature = text_of(*entry, "signature");
    if (!signature)
        return { UpdateCheckResult::Kind::Failure, {}, QStringLiteral("latest.json ไม่มีลายเซ็น") };
    // The version names the downloaded file: it must be a plain version text.
    if (!version_text_is_safe(version))
        return { UpdateCheckResult::Kind::Failure, {}, QStringLiteral("latest.json มีเลขเวอร์ชันที่ใช้ไม่ได้") };
    offer.url = *url;
    offer.signature = *signature;
    offer.platform = platform;
    return { UpdateCheckResult::Kind::Offer, offer, {} };
}

// Gives the feeds in the order fetch_next asks them: the default site first, the configured site
// as a fallback. An address from the environment replaces both, even when it is set but empty.
QStringList update_feed_addresses(
    const QString& site_url, const QString& default_site, const std::optional<QString>& feed_url_env)
{
    if (feed_url_env)
        return { *feed_url_env };
    const QString file = QStringLiteral("/downloads/latest.json");
    QString site = site_url;
    // Trailing slashes go first, so the file's path is not joined with a double slash and a site
    // that differs from the default only by them is not asked twice.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    // A service on this machine is a local one (a stand-in, a developer's
    // copy): its own feed is the only one, nothing is asked of the outside.
    if (net_host_is_loopback(QUrl(site, QUrl::StrictMode)))
        return { site + file };
    QStringList out { default_site + file };
    if (!site.isEmpty() && site != default_site)
        out << site + file;
    return out;
}

QString update_notes_headline(const QString& notes)
{
    // The earlier of the first full stop and the first line feed ends the headline: "Faster start.
    // Bugs fixed" gives "Faster start". With neither, the whole text is used.
    qsizetype end = notes.size();
    for (QChar stop : { QLatin1Char('.'), QLatin1Char('\n') }) {
        qsizetype at = notes.indexOf(stop);
        if (at >= 0)
            end = std::min(end, at);
    }
    return notes.left(end).trimmed();
}

QString update_builtin_public_key()
{
    return QStringLiteral(MORKALIN_UPDATE_PUBLIC_KEY);
}

namespace {

// Asks one address and, when it fails, calls itself with the rest, so requests run one after the
// other and done is called once at the end. The list is shared between the callbacks and shrinks
// with each call. The client is held by reference and must outlive the chain.
void fetch_next(ServiceClient& client, std::shared_ptr<QStringList> left, QString last_error,
    std::function<void(UpdateCheckResult)> done)
{
    // With no address left, the reason of the last failed request is reported, or the text
    // update_feed_fetch started with when there was none.
    if (left->isEmpty()) {
        done({ UpdateCheckResult::Kind::Failure, {}, last_error });
        return;
    }
    QString address = left->takeFirst();
    // Absolute, and never with the session token.
    client.get_bytes(address, false, kFeedLimit, [&client, left, last_error, done, address](ByteResult r) {
        if (r.error == kTextFileTooLarge)
            qCWarning(lcNet).noquote() << "update feed refused:" << QUrl(address).path() << "is larger than"
                                       << kFeedLimit << "bytes";
        if (!r.ok()) {
            fetch_next(client, left, r.error, done);
            return;
        }
        QByteArray bytes = *r.bytes;
        // A UTF-8 byte order mark, as some editors write it, is taken off before the JSON is
        // parsed.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        auto manifest = parse_json_value(bytes);
        if (!manifest) {
            // Unreadable JSON moves on to the next address but keeps the earlier error text, since
            // the request itself gave none.
            fetch_next(client, left, last_error, done);
            return;
        }
        // The first feed that parses decides. Even when it yields NoUpdate or a Failure, the
        // remaining addresses are not asked.
        done(update_read_manifest(*manifest));
    });
}

// Both the key and the signature arrive as base64 around a text. Decoding is strict at both
// levels: a stray character in the base64 or a broken UTF-8 sequence gives nullopt rather than a
// partly decoded text.
std::optional<QString> decode_text(const QString& b64, const QString& what)
{
    auto raw
        = QByteArray::fromBase64Encoding(b64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!raw)
        return std::nullopt;
    // Stateless makes a sequence cut off at the end count as an error at once, instead of being
    // kept for a following call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(*raw);
    if (utf8.hasError())
        return std::nullopt;
    return text.trimmed();
}

} // namespace

void update_feed_fetch(
    ServiceClient& client, const QStringList& addresses, std::function<void(UpdateCheckResult)> done)
{
    fetch_next(
        client, std::make_shared<QStringList>(addresses), QStringLiteral("ไม่พบไฟล์อัปเดต"), std::move(done));
}

QString update_signature_error_text(const QString& verifier_error)
{
    return QStringLiteral("ลายเซ็นไม่ถูกต้อง: %1").arg(verifier_error);
}

// Swaps only the verifier's words at the end of a refusal for Thai ones and keeps what stands
// before them. A refusal that ends in none of the listed words comes back unchanged.
// update_download shows this text and keeps the original as the detail for the log.
QString update_refusal_shown_text(const QString& refusal)
{
    const std::pair<const QString&, const char*> thai[] = {
        { kMinisignVerificationFailed, "ไฟล์ไม่ตรงกับลายเซ็น" },
        { kMinisignWrongKey, "ลงนามด้วยกุญแจอื่น ไม่ใช่กุญแจของโปรแกรมนี้" },
        { kMinisignInvalidEncoding, "ข้อมูลลายเซ็นอ่านไม่ได้" },
        { kMinisignUnexpectedAlgorithm, "ลายเซ็นชนิดที่โปรแกรมนี้ไม่รองรับ" },
        { kMinisignUnsupportedAlgorithm, "ลายเซ็นชนิดที่โปรแกรมนี้ไม่รองรับ" },
    };
    for (const auto& [words, shown] : thai)
        if (refusal.endsWith(words)) {
            // The key and signature readers give the verifier's words alone.
            const QString before = refusal.chopped(words.size());
            return (before.isEmpty() ? update_signature_error_text(QString()) : before)
                + QString::fromUtf8(shown);
        }
    return refusal;
}

namespace {

// Returns nullopt when the signature holds and the refusal text otherwise. The key is read before
// the signature, so a bad key is reported first even if both are unreadable.
std::optional<QString> verify_signature(const QByteArray& bytes, const QString& signature_b64,
    const QString& key_b64, QByteArray* trusted_comment)
{
    auto key_text = decode_text(key_b64, QString());
    if (!key_text)
        return QStringLiteral("กุญแจสาธารณะ: base64 หรือ UTF-8 ไม่ถูกต้อง");
    auto key = minisign_parse_public_key(*key_text);
    if (auto* e = std::get_if<QString>(&key))
        return *e;
    auto sig_text = decode_text(signature_b64, QString());
    if (!sig_text)
        return QStringLiteral("ลายเซ็น: base64 หรือ UTF-8 ไม่ถูกต้อง");
    auto sig = minisign_parse_signature(*sig_text);
    if (auto* e = std::get_if<QString>(&sig))
        return *e;
    if (auto e = minisign_verify(std::get<MinisignKey>(key), std::get<MinisignSignature>(sig), bytes))
        return update_signature_error_text(*e);
    // Handed out only after the verification passed, so the caller never sees the comment of a
    // refused signature.
    if (trusted_comment)
        *trusted_comment = std::get<MinisignSignature>(sig).trusted_comment;
    return std::nullopt;
}

} // namespace

std::optional<QString> update_verify(
    const QByteArray& bytes, const QString& signature_b64, const QString& key_b64)
{
    return verify_signature(bytes, signature_b64, key_b64, nullptr);
}

// Accepts a download only if one of the keys signed it and the signed comment names both the
// offered version and the file for this platform. nullopt means accepted. A signature alone is not
// enough, since every earlier release has a valid one too.
std::optional<QString> update_verify_release(const QByteArray& bytes, const QString& signature_b64,
    const QStringList& keys_b64, const QString& version, const QString& file)
{
    // The key id is compared before any byte is hashed: trying each key costs
    // nothing for the ones the signature does not name.
    const QString another_key = update_signature_error_text(kMinisignWrongKey);
    // Starting with the wrong-key refusal means that an empty key list refuses the file instead of
    // accepting it.
    std::optional<QString> refusal = another_key;
    QByteArray comment;
    for (const QString& key : keys_b64) {
        refusal = verify_signature(bytes, signature_b64, key, &comment);
        // Only "another key" goes on to the next one. Success or any other refusal ends the loop,
        // because the key the signature names has then been found or the signature cannot be read
        // at all. This depends on the refusal text being equal to the one built above.
        if (refusal != another_key)
            break;
    }
    if (refusal)
        return refusal;
    // The feed's version is not signed; an older signed file offered under a
    // newer number would otherwise pass.
    if (!update_trusted_comment_names_version(comment, version))
        return update_signature_error_text(QStringLiteral("ไม่ได้ลงนามเวอร์ชัน %1").arg(version_number(version)));
    // Nor is its platform: a file signed for another platform, of the same
    // version, would otherwise replace this program.
    // The file may be named with the version as the feed writes it or with its number.
    const QString number_file = QString(file).replace(QLatin1Char('-') + version + QLatin1Char('-'),
        QLatin1Char('-') + version_number(version) + QLatin1Char('-'));
    if (!update_trusted_comment_has(comment, "file", file)
        && !update_trusted_comment_has(comment, "file", number_file))
        return update_signature_error_text(QStringLiteral("ไม่ได้ลงนามไฟล์ %1").arg(file));
    return std::nullopt;
}

namespace {
// A step of the download on this machine's disk failed; the system's words go to the log.
const QString kDiskWriteFailed = QStringLiteral("เก็บไฟล์อัปเดตลงดิสก์ไม่ได้");
} // namespace

// Streams the release into a private folder, verifies it there and only then gives it its final
// name. A refusal before the request calls done at once, inside this call; later answers come from
// the exchange's callback. On success the folder is left to the caller, along with the hold that
// keeps it from being cleaned up.
void update_download(ServiceClient& client, const UpdateRelease& offer, const QStringList& keys_b64,
    const QString& stage_root, ProgressCell cell, std::function<void(DownloadResult)> done)
{
    auto refuse = [&done](const QString& error, const QString& detail = {}) {
        DownloadResult r;
        r.error = error;
        r.detail = detail;
        done(r);
    };
    // Never an older or equal release, whatever offer reaches this point.
    if (!version_is_newer(offer.version)) {
        refuse(QStringLiteral("เวอร์ชันนี้ไม่ใหม่กว่าที่ติดตั้งอยู่"));
        return;
    }
    // The version names the file below.
    if (!version_text_is_safe(offer.version)) {
        refuse(QStringLiteral("latest.json มีเลขเวอร์ชันที่ใช้ไม่ได้"));
        return;
    }
    if (!update_release_address_allowed(offer.url)) {
        refuse(QStringLiteral("ที่อยู่ไฟล์อัปเดตใช้ไม่ได้"));
        return;
    }
    const QString root = stage_root.isEmpty() ? QDir::tempPath() : stage_root;
    // Others who may rename in the parent could swap the folder for theirs.
    QString root_detail;
    // Asked before the folder is made: the private mode of the new folder protects its contents,
    // but not its name in the parent.
    if (const QString problem = update_stage_root_problem(root, &root_detail); !problem.isEmpty()) {
        refuse(problem, root_detail);
        return;
    }
    // A fresh folder that only this user can enter (QTemporaryDir: 0700); the
    // body streams into it and the folder goes again unless the file verifies.
    auto dir = std::make_shared<QTemporaryDir>(QDir(root).filePath(QStringLiteral("morkalin-update-XXXXXX")));
    if (!dir->isValid()) {
        refuse(kDiskWriteFailed, dir->errorString());
        return;
    }
    // In use from its first moment: a start of another copy leaves it alone.
    auto hold = std::make_shared<StageHold>(dir->path());
    const QString path = dir->filePath(QStringLiteral("MorkalinVoice-%1").arg(offer.version));
    // The ".part" name stays until the signature is verified, so a file with the final name is a
    // verified one.
    auto file = std::make_shared<QFile>(path + QStringLiteral(".part"));
    // Opened for reading too, because the same handle is mapped for the verification. NewOnly
    // fails if the name already exists instead of writing into that file.
    if (!file->open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        refuse(kDiskWriteFailed, file->errorString());
        return;
    }
    file->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Exchange ex;
    ex.url = offer.url;
    ex.timeout_ms = client.request_timeout_ms(QString());
    ex.inactivity_timeout = true; // large releases on slow links still finish
    ex.max_body = kUpdateDownloadLimit;
    // The exchange gets a bare pointer; the file stays alive because the callback below holds a
    // share of it.
    ex.sink = file.get();
    ex.progress = [cell](qint64 received, qint64 declared) {
        // Progress is kept in thousandths: 5 MB of a declared 20 MB stores 250. The floor of 1
        // prevents a division by zero when no length was declared, and the cap of 1000 holds when
        // more arrives than was declared.
        qint64 expected = std::max<qint64>(declared, 1);
        cell->store(uint32_t(std::min<qint64>(received * 1000 / expected, 1000)));
    };
    // The captured dir and file keep the staging folder and the open handle alive until the answer
    // is dealt with. If the callback is dropped without running, QTemporaryDir removes the folder.
    exchange_run(client.manager(), std::move(ex), [offer, keys_b64, dir, hold, file, path, done](Outcome o) {
        DownloadResult result;
        result.peak_held = o.peak_held;
        auto fail = [&](const QString& error, const QString& detail = {}) {
            // Nothing of a refused release stays on disk.
            file->close();
            dir->remove();
            result.error = error;
            result.detail = detail;
            done(result);
        };
        if (!o.responded)
            return fail(o.transport_error);
        if (o.status < 200 || o.status > 299)
            return fail(QStringLiteral("ดาวน์โหลดไม่ได้ (%1)").arg(o.status));
        if (o.too_large)
            return fail(QStringLiteral("ไฟล์อัปเดตใหญ่เกินไป"));
        // Bytes still in Qt's buffer would be missing from the mapping and from the size read
        // below.
        if (!file->flush())
            return fail(kDiskWriteFailed, file->errorString());
        // Verified from the file itself, mapped rather than read into memory.
        const qint64 size = file->size();
        // An empty file cannot be mapped. It goes on as an empty byte array and is left for the
        // verification to judge.
        uchar* mapped = size > 0 ? file->map(0, size) : nullptr;
        if (size > 0 && !mapped)
            return fail(kDiskWriteFailed, file->errorString());
        // No copy is made: the array points into the mapping and must not be read after unmap.
        // That is why the hash is taken before it.
        const QByteArray bytes
            = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size) : QByteArray();
        const auto refusal = update_verify_release(bytes, offer.signature, keys_b64, offer.version,
            update_release_file_name(offer.version, offer.platform));
        // What is run and installed later is checked against these bytes.
        if (!refusal)
            result.hash = QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_512);
        if (mapped)
            file->unmap(mapped);
        // The user gets the translated words, the log the verifier's own.
        if (refusal)
            return fail(update_refusal_shown_text(*refusal), *refusal);
        file->close();
        if (!file->rename(path))
            return fail(kDiskWriteFailed, file->errorString());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // From here on the folder outlives this object. Updater removes it through remove_staged,
        // or a later start does in update_settle_leftovers.
        dir->setAutoRemove(false);
        result.path = path;
        // Passing the hold on keeps the folder locked without a gap between the download and the
        // installation.
        result.hold = hold;
        done(result);
    });
}

namespace {

// The reason a file step failed, in the user's words; the system's own words
// go to the log.
QString install_reason_text(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("ไม่มีสิทธิ์เขียนในโฟลเดอร์ของโปรแกรม");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("พื้นที่ดิสก์ไม่พอ");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("ไม่พบไฟล์หรือโฟลเดอร์");
    default:
        return QStringLiteral("ระบบไฟล์ไม่ยอมให้ทำ");
    }
}

QString system_words(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes a folder's entries to disk: a rename in it lasts a power loss.
void sync_folder(const QString& folder)
{
    // A best effort: if the folder cannot be opened or synced, the rename has still taken place
    // and nothing is reported.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Nobody holds it: an exclusive lock is free. The lock is kept by fd's caller.
bool lock_if_free(int fd)
{
    // A negative descriptor counts as not free, so the result of open can be passed in unchecked.
    // LOCK_NB makes it give up at once while a StageHold or a running copy has its lock.
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Must stay the same as the start of the folder name in update_download. Clean-up, remove_staged
// and update_hold_own_staging know a staging folder by this prefix alone.
const QString kStagePrefix = QStringLiteral("morkalin-update-");

} // namespace

// Takes a shared lock on the folder, so the old copy and the new one started from it can hold it
// together, while lock_if_free fails for as long as either does. O_CLOEXEC keeps the lock from
// passing to programs started meanwhile.
StageHold::StageHold(const QString& folder)
    : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (m_fd >= 0 && ::flock(m_fd, LOCK_SH) != 0) {
        ::close(m_fd);
        // Without a lock the object still exists but holds nothing. The update goes on; only the
        // protection against another start's clean-up is missing.
        m_fd = -1;
    }
}

StageHold::~StageHold()
{
    // Closing the descriptor gives the lock back; the folder itself is not removed here.
    if (m_fd >= 0)
        ::close(m_fd);
}

// Reads the file in pieces, so its size does not matter for memory. An empty result means it could
// not be read, and callers must check for that before comparing, as two unreadable files would
// otherwise look equal.
QByteArray update_file_hash(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Blake2b_512);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result();
}

// An empty string means the folder can be used. It must belong to this user or to root, and if
// group or others may write in it, the sticky bit must be set so that they cannot rename what is
// not theirs. Root's folder with mode 1777 passes; mode 0775 does not.
QString update_stage_root_problem(const QString& root, QString* detail)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(root).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (detail)
            *detail = QStringLiteral("%1: no folder for the download").arg(root);
        return QStringLiteral("ไม่พบโฟลเดอร์ชั่วคราว");
    }
    const bool others_write = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    const bool foreign_owner = st.st_uid != ::geteuid() && st.st_uid != 0;
    if ((others_write && !(st.st_mode & S_ISVTX)) || foreign_owner) {
        if (detail)
            *detail = QStringLiteral("%1: mode %2, owner %3: others could swap the download")
                          .arg(root)
                          .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'))
                          .arg(st.st_uid);
        return QStringLiteral("โฟลเดอร์ชั่วคราวไม่ปลอดภัย (ผู้ใช้อื่นแก้ไฟล์ในนั้นได้)");
    }
    return QString();
}

// Tells whether the staged file is still the verified one, going from the outside in: the parent
// folder, the private folder, the file's type and at last its bytes. Empty means yes. It reads the
// whole file, so Updater runs it on the worker.
QString update_staged_problem(const QString& staged, const QByteArray& hash, QString* detail)
{
    auto refuse = [detail, &staged](const QString& why) {
        if (detail)
            *detail = QStringLiteral("%1: %2").arg(staged, why);
        return QStringLiteral("ไฟล์อัปเดตถูกเปลี่ยนหลังตรวจลายเซ็น");
    };
    const QString folder = QFileInfo(staged).absolutePath();
    if (const QString problem = update_stage_root_problem(QFileInfo(folder).absolutePath(), detail);
        !problem.isEmpty())
        return problem;
    struct stat st = {};
    // lstat does not follow a link put in the folder's place. No permission bit for group or
    // others may be set: 0700 & 077 is 0 and passes, while 0750 leaves 050 and is refused.
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)
        || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return refuse(QStringLiteral("its folder is not this user's alone"));
    if (::lstat(QFile::encodeName(staged).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(QStringLiteral("not a regular file"));
    // The empty hash is refused by itself, because an unreadable file also hashes to empty and the
    // two would match.
    if (hash.isEmpty() || update_file_hash(staged) != hash)
        return refuse(QStringLiteral("its bytes are not the ones verified"));
    return QString();
}

// Copies the staged file next to the target, checks the copy and renames it over the target. Until
// the rename the target is untouched, and on each earlier return QTemporaryFile removes the copy.
// Empty means installed; otherwise the result is the user's text and detail is for the log.
QString update_install_program(
    const QString& staged, const QByteArray& hash, const QString& target, QString* detail)
{
    // errno is read at once after the call that failed, before Qt can touch it.
    auto failed = [detail](const QString& step, int error, const QString& file, const QString& system) {
        if (detail)
            *detail = QStringLiteral("%1: %2").arg(file, system);
        return QStringLiteral("%1 (%2)").arg(step, install_reason_text(error));
    };
    const QString read_step = QStringLiteral("อ่านไฟล์อัปเดตที่ดาวน์โหลดไว้ไม่ได้");
    const QString write_step = QStringLiteral("เขียนโปรแกรมใหม่ไม่ได้");
    QFile source(staged);
    if (!source.open(QIODevice::ReadOnly)) {
        const int e = errno;
        return failed(read_step, e, staged, source.errorString());
    }
    QFileInfo info(target);
    // The copy must lie in the target's own folder, since a rename cannot cross file systems. Its
    // name follows the pattern update_settle_leftovers looks for, so a copy left by a crash is
    // found at a later start.
    QTemporaryFile sibling(
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".update-XXXXXX"));
    if (!sibling.open()) {
        const int e = errno;
        return failed(write_step, e, info.absolutePath(), sibling.errorString());
    }
    // Being written: a start meanwhile does not take it for a leftover.
    ::flock(sibling.handle(), LOCK_EX | LOCK_NB);
    // Copied piece by piece from the open file: the release is never held in
    // memory whole, and what is copied is what is compared.
    QCryptographicHash copied(QCryptographicHash::Blake2b_512);
    while (!source.atEnd()) {
        const QByteArray piece = source.read(1024 * 1024);
        // An empty piece before the end is a read error. Without this check the loop would not
        // end.
        if (piece.isEmpty()) {
            const int e = errno;
            return failed(read_step, e, staged, source.errorString());
        }
        copied.addData(piece);
        if (sibling.write(piece) != piece.size()) {
            const int e = errno;
            return failed(write_step, e, sibling.fileName(), sibling.errorString());
        }
    }
    // fsync below knows only what has reached the system, so Qt's own buffer must be emptied
    // first.
    if (!sibling.flush()) {
        const int e = errno;
        return failed(write_step, e, sibling.fileName(), sibling.errorString());
    }
    // Compares what was actually read here with the verified hash. A file changed after the last
    // check is caught before it can become the program.
    if (copied.result() != hash) {
        if (detail)
            *detail = QStringLiteral("%1: its bytes are not the ones verified").arg(staged);
        return QStringLiteral("ไฟล์อัปเดตถูกเปลี่ยนหลังตรวจลายเซ็น");
    }
    // An existing program keeps its permissions, so an update does not widen or narrow who may run
    // it; a new one gets 0755. The owner's read and execute bits are added either way.
    QFile::Permissions perms = info.exists() ? QFile::permissions(target)
                                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
            | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    sibling.setPermissions(perms | QFile::ExeOwner | QFile::ReadOwner);
    // Done before the rename, so that after a power loss the program's name does not point at
    // contents that never reached the disk.
    if (::fsync(sibling.handle()) != 0) {
        const int e = errno;
        return failed(write_step, e, sibling.fileName(), system_words(e));
    }
    // The position is at the end after writing, and addData reads from where it stands. Going back
    // to the start makes the second hash cover the whole copy.
    sibling.seek(0);
    QCryptographicHash written(QCryptographicHash::Blake2b_512);
    if (!written.addData(&sibling) || written.result() != hash) {
        if (detail)
            *detail = QStringLiteral("%1: the copy differs from the download").arg(sibling.fileName());
        return QStringLiteral("ไฟล์โปรแกรมใหม่เขียนไม่ครบ");
    }
    // One rename: the old program or the new one, never half of either.
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(QFile::encodeName(sibling.fileName()).constData(), to.constData()) != 0) {
        const int e = errno;
        return failed(QStringLiteral("แทนที่โปรแกรมเดิมไม่ได้"), e, target, system_words(e));
    }
    sibling.setAutoRemove(false);
    sync_folder(info.absolutePath());
    return QString();
}

QString update_program_folder_problem(const QString& target, QString* detail)
{
    const QString folder = QFileInfo(target).absolutePath();
    // The folder is what counts, not the program file: installing creates a new file there and
    // renames it, which needs write and search rights on the folder.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return QString();
    const int e = errno;
    if (detail)
        *detail = QStringLiteral("%1: %2").arg(folder, system_words(e));
    return QStringLiteral("ติดตั้งเวอร์ชันใหม่ไม่ได้ (%1)").arg(install_reason_text(e));
}

QString update_running_file()
{
    // As the application object finds it, without needing one yet.
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

QString update_program_file()
{
    // app_relaunch sets this variable for a copy started from the staging folder. That copy then
    // knows the installed program's path, although its own file lies elsewhere. An empty value
    // counts as not set.
    const QString set = qEnvironmentVariable(kProgramFileEnv);
    return set.isEmpty() ? update_running_file() : set;
}

namespace {

// The same bytes: a release that is the program already installed here.
bool same_file(const QString& a, const QString& b)
{
    // Different sizes settle it without reading either file.
    if (QFileInfo(a).size() != QFileInfo(b).size())
        return false;
    const QByteArray x = update_file_hash(a);
    return !x.isEmpty() && x == update_file_hash(b);
}

// Alive and no zombie: a detached program's parent is another process.
bool process_alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return pid <= 0;
    const QByteArray line = stat.read(4096);
    // The program name stands in brackets and may contain brackets and spaces itself, so the last
    // ") " is the one that ends it. In "812 (my (x) app) S 1" the state is the S after it.
    const qsizetype at = line.lastIndexOf(") ");
    return at >= 0 && at + 2 < line.size() && line[at + 2] != 'Z';
}

// No process of that id at all, not even one waiting to be reaped: a lock
// it held counts as stale only then.
bool process_gone(qint64 pid)
{
    // Signal 0 sends nothing and only asks whether the id exists. A refusal for lack of rights has
    // another errno and so still counts as present. Unlike in process_alive, an id of 0 or less
    // counts as gone.
    return pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
}

// Ends a process with the whole group it leads (what it started too); one
// in our own group alone.
void end_with_group(qint64 pid)
{
    if (pid <= 0)
        return;
    const pid_t group = ::getpgid(pid_t(pid));
    // Our own group is left out, as the signal would end this program too. The process itself is
    // signalled below in either case.
    if (group > 0 && group != ::getpgrp())
        ::kill(-group, SIGKILL);
    ::kill(pid_t(pid), SIGKILL);
}

// The download's folder goes whole; a file staged elsewhere alone.
void remove_staged(const QString& staged)
{
    QDir folder = QFileInfo(staged).absoluteDir();
    if (folder.dirName().startsWith(kStagePrefix))
        folder.removeRecursively();
    else
        QFile::remove(staged);
}

// One thread, so hashing, installing and removing run one after the other in the order they were
// queued. The pool is never deleted, so no destructor waits for a job when the program ends.
QThreadPool& file_worker()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setObjectName(QStringLiteral("morkalin-update-files"));
        return p;
    }();
    return *pool;
}

} // namespace

// Runs work on the worker thread and hands its text to done through post_to_ui. Work must not
// touch the view or an Updater. Further results go through shared pointers that work fills before
// it returns, as the detail texts do.
void update_file_work(QObject* context, std::function<QString()> work, std::function<void(QString)> done)
{
    QPointer<QObject> owner(context);
    file_worker().start([owner, work = std::move(work), done = std::move(done)] {
        const QString value = work();
        post_to_ui(owner, [value, done] { done(value); });
    });
}

// Cleans up what earlier updates left and returns one log line for each thing done. A hand-over
// still in progress stops it before anything is touched, since the files then belong to the old
// copy that waits.
QStringList update_settle_leftovers(const QString& program, const QString& marker, const QString& stage_root)
{
    QStringList settled;
    const QFileInfo prog(program);
    // The marker of a hand-over whose old copy still runs belongs to it.
    bool marker_left = false;
    // The link test is needed besides isFile, which follows links and is false for one that leads
    // nowhere.
    if (QFileInfo(marker).isFile() || QFileInfo(marker).isSymLink()) {
        QFile mark(marker);
        qint64 pid = 0;
        if (mark.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = mark.read(256).split('\n');
            // try_new_program writes the version on the first line and the old copy's process id
            // on the second: "1.4.0" and "812" give 812. A missing or unreadable second line gives
            // 0, and the marker is then treated as left over.
            pid = lines.value(1).trimmed().toLongLong();
        }
        // Our own id is excluded because the number may have been given out again: a marker from
        // an earlier run can carry it by chance.
        if (pid > 0 && pid != QCoreApplication::applicationPid() && process_alive(pid))
            return settled;
        marker_left = true;
        QFile::remove(marker);
        settled << QStringLiteral("update: removed the marker of an earlier hand-over");
    }
    // An older updater kept the old program by a second name while its new
    // one was unconfirmed.
    const QString previous
        = prog.absolutePath() + QStringLiteral("/.") + prog.fileName() + QStringLiteral(".previous");
    if (QFileInfo(previous).isFile() && !QFileInfo(previous).isSymLink()) {
        // A marker still present means the new program never got as far as removing it, so the
        // earlier one is put back. Without a marker, or if the rename fails, the second name is
        // just removed.
        if (marker_left
            && std::rename(QFile::encodeName(previous).constData(), QFile::encodeName(program).constData())
                == 0) {
            sync_folder(prog.absolutePath());
            settled << QStringLiteral("update: put back %1, its successor never showed").arg(previous);
        } else if (QFile::remove(previous)) {
            settled << QStringLiteral("update: removed %1").arg(previous);
        }
    }
    // Copies into place that never ended (the copy that wrote them holds them).
    const QStringList siblings
        = QDir(prog.absolutePath())
              .entryList({ QStringLiteral(".") + prog.fileName() + QStringLiteral(".update-*") },
                  QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : siblings) {
        const QString path = prog.absolutePath() + QLatin1Char('/') + name;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // The copy being written is locked by update_install_program, so only abandoned ones go.
        // The descriptor, and with it the lock, is kept until after the removal.
        if (lock_if_free(fd) && QFile::remove(path))
            settled << QStringLiteral("update: removed the unfinished copy %1").arg(path);
        if (fd >= 0)
            ::close(fd);
    }
    // This user's staging folders that no running copy holds; none where
    // others could have put one.
    if (!update_stage_root_problem(stage_root).isEmpty())
        return settled;
    const QStringList stages = QDir(stage_root)
                                   .entryList({ kStagePrefix + QLatin1Char('*') },
                                       QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::System);
    for (const QString& name : stages) {
        const QString path = QDir(stage_root).filePath(name);
        struct stat st = {};
        // Another user's folder of the same name is passed over, and so is anything that is no
        // longer a real folder since the listing.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)
            || st.st_uid != ::geteuid())
            continue;
        const int fd
            = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (lock_if_free(fd) && QDir(path).removeRecursively())
            settled << QStringLiteral("update: removed the staging folder %1").arg(path);
        if (fd >= 0)
            ::close(fd);
    }
    return settled;
}

// For a copy that runs out of a staging folder: it holds the folder itself, so that clean-up
// leaves it alone after the old copy lets go. Call it before update_settle_leftovers; flock also
// conflicts between two descriptors of one process, so the own clean-up respects it. Gives null
// when the program runs from elsewhere.
std::shared_ptr<StageHold> update_hold_own_staging(const QString& running_file)
{
    const QString folder = QFileInfo(running_file).absolutePath();
    if (!QFileInfo(folder).fileName().startsWith(kStagePrefix))
        return nullptr;
    return std::make_shared<StageHold>(folder);
}

// Checks the staged file on the worker, then starts it with the version argument and compares what
// it prints with the offer. done is called with an empty error when the file runs here and names
// the right version. It works without waiting, so the UI goes on meanwhile.
void update_check_staged(const QString& staged, const QByteArray& hash, const QString& version,
    const QString& own_program, int timeout_ms, QObject* context,
    std::function<void(QString error, QString detail)> done)
{
    // The bytes and the own program are read on the worker; the check runs
    // as soon as they are known to be the verified ones.
    auto problem = std::make_shared<QString>();
    auto ours = std::make_shared<bool>(false);
    update_file_work(
        context,
        [staged, hash, own_program, problem, ours] {
            QString detail;
            const QString error = update_staged_problem(staged, hash, &detail);
            *problem = detail;
            *ours = error.isEmpty() && same_file(staged, own_program);
            return error;
        },
        [=](const QString& error) {
            if (!error.isEmpty())
                return done(error, *problem);
            auto* process = new QProcess(context);
            process->setProgram(staged);
            process->setArguments({ QString::fromLatin1(kVersionArgument) });
            process->setStandardInputFile(QProcess::nullDevice());
            process->setProcessChannelMode(QProcess::SeparateChannels);
            // A group of its own, so that what it starts ends with it.
            process->setChildProcessModifier([] { ::setpgid(0, 0); });
            auto answered = std::make_shared<bool>(false);
            auto answer = [process, answered, done](const QString& error, const QString& detail) {
                // Several signals can follow one another for the same process. The first answer
                // wins, and the later ones find the flag set.
                if (std::exchange(*answered, true))
                    return;
                QObject::disconnect(process, nullptr, nullptr, nullptr);
                process->deleteLater();
                done(error, detail);
            };
            const QString file = QFileInfo(staged).fileName();
            QObject::connect(process, &QProcess::errorOccurred, process,
                [process, answer, file](QProcess::ProcessError e) {
                    // Only a failed start is answered here, because finished does not follow it. A
                    // crash also arrives as an error, but is answered by finished.
                    if (e == QProcess::FailedToStart)
                        answer(QStringLiteral("ไฟล์อัปเดตไม่ใช่โปรแกรมที่เปิดบนเครื่องนี้ได้"),
                            QStringLiteral("%1 --version did not start: %2")
                                .arg(file, process->errorString()));
                });
            auto late = std::make_shared<bool>(false);
            QObject::connect(process, &QProcess::finished, process,
                [process, answer, file, version, ours, late, timeout_ms](
                    int code, QProcess::ExitStatus status) {
                    // Asked first: a process ended by the timer looks like a crash, and the reason
                    // to report is that it took too long.
                    if (*late)
                        return answer(QStringLiteral("โปรแกรมใหม่ไม่ตอบภายใน %1 วินาที")
                                          .arg(timeout_ms / 1000.0, 0, 'g', 2),
                            QStringLiteral("%1 --version did not end within %2 ms; ended with its group")
                                .arg(file)
                                .arg(timeout_ms));
                    if (status != QProcess::NormalExit || code != 0)
                        return answer(QStringLiteral("โปรแกรมใหม่เปิดบนเครื่องนี้ไม่ได้"),
                            QStringLiteral("%1 --version ended with %2")
                                .arg(file,
                                    status == QProcess::NormalExit ? QStringLiteral("status %1").arg(code)
                                                                   : QStringLiteral("a crash")));
                    const QString printed = QString::fromUtf8(process->read(4096)).trimmed();
                    // A release that is the installed program itself says our own version.
                    const bool own = printed == QLatin1String(kOwnVersion) && *ours;
                    if (printed != version_number(version) && !own)
                        return answer(
                            QStringLiteral("โปรแกรมใหม่ไม่ใช่เวอร์ชัน v%1 ที่ประกาศไว้").arg(version_number(version)),
                            QStringLiteral("%1 --version printed \"%2\"").arg(file, printed.left(64)));
                    answer(QString(), QString());
                });
            // Past its time the whole group ends; the answer comes when it has.
            QTimer::singleShot(timeout_ms, process, [process, late] {
                *late = true;
                end_with_group(process->processId());
            });
            process->start();
        });
}

bool app_relaunch(const QString& program, qint64* pid, const QString& program_file)
{
    QString path = program.isEmpty() ? update_program_file() : program;
    if (path.isEmpty())
        return false;
    QProcess p;
    p.setProgram(path);
    if (!program_file.isEmpty()) {
        // A process environment set on QProcess replaces the inherited one whole, so the variable
        // is added to a copy of the current one.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kProgramFileEnv), program_file);
        p.setProcessEnvironment(env);
    }
    return p.startDetached(pid);
}

// Only prepares the progress timer. It runs from start_download until apply_download_result, and
// nothing is fetched before check_start is called.
Updater::Updater(ServiceClient& client, AppBridge& bridge, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_client(client)
    , m_view(bridge)
    , m_hooks(std::move(hooks))
{
    m_progress_timer.setInterval(80);
    connect(&m_progress_timer, &QTimer::timeout, this, [this] { show_progress(); });
}

void Updater::check_start(bool manual, const QString& site_url)
{
    AppBridgeUpdateView& view = m_view;
    if (manual)
        view.set_update_status_text(QStringLiteral("กำลังตรวจหาอัปเดต…"));
    std::optional<QString> env;
    if (qEnvironmentVariableIsSet("MORKALIN_FEED_URL"))
        env = qEnvironmentVariable("MORKALIN_FEED_URL");
    QStringList addresses = update_feed_addresses(site_url, m_hooks.default_site, env);
    const quint64 no = ++m_check_no;
    // The wish to announce stays until the newest check answers. If manual check 4 is overtaken by
    // automatic check 5, the answer to 4 is dropped and that of 5 is announced, so the "checking"
    // text does not stay.
    m_check_announced = m_check_announced || manual;
    QPointer<Updater> self(this);
    m_client.spawn([client = &m_client, addresses, self, no] {
        update_feed_fetch(*client, addresses, [self, no](UpdateCheckResult r) {
            post_to_ui([self, no, r] {
                if (self)
                    self->apply_check_answer(no, r);
            });
        });
    });
}

void Updater::apply_check_answer(quint64 check_no, const UpdateCheckResult& result)
{
    // An older check's answer is dropped; the newest one also ends the
    // "checking" text of any manual check it overtook.
    if (check_no != m_check_no)
        return;
    const bool announce = m_check_announced;
    m_check_announced = false;
    apply_check_result(result, announce);
}

// A manual check reports each outcome in the status text, an automatic one only brings an offer to
// the user's notice. A failed check leaves an earlier offer and m_pending as they were, so it can
// still be downloaded.
void Updater::apply_check_result(const UpdateCheckResult& result, bool manual)
{
    AppBridgeUpdateView& view = m_view;
    using Kind = UpdateCheckResult::Kind;
    // The texts put their own "v" before the number; the feed may write one too.
    const QString shown = version_number(result.offer.version);
    if (manual) {
        switch (result.kind) {
        case Kind::NoUpdate:
            view.set_update_status_text(
                QStringLiteral("✅ เป็นเวอร์ชันล่าสุดแล้ว (v%1)").arg(QLatin1String(kOwnVersion)));
            break;
        case Kind::Failure:
            view.set_update_status_text(QStringLiteral("❌ ตรวจหาอัปเดตไม่ได้: %1").arg(result.error));
            break;
        case Kind::Offer:
            view.set_update_status_text(QStringLiteral("⬆ มีเวอร์ชันใหม่ v%1 · กดปุ่มอัปเดตด้านบน").arg(shown));
            break;
        }
    }
    if (result.kind == Kind::NoUpdate) {
        view.set_update_available(false);
        m_pending.reset();
    } else if (result.kind == Kind::Offer) {
        // The same version found again raises no second toast, but m_pending is still replaced, as
        // its url or signature may have changed.
        bool same = shown == view.update_latest_version();
        // The reason an earlier version failed is not this one's.
        if (!same && view.update_progress() < 0.0f)
            view.set_update_version_text(QString());
        view.set_update_latest_version(shown);
        view.set_update_notes_text(update_notes_headline(result.offer.notes));
        view.set_update_available(true);
        if (!same && m_hooks.push_toast)
            m_hooks.push_toast(QStringLiteral("⬆ มีเวอร์ชันใหม่ v%1 · กดปุ่มอัปเดตด้านบน").arg(shown));
        m_pending = result.offer;
    }
}

QString Updater::program_path() const
{
    return m_hooks.program_path.isEmpty() ? update_program_file() : m_hooks.program_path;
}

// Starts only with an offer and while the progress is negative. That value means idle or failed; 0
// and more means a download or installation is under way, so a second press does nothing.
void Updater::start_download()
{
    AppBridgeUpdateView& view = m_view;
    if (!m_pending || view.update_progress() >= 0.0f)
        return;
    // Nothing is downloaded that could not be put in place.
    QString detail;
    if (const QString problem = update_program_folder_problem(program_path(), &detail); !problem.isEmpty()) {
        const QString shown
            = QStringLiteral("อัปเดตไม่ได้: %1 · ยังใช้เวอร์ชันเดิม v%2 ต่อ").arg(problem, QLatin1String(kOwnVersion));
        view.set_update_version_text(shown);
        view.set_update_status_text(shown);
        if (m_hooks.log_line)
            m_hooks.log_line(QStringLiteral("update refused before the download: %1").arg(detail));
        return;
    }
    // A copy, because a check that answers during the download may replace or clear m_pending.
    UpdateRelease offer = *m_pending;
    // The download writes the cell and the timer reads it, hence an atomic value that both share.
    m_cell = std::make_shared<std::atomic<uint32_t>>(0);
    view.set_update_progress(0.0f);
    view.set_update_version_text(QStringLiteral("กำลังดาวน์โหลด v%1…").arg(version_number(offer.version)));
    m_progress_timer.start();
    QPointer<Updater> self(this);
    ProgressCell cell = m_cell;
    QStringList keys = m_hooks.public_keys_b64;
    QString root = m_hooks.stage_root;
    m_client.spawn([client = &m_client, offer, cell, keys, root, self] {
        update_download(*client, offer, keys, root, cell, [self, version = offer.version](DownloadResult r) {
            post_to_ui([self, r, version] {
                if (self)
                    self->apply_download_result(r, version);
            });
        });
    });
}

void Updater::show_progress()
{
    AppBridgeUpdateView& view = m_view;
    if (!m_cell || view.update_progress() >= 0.95f)
        return;
    float p = float(m_cell->load()) / 1000.0f;
    // The download fills only 95 percent of the bar and the rest comes with the verified result: a
    // cell of 500 shows as 0.475 while the text says 50%. Once the bar has reached 0.95, the check
    // above leaves it alone.
    view.set_update_progress(0.95f * p);
    view.set_update_version_text(QStringLiteral("กำลังดาวน์โหลด %1%").arg(qint64(std::round(p * 100.0f))));
}

void Updater::log(const QString& line) const
{
    if (m_hooks.log_line)
        m_hooks.log_line(line);
}

void Updater::apply_download_result(const DownloadResult& result, const QString& version)
{
    m_progress_timer.stop();
    m_cell.reset();
    AppBridgeUpdateView& view = m_view;
    // An empty path is the sign of failure. Setting the progress back to -1 lets start_download
    // run again with the offer that is still pending.
    if (result.path.isEmpty()) {
        view.set_update_progress(-1.0f);
        view.set_update_version_text(
            QStringLiteral("อัปเดตไม่สำเร็จ: %1 · กดไข่อีกครั้งเพื่อลองใหม่").arg(result.error));
        // The version section says why, not only the egg resetting.
        view.set_update_status_text(QStringLiteral("อัปเดตไม่สำเร็จ: %1").arg(result.error));
        log(QStringLiteral("update failed: %1").arg(result.detail.isEmpty() ? result.error : result.detail));
        return;
    }
    // Kept here so that the staging folder stays locked until the update is installed or has
    // failed.
    m_hold = result.hold;
    view.set_update_progress(1.0f);
    view.set_update_version_text(QStringLiteral("ฟักแล้ว! กำลังเปิด v%1…").arg(version_number(version)));
    log(QStringLiteral("update: v%1 downloaded, restarting into the installer").arg(version_number(version)));
    QPointer<Updater> self(this);
    QString path = result.path;
    QByteArray hash = result.hash;
    // The progress stays at 1 during this pause, so no second download can begin. The path and the
    // hash are handed on by value, as the result is gone by then.
    QTimer::singleShot(1200, this, [self, path, version, hash] {
        if (self)
            self->launch(path, version, hash);
    });
}

void Updater::launch(const QString& staged, const QString& version, const QByteArray& hash)
{
    // The dry run ends with the staged file in place and its folder still held; nothing is started
    // or removed.
    if (qEnvironmentVariableIsSet("MORKALIN_UPDATE_DRYRUN")) {
        log(QStringLiteral("update dry run: would start %1").arg(staged));
        return;
    }
    // Only a program that runs here, and is the version offered, is tried.
    QPointer<Updater> self(this);
    update_check_staged(staged, hash, version, program_path(), m_hooks.check_ms, this,
        [self, staged, version, hash](const QString& error, const QString& detail) {
            if (!self)
                return;
            if (!error.isEmpty())
                return self->install_failed(staged, error, detail);
            self->try_new_program(staged, version, hash);
        });
}

// The hand-over goes in a fixed order: check the bytes, write the marker, let hand_over give up
// what the new copy needs, then start it. A failure before hand_over goes straight to
// install_failed; a later one must go through take_back_from, so that the take_back hook runs.
void Updater::try_new_program(const QString& staged, const QString& version, const QByteArray& hash)
{
    // Checked again right before it runs, as it will be before it is installed.
    auto detail = std::make_shared<QString>();
    QPointer<Updater> self(this);
    update_file_work(
        this, [staged, hash, detail] { return update_staged_problem(staged, hash, detail.get()); },
        [self, staged, version, hash, detail](const QString& error) {
            if (!self)
                return;
            if (!error.isEmpty())
                return self->install_failed(staged, error, *detail);
            const QString& marker = self->m_hooks.started_marker;
            // Written first: the new copy removes it at its first frame, and a
            // later start knows from it what this hand-over left.
            QFile mark(marker);
            // Without a marker there would be no way to tell that the new window is up, so an
            // empty path or a failed write stops the update here. The two lines are read back by
            // update_settle_leftovers and must keep their order.
            if (marker.isEmpty() || !mark.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || mark.write(version_number(version).toUtf8() + '\n'
                       + QByteArray::number(QCoreApplication::applicationPid()) + '\n')
                    < 0
                || !mark.flush()) {
                return self->install_failed(staged, QStringLiteral("บันทึกไฟล์ในโฟลเดอร์ตั้งค่าไม่ได้"),
                    QStringLiteral("%1: %2").arg(marker, mark.errorString()));
            }
            mark.close();
            if (self->m_hooks.hand_over)
                self->m_hooks.hand_over();
            // The new release runs from where it was verified; the program
            // file stays the old one until the new one has shown it works.
            qint64 pid = 0;
            const QString target = self->program_path();
            const bool started = self->m_hooks.relaunch ? self->m_hooks.relaunch(staged, target, &pid)
                                                        : app_relaunch(staged, &pid, target);
            if (!started)
                return self->take_back_from(0, staged, QStringLiteral("เปิดโปรแกรมใหม่ไม่ได้"),
                    QStringLiteral("%1 did not start").arg(staged));
            self->m_view.set_update_version_text(
                QStringLiteral("กำลังรอ v%1 เปิดขึ้นมา…").arg(version_number(version)));
            self->log(QStringLiteral("update: v%1 started from %2, waiting for its window")
                          .arg(version_number(version), staged));
            self->watch_new_program(staged, version, hash, pid);
        });
}

// Asks every 100 ms how the new copy is doing. The marker's removal means its window is up; after
// that it must stay alive for running_ms before it is installed. If it ends early, or the marker
// is still there after confirm_ms, the old program takes over again.
void Updater::watch_new_program(
    const QString& staged, const QString& version, const QByteArray& hash, qint64 pid)
{
    auto since = std::make_shared<QElapsedTimer>();
    auto shown = std::make_shared<QElapsedTimer>();
    since->start();
    // take_back_from uses the same timer, so the handler of an earlier phase must go first or both
    // would run on each tick.
    m_confirm_timer.disconnect(this);
    m_confirm_timer.setInterval(100);
    connect(&m_confirm_timer, &QTimer::timeout, this, [this, since, shown, staged, version, hash, pid] {
        const QString& marker = m_hooks.started_marker;
        const bool alive = process_alive(pid);
        const bool window_up = !QFileInfo(marker).exists() && !QFileInfo(marker).isSymLink();
        // The first tick without the marker starts this clock, and its being valid records that
        // the window has shown. From then on confirm_ms no longer applies.
        if (window_up && !shown->isValid()) {
            shown->start();
            m_view.set_update_version_text(QStringLiteral("กำลังติดตั้ง v%1…").arg(version_number(version)));
        }
        if (!alive) {
            m_confirm_timer.stop();
            if (!shown->isValid())
                return take_back_from(pid, staged, QStringLiteral("โปรแกรมใหม่เปิดไม่ขึ้น"),
                    QStringLiteral("%1 ended before its window showed").arg(staged));
            return take_back_from(pid, staged, QStringLiteral("โปรแกรมใหม่ปิดไปเองหลังเปิดขึ้นมา"),
                QStringLiteral("%1 ended %2 ms after its window showed").arg(staged).arg(shown->elapsed()));
        }
        if (shown->isValid() && shown->elapsed() >= m_hooks.running_ms) {
            m_confirm_timer.stop();
            return install_confirmed(staged, version, hash, pid);
        }
        if (!shown->isValid() && since->elapsed() >= m_hooks.confirm_ms) {
            m_confirm_timer.stop();
            take_back_from(pid, staged, QStringLiteral("โปรแกรมใหม่เปิดไม่ขึ้น"),
                QStringLiteral("%1 did not show its window within %2 ms")
                    .arg(staged)
                    .arg(m_hooks.confirm_ms));
        }
    });
    m_confirm_timer.start();
}

// Installs on the worker, where the bytes are compared with the hash once more. On success this
// copy lets go of the folder and quits; on failure the new copy is ended and the old program goes
// on, although the new one had started well.
void Updater::install_confirmed(
    const QString& staged, const QString& version, const QByteArray& hash, qint64 pid)
{
    const QString target = program_path();
    auto detail = std::make_shared<QString>();
    QPointer<Updater> self(this);
    update_file_work(
        this,
        [staged, hash, target, detail] {
            const QString error = update_install_program(staged, hash, target, detail.get());
            // The new copy runs on from its file, which needs no name. A
            // large file's removal takes a while too: here, off the UI thread.
            if (error.isEmpty())
                remove_staged(staged);
            return error;
        },
        [self, staged, version, pid, detail](const QString& error) {
            if (!self)
                return;
            if (!error.isEmpty())
                return self->take_back_from(pid, staged, error, *detail);
            self->m_hold.reset();
            self->log(
                QStringLiteral("update: the new copy started; v%1 installed").arg(version_number(version)));
            if (self->m_hooks.quit)
                self->m_hooks.quit();
        });
}

// Ends the new copy and waits for it to be gone before the take_back hook runs. The marker is
// removed so that the next start does not read it as an unfinished hand-over. An id of 0 skips the
// ending and counts as gone.
void Updater::take_back_from(qint64 pid, const QString& staged, const QString& error, const QString& detail)
{
    m_confirm_timer.stop();
    if (pid > 0 && process_alive(pid))
        end_with_group(pid);
    QFile::remove(m_hooks.started_marker);
    // Its lock counts as stale only once the process is gone altogether.
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    m_confirm_timer.disconnect(this);
    m_confirm_timer.setInterval(20);
    connect(&m_confirm_timer, &QTimer::timeout, this, [this, since, pid, staged, error, detail] {
        const bool gone = process_gone(pid);
        // The wait has a limit: after gone_ms the old program takes over even if the process is
        // still there, and the log line says which of the two it was.
        if (!gone && since->elapsed() < m_hooks.gone_ms)
            return;
        m_confirm_timer.stop();
        if (m_hooks.take_back)
            m_hooks.take_back();
        install_failed(staged, error,
            detail
                + (gone ? QStringLiteral("; the old program stays")
                        : QStringLiteral("; the new copy was still there after %1 ms").arg(m_hooks.gone_ms)));
    });
    m_confirm_timer.start();
}

// The common end of the failures after the download. The staged files go first; then the texts
// appear and the progress returns to -1, so a new attempt cannot start while the old files are
// still being removed.
void Updater::install_failed(const QString& staged, const QString& error, const QString& detail)
{
    // Told once what was staged is gone (a large file's removal is done on
    // the worker, off the UI thread).
    QPointer<Updater> self(this);
    update_file_work(
        this,
        [staged] {
            remove_staged(staged);
            return QString();
        },
        [self, error, detail](const QString&) {
            if (!self)
                return;
            AppBridgeUpdateView& view = self->m_view;
            const QString shown = QStringLiteral("อัปเดตไม่สำเร็จ: %1 · ยังใช้เวอร์ชันเดิม v%2 ต่อ")
                                      .arg(error, QLatin1String(kOwnVersion));
            view.set_update_progress(-1.0f);
            view.set_update_version_text(shown);
            view.set_update_status_text(shown);
            self->log(QStringLiteral("update install failed: %1").arg(detail));
            // Let go only after the removal, so that another copy starting meanwhile does not
            // clean up the same folder at the same time.
            self->m_hold.reset();
        });
}

} // namespace net
