/*
 * Turns the bytes of a JSON settings file into a checked document, and converts single JSON values
 * to and from the member types of a settings record. On reading, parse_strict comes first;
 * read_record then asks holds_unreadable about each value before handing it to the read_value
 * overload for the member's type. On writing, write_record collects the write_value results and
 * dump_pretty makes the bytes. Each read_value returns false on a mismatch and leaves its output
 * as it was. Nothing is kept between calls.
 */
#include "config/recordio.h"

#include "net/json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

namespace recordio {

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 when the
// byte there starts none (a stray continuation byte, an overlong form, a
// surrogate, beyond U+10FFFF, cut short).
qsizetype utf8_sequence(const QByteArray& text, qsizetype i)
{
    // Past the end this reads as 0, which is below every continuation range, so a sequence cut
    // short fails without bounds checks of its own.
    const auto at = [&](qsizetype k) { return k < text.size() ? uchar(text[k]) : 0u; };
    const uchar b = at(i);
    if (b < 0x80)
        return 1;
    qsizetype n = 0;
    uchar lo = 0x80, hi = 0xBF; // the range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall through to the refusal.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        // The second byte alone settles these cases: E0 80 would be overlong, and ED A0 would
        // begin the surrogates at U+D800.
        lo = b == 0xE0 ? 0xA0 : 0x80;
        hi = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        // F0 90 begins U+10000 and F4 8F ends at U+10FFFF.
        lo = b == 0xF0 ? 0x90 : 0x80;
        hi = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at(i + 1) < lo || at(i + 1) > hi)
        return 0;
    for (qsizetype k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return n;
}

// The text with each byte that is not part of well-formed UTF-8 replaced by
// kUnreadableMark.
QByteArray mark_unreadable(const QByteArray& text)
{
    QByteArray out;
    // Start of the stretch not yet copied to out; good bytes are copied in runs, not one by one.
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (const qsizetype n = utf8_sequence(text, i); n > 0) {
            i += n;
            continue;
        }
        out.append(text.constData() + copied, i - copied).append(kUnreadableMark);
        // Steps over one byte only, so the next is tried as a start: E2 82 41 gives two marks and
        // then "A".
        copied = ++i;
    }
    // A replacement leaves copied at 1 or more, so 0 means the text was well-formed throughout.
    if (copied == 0)
        return text;
    return out.append(text.constData() + copied, text.size() - copied);
}

} // namespace

// Object keys count as well as values. A U+FDD0 properly encoded or escaped in the file looks the
// same as a mark and counts too.
bool holds_unreadable(const json& v)
{
    if (v.is_string())
        return v.get_ref<const std::string&>().find(kUnreadableMark) != std::string::npos;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key().find(kUnreadableMark) != std::string::npos || holds_unreadable(it.value()))
                return true;
        return false;
    }
    if (v.is_array()) {
        for (const auto& e : v)
            if (holds_unreadable(e))
                return true;
    }
    return false;
}

std::optional<json> parse_strict(const QByteArray& raw, bool allow_array)
{
    // Must come before the parse: the JSON library refuses ill-formed UTF-8, so one bad byte in a
    // string would otherwise cost the whole file.
    const QByteArray text = mark_unreadable(raw);
    // A NUL byte would end the parser's input early (see net::parse_json_value).
    if (text.contains('\0')
        || net::json_nesting_exceeds(std::string_view(text.constData(), size_t(text.size()))))
        return std::nullopt;
    // Keys seen per open object, so a repeated key is caught at any depth of
    // the top-level object where the table reads.
    std::vector<std::set<std::string>> seen;
    bool repeated = false;
    // Keys directly inside the top-level object arrive with depth 1, so {"a":1,"a":2} sets
    // repeated. The callback returns true throughout because false would drop the value; the
    // refusal waits until the parse is over.
    json::parser_callback_t cb = [&](int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
            seen.emplace_back();
            break;
        case json::parse_event_t::object_end:
            if (!seen.empty())
                seen.pop_back();
            break;
        case json::parse_event_t::key:
            if (depth == 1 && !seen.empty() && !seen.back().insert(parsed.get<std::string>()).second)
                repeated = true;
            break;
        default:
            break;
        }
        return true;
    };
    json doc;
    try {
        // The last two arguments ask for exceptions on errors and for comments to be refused.
        doc = json::parse(text.begin(), text.end(), cb, true, false);
    } catch (const json::exception&) {
        return std::nullopt;
    }
    if (repeated)
        return std::nullopt;
    if (!doc.is_object() && !(allow_array && doc.is_array()))
        return std::nullopt;
    return doc;
}

bool read_value(const json& v, QString& out)
{
    if (!v.is_string())
        return false;
    out = QString::fromStdString(v.get<std::string>());
    return true;
}

bool read_value(const json& v, std::optional<QString>& out)
{
    if (v.is_null()) {
        out.reset();
        return true;
    }
    QString s;
    if (!read_value(v, s))
        return false;
    out = s;
    return true;
}

// The parser stores integers without a minus sign as unsigned, the others as signed, hence two
// branches. 4294967295 fits; 4294967296, -1 and 5.0 are refused.
bool read_value(const json& v, quint32& out)
{
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= 0xFFFFFFFFull) {
        out = quint32(v.get<std::uint64_t>());
        return true;
    }
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= 0
        && v.get<std::int64_t>() <= 0xFFFFFFFFll) {
        out = quint32(v.get<std::int64_t>());
        return true;
    }
    return false;
}

bool read_value(const json& v, qint32& out)
{
    if (!v.is_number_integer())
        return false;
    // Compared while still unsigned: 18446744073709551615 cast to int64 would become -1 and pass
    // the range check below.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > std::uint64_t(INT32_MAX))
            return false;
        out = qint32(v.get<std::uint64_t>());
        return true;
    }
    const std::int64_t n = v.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX)
        return false;
    out = qint32(n);
    return true;
}

bool read_value(const json& v, double& out)
{
    if (!v.is_number())
        return false;
    out = v.get<double>();
    return true;
}

bool read_value(const json& v, std::optional<double>& out)
{
    if (v.is_null()) {
        out.reset();
        return true;
    }
    double d = 0;
    if (!read_value(v, d))
        return false;
    out = d;
    return true;
}

// The negated comparison also refuses NaN, which compares false with everything. 1e39 is refused.
bool read_value(const json& v, float& out)
{
    // A number beyond the float range has no float value at all.
    if (!v.is_number() || !(std::abs(v.get<double>()) <= double(std::numeric_limits<float>::max())))
        return false;
    out = float(v.get<double>());
    return true;
}

bool read_value(const json& v, bool& out)
{
    if (!v.is_boolean())
        return false;
    out = v.get<bool>();
    return true;
}

bool read_value(const json& v, QMap<QString, bool>& out)
{
    if (!v.is_object())
        return false;
    // Filled aside, so one entry that is not a boolean leaves out whole. On success the old
    // entries are replaced, not merged.
    QMap<QString, bool> m;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it->is_boolean())
            return false;
        m.insert(QString::fromStdString(it.key()), it->get<bool>());
    }
    out = m;
    return true;
}

bool read_value(const json& v, QStringList& out)
{
    if (!v.is_array())
        return false;
    QStringList list;
    for (const auto& e : v) {
        if (!e.is_string())
            return false;
        list << QString::fromStdString(e.get<std::string>());
    }
    out = list;
    return true;
}

json write_value(const QString& v)
{
    return v.toStdString();
}

json write_value(const std::optional<QString>& v)
{
    return v ? write_value(*v) : json(nullptr);
}

json write_value(quint32 v)
{
    return std::uint64_t(v);
}

json write_value(qint32 v)
{
    return std::int64_t(v);
}

json write_value(double v)
{
    // The library prints a non-finite number as null, which read_value for a double refuses, and
    // that would make read_record reject the whole record.
    return std::isfinite(v) ? json(v) : json(0.0);
}

json write_value(const std::optional<double>& v)
{
    // Null is fine here: it reads back as an empty optional.
    return v && std::isfinite(*v) ? json(*v) : json(nullptr);
}

json write_value(float v)
{
    if (!std::isfinite(v))
        v = 100.0f;
    // The double nearest to the shortest f32 text, so the JSON writer prints
    // that text (80.1, not 80.09999847412109).
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating NUL, so the string is cut at res.ptr before strtod sees it.
    return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

json write_value(bool v)
{
    return v;
}

json write_value(const QMap<QString, bool>& v)
{
    json o = json::object();
    // QMap iterates in key order and ordered_json keeps insertion order, so equal maps give equal
    // text.
    for (auto it = v.begin(); it != v.end(); ++it)
        o[it.key().toStdString()] = it.value();
    return o;
}

json write_value(const QStringList& v)
{
    json a = json::array();
    for (const QString& s : v)
        a.push_back(s.toStdString());
    return a;
}

QByteArray dump_pretty(const json& object)
{
    // Non-ASCII text stays as UTF-8 instead of escapes, and ill-formed bytes in a string are
    // replaced instead of throwing.
    return QByteArray::fromStdString(object.dump(2, ' ', false, json::error_handler_t::replace));
}

} // namespace recordio
