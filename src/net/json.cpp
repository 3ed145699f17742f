/*
 * Turns bytes from the service into JSON values and reads them out as bounded texts, numbers and
 * flags. Bytes pass the nesting check, then the NUL check, then the mending of broken texts, and
 * only then reach nlohmann's parser, either as a whole tree or through a handler that drops what
 * exceeds its bounds while reading. The readers after that go through json_member, so a missing
 * key, a wrong type or a parent that is no object ends in each reader's fallback instead of an
 * exception. Texts meant for display are cut afterwards, by text_bounded or name_bounded. Nothing
 * is remembered between calls; the static empty values are constant and handed out by reference.
 */
#include "net/json.h"

#include <QLoggingCategory>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcJson, "morkalin.net.json")

namespace net {

bool json_nesting_exceeds(std::string_view bytes, int limit)
{
    // Brackets inside strings do not count; whether the rest is valid JSON is
    // the parser's question.
    int depth = 0;
    // Quotes are tracked without checking the rest of the syntax, so this can run on raw bytes
    // before any tree exists. It uses constant memory and no recursion, whatever the input nests.
    bool in_string = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // A backslash takes the next byte with it, so the quote in \" does not end the string. If
        // the backslash is the last byte, i passes the end and the loop stops.
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[1]]" passes and "[[[" is refused at its third bracket.
            if (++depth > limit)
                return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Closing brackets with nothing open are not counted. Otherwise "]]]" would take the
            // depth to -3 and let three more levels through than the limit allows.
            --depth;
        }
    }
    return false;
}

namespace {

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of an escape "\uXXXX" starting at i, or -1.
int escaped_unit(std::string_view b, size_t i)
{
    // The length is tested first because the caller also asks about i + 6, which may lie at or
    // past the end of b. That simply reads as no escape.
    if (i + 6 > b.size() || b[i] != '\\' || b[i + 1] != 'u')
        return -1;
    int unit = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
        const int d = hex_digit(b[k]);
        if (d < 0)
            return -1;
        // Four hex digits build the unit from the left: "00e9" runs 0, 0, 14, 233, which is 0xE9.
        unit = unit * 16 + d;
    }
    return unit;
}

// The length of the well-formed UTF-8 sequence at i, or 0.
size_t utf8_sequence(std::string_view b, size_t i)
{
    // Reading past the end yields 0, which is never a continuation byte, so a sequence cut off by
    // the end of the input counts as malformed without separate length checks.
    const auto at = [&](size_t k) { return k < b.size() ? static_cast<unsigned char>(b[k]) : 0u; };
    const unsigned c = at(i);
    const auto cont
        = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // No overlong forms and no encoded surrogates.
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // After 0xF0 a second byte below 0x90 would be an overlong form, and after 0xF4 one above
        // 0x8F would pass U+10FFFF.
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

} // namespace

std::optional<std::string> json_mend_strings(std::string_view b, int* mended)
{
    std::string out;
    bool copying = false;
    int count = 0;
    size_t done = 0; // bytes of b already in out
    // Copies lazily: the bytes between the last replacement and this one go over unchanged, then
    // the substitute. Replacements must come in rising order, since done only moves forward. Input
    // that needs no mending is never copied.
    const auto replace = [&](size_t from, size_t length, std::string_view with) {
        if (!copying) {
            out.reserve(b.size() + 16);
            copying = true;
        }
        out.append(b.substr(done, from - done));
        out.append(with);
        done = from + length;
        ++count;
    };
    bool in_string = false;
    for (size_t i = 0; i < b.size();) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        // Bytes outside strings pass through untouched, even broken ones; whether they are
        // acceptable is left to the parser.
        if (!in_string) {
            in_string = c == '"';
            ++i;
        } else if (c == '"') {
            in_string = false;
            ++i;
        } else if (c == '\\') {
            const int unit = escaped_unit(b, i);
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                const int low = escaped_unit(b, i + 6);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    i += 12;
                } else {
                    replace(i, 6, "\\ufffd");
                    i += 6;
                }
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                replace(i, 6, "\\ufffd");
                i += 6;
            } else {
                // Two bytes are skipped so that an escaped quote or backslash is not taken for the
                // end of the string or the start of another escape.
                i += 2; // the parser judges every other escape
            }
        } else if (c < 0x80) {
            ++i;
        } else if (const size_t n = utf8_sequence(b, i)) {
            i += n;
        } else {
            // One byte is replaced at a time, so reading resumes at the very next byte and a valid
            // character after a broken one is not lost. Two stray bytes give two U+FFFD.
            replace(i, 1, "\xEF\xBF\xBD");
            ++i;
        }
    }
    // The count is written even when it is 0 and no text is returned.
    if (mended)
        *mended = count;
    if (!copying)
        return std::nullopt;
    out.append(b.substr(done));
    return out;
}

namespace {

// The bytes as the parser may take them: refused when nested too deep or
// holding a NUL byte (the parser would take it for the end of the input and
// accept whatever follows; JSON has no raw NUL anywhere, not even in a
// string). A broken text (a lone surrogate where a name was cut inside an
// emoji, bytes that are no UTF-8) costs that text alone, not the whole value:
// it is mended into storage.
std::optional<std::string_view> parser_input(std::string_view bytes, std::string& storage)
{
    // Comes before mending, so input nested too deep is refused without being copied.
    if (json_nesting_exceeds(bytes)) {
        qCWarning(lcJson) << "JSON refused: nested deeper than" << kJsonMaxDepth << "levels";
        return std::nullopt;
    }
    if (bytes.find('\0') != std::string_view::npos)
        return std::nullopt;
    int mended = 0;
    if (std::optional<std::string> whole = json_mend_strings(bytes, &mended)) {
        qCWarning(lcJson) << "JSON:" << mended << "malformed character(s) in texts replaced by U+FFFD";
        storage = std::move(*whole);
        // The view now points into the caller's storage, which must stay alive and unchanged until
        // parsing is over. Without mending it points into the original bytes instead.
        return std::string_view(storage);
    }
    return bytes;
}

} // namespace

std::optional<Json> parse_json_value(std::string_view bytes)
{
    std::string storage;
    const std::optional<std::string_view> input = parser_input(bytes, storage);
    if (!input)
        return std::nullopt;
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // which must be told apart from a valid null.
    Json v = Json::parse(input->begin(), input->end(), nullptr, false);
    if (v.is_discarded())
        return std::nullopt;
    return v;
}

std::optional<Json> parse_json_value(const QByteArray& bytes)
{
    return parse_json_value(std::string_view(bytes.constData(), size_t(bytes.size())));
}

namespace {

// The length of s cut to at most max bytes without splitting a UTF-8 sequence.
size_t utf8_cut(const std::string& s, size_t max)
{
    // Steps back while the first byte left out is a continuation byte. For "aé" (61 C3 A9) and a
    // max of 2, that byte is A9, so n falls to 1 and the whole "é" goes. When nothing is left out
    // there is nothing to step back from.
    size_t n = std::min(max, s.size());
    while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

// Builds the tree from the parser's events, keeping each array or object to
// its first bounds.max_entries entries and each text to bounds.max_text_bytes.
// An entry past the bound (and everything inside it) is skipped as it is
// read, so it costs no more than reading its bytes: a message of a million
// empty entries costs what one of a few hundred does.
class BoundedTree
{
public:
    explicit BoundedTree(JsonBounds bounds)
        : m_bounds(bounds)
    {
    }

    // The handlers answer true even for an entry they drop, because false would stop the parser
    // and fail the whole value. Only a syntax error does that.
    bool null() { return put(Json(nullptr)); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return put(Json(v)); }
    bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }
    bool string(std::string& v)
    {
        if (m_skipping)
            return true;
        // The slot is taken before the text is cut, so a text that is dropped altogether is
        // counted once, by slot() or key(), and not again as cut.
        Json* to = slot();
        if (!to)
            return true;
        if (v.size() > m_bounds.max_text_bytes) {
            v.resize(utf8_cut(v, m_bounds.max_text_bytes));
            ++m_dropped;
        }
        *to = std::move(v);
        return true;
    }

    bool start_object(size_t) { return open(Json::value_t::object); }
    bool start_array(size_t) { return open(Json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array()
    {
        // A list that is a member of the top-level object: its length as sent.
        if (!m_skipping && m_levels.size() == 2 && m_levels[0].value->is_object())
            m_lengths[m_levels[1].name] = m_levels[1].entries;
        return close();
    }

    bool key(std::string& k)
    {
        if (m_skipping)
            return true;
        Level& top = m_levels.back();
        // The entry is counted before the test, so members past the bound still count. A member is
        // dropped for its position or for an overlong key, and slot() reads that decision when the
        // value arrives.
        top.member_kept = ++top.entries <= m_bounds.max_entries && k.size() <= m_bounds.max_text_bytes;
        if (!top.member_kept)
            ++m_dropped;
        else
            top.key = std::move(k);
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    Json& result() { return m_root; }
    int dropped() const { return m_dropped; }
    JsonListLengths& lengths() { return m_lengths; }

private:
    struct Level
    {
        // Points into the tree under m_root, which owns the container.
        Json* value;
        size_t entries = 0;
        bool member_kept = false; // objects: whether the member being read is kept, under key
        std::string key;
        std::string name; // a container that is a member of the top-level object: its key
    };

    // Where the next value goes: none when it is past its container's bound.
    Json* slot()
    {
        if (m_levels.empty())
            return &m_root;
        Level& top = m_levels.back();
        // The key is moved into the object here, so it can be used only once per member. A
        // repeated key finds the member already there and the later value overwrites it, though
        // both counted towards the bound.
        if (top.value->is_object())
            return top.member_kept ? &(*top.value)[std::move(top.key)] : nullptr;
        if (++top.entries > m_bounds.max_entries) {
            ++m_dropped;
            return nullptr;
        }
        // A null holds the place and the caller assigns over it. The pointer is good only until
        // the array takes another entry.
        top.value->push_back(nullptr);
        return &top.value->back();
    }

    bool put(Json v)
    {
        if (m_skipping)
            return true;
        if (Json* to = slot())
            *to = std::move(v);
        return true;
    }

    // The container's slot stays where it is while it is read: its parent
    // takes no other entry before it ends.
    bool open(Json::value_t type)
    {
        if (m_skipping) {
            ++m_skipping;
            return true;
        }
        // Must be read before slot(), which moves the key away. It is set only for direct members
        // of a top-level object, the ones whose list lengths end_array() records.
        std::string name
            = m_levels.size() == 1 && m_levels[0].value->is_object() ? m_levels[0].key : std::string();
        Json* to = slot();
        if (!to) {
            // The dropped container itself is level 1. For a dropped [[],[]] the depth runs 1, 2,
            // 1, 2, 1, 0, and at 0 the entries of the parent are read again. The drop is counted
            // once, whatever was inside.
            m_skipping = 1;
            return true;
        }
        *to = Json(type);
        m_levels.push_back(Level { to, 0, false, {}, std::move(name) });
        return true;
    }

    bool close()
    {
        // A skipped container never got a level, so popping here would remove its parent's.
        if (m_skipping)
            --m_skipping;
        else
            m_levels.pop_back();
        return true;
    }

    JsonBounds m_bounds;
    Json m_root;
    std::vector<Level> m_levels;
    size_t m_skipping = 0; // depth inside an entry that is skipped
    int m_dropped = 0;
    JsonListLengths m_lengths;
};

} // namespace

std::optional<Json> parse_json_value(
    std::string_view bytes, JsonBounds bounds, int* cut, JsonListLengths* lengths)
{
    // Cleared first, so a refused value leaves 0 and not the caller's old number. lengths, by
    // contrast, is written only on success.
    if (cut)
        *cut = 0;
    std::string storage;
    const std::optional<std::string_view> input = parser_input(bytes, storage);
    if (!input)
        return std::nullopt;
    BoundedTree tree(bounds);
    if (!Json::sax_parse(input->begin(), input->end(), &tree))
        return std::nullopt;
    if (cut)
        *cut = tree.dropped();
    if (lengths)
        *lengths = std::move(tree.lengths());
    return std::move(tree.result());
}

size_t listed_length(const JsonListLengths& listed, const char* key, const Json& list)
{
    const auto sent = listed.find(key);
    // The recorded length wins because list may have been shortened: with 500 sent and 200 kept,
    // this gives 500.
    return sent != listed.end() ? sent->second : (list.is_array() ? list.size() : 0);
}

const Json& json_member(const Json& v, const char* key)
{
    // One shared null serves every miss, so the result is always a valid reference. On a hit it
    // points into v and must not outlive it, so v should not be a temporary whose member is kept.
    static const Json null_value;
    if (!v.is_object())
        return null_value;
    auto it = v.find(key);
    return it == v.end() ? null_value : *it;
}

QString json_float_text(double v)
{
    // Catches -0.0 too, which therefore loses its sign.
    if (v == 0.0)
        return QStringLiteral("0.0");
    if (!std::isfinite(v))
        return QString::fromLatin1(std::isnan(v) ? "NaN" : (v < 0 ? "-inf" : "inf"));
    // Shortest round-trip digits first, then laid out in the service's notation.
    char buf[64];
    // Yields forms such as "1.2345e+03". Sign, digits ("12345") and exponent (3) are then taken
    // apart and laid out again, so no digit is computed a second time.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, r.ptr);
    bool neg = sci[0] == '-';
    if (neg)
        sci.erase(0, 1);
    size_t e = sci.find('e');
    std::string mant = sci.substr(0, e);
    int exp = std::stoi(sci.substr(e + 1));
    std::string digits;
    for (char c : mant)
        if (c != '.')
            digits += c;
    std::string out;
    double mag = std::fabs(v);
    if (mag >= 1e-5 && mag < 1e16) {
        if (exp >= 0) {
            // With digits "12345" and exponent 3, the first four form the whole part and the rest
            // the fraction: "1234.5". When digits run out, zeros fill up: "2" with exponent 2
            // becomes "200.0".
            std::string ip = digits.substr(0, std::min<size_t>(digits.size(), exp + 1));
            while (int(ip.size()) < exp + 1)
                ip += '0';
            std::string fp = size_t(exp + 1) < digits.size() ? digits.substr(exp + 1) : "";
            out = ip + "." + (fp.empty() ? "0" : fp);
        } else {
            // For 0.00125 the digits are "125" and the exponent is -3, so two zeros follow the
            // point.
            out = "0." + std::string(size_t(-exp - 1), '0') + digits;
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += "e";
        out += exp < 0 ? "-" : "+";
        // The exponent is written without padding: 1.5e-7, not 1.5e-07.
        out += std::to_string(std::abs(exp));
    }
    return QString::fromLatin1((neg ? "-" : "") + out);
}

QString json_value_text(const Json& v)
{
    switch (v.type()) {
    case Json::value_t::string:
        return QString::fromStdString(v.get_ref<const std::string&>());
    case Json::value_t::number_unsigned:
        return QString::number(v.get<uint64_t>());
    case Json::value_t::number_integer:
        return QString::number(v.get<int64_t>());
    case Json::value_t::number_float:
        return json_float_text(v.get<double>());
    // Flags, null, lists and objects read as an empty text, the same as a missing key.
    default:
        return QString();
    }
}

QString json_text(const Json& obj, const char* key)
{
    return json_value_text(json_member(obj, key));
}

QString text_bounded(const QString& text, int max)
{
    if (text.size() <= max)
        return text;
    // One unit is kept free for the "…": "abcdef" with a max of 4 becomes "abc…".
    qsizetype keep = std::max(0, max - 1);
    // If the last kept unit is the first half of a pair, its other half has just been cut off, so
    // it goes too and the result is one unit shorter.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

namespace {

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

bool dropped_from_names(char16_t c)
{
    // Tabs and line breaks vanish without a space in their place: "a\nb" becomes "ab".
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool sets_direction(char16_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069);
}

bool opens_isolate(char16_t c)
{
    return c >= 0x2066 && c <= 0x2068;
}

// Right-to-left letters and Arabic digits: a name holding them reorders the
// digits and words next to it unless it is isolated.
bool runs_right_to_left(char32_t c)
{
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN;
}

// Combining marks kept on one letter: enough for Thai vowels with a tone
// mark and an emoji's presentation selector, not for a tall stack.
constexpr int kMarksPerLetter = 3;

bool is_mark(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

} // namespace

QString name_bounded(const QString& text, int max)
{
    QString name;
    int open = 0;
    int marks = 0;
    bool isolate = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        const bool pair = QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t cp = pair ? QChar::surrogateToUcs4(u, text.at(i + 1).unicode()) : u;
        const qsizetype units = pair ? 2 : 1;
        const bool mark = is_mark(cp);
        // A PDI that closes nothing of the name's own would close the isolate around it.
        const bool dropped = dropped_from_names(u) || (u == kPopDirectionalIsolate && open == 0)
            || (mark && marks >= kMarksPerLetter);
        // open counts the isolates the name has opened and not yet closed, and marks the combining
        // marks since the last letter. Dropped characters change neither: of five marks on one
        // letter the first three stay.
        if (!dropped) {
            open += opens_isolate(u) ? 1 : u == kPopDirectionalIsolate ? -1 : 0;
            name += text.mid(i, units);
            // Invisible format characters do not start a new letter.
            if (mark)
                ++marks;
            else if (QChar::category(cp) != QChar::Other_Format)
                marks = 0;
        }
        i += units - 1;
        // The name has to run past max before stopping, or text_bounded would take it for complete
        // and leave out the "…".
        if (name.size() > max)
            break; // enough to tell that it is cut
    }
    // Cut before wrapping, so that the closing characters added below are never cut off. The
    // wrapped name may therefore be longer than max.
    name = text_bounded(name, max);
    // The range test comes before the narrowing: U+1200E cut to 16 bits would be 0x200E and pass
    // for a direction mark.
    for (const char32_t c : name.toUcs4())
        isolate = isolate || (c <= 0xFFFF && sets_direction(char16_t(c))) || runs_right_to_left(c);
    if (!isolate)
        return name;
    // Counted anew because the cut may have removed openers or closers. The count cannot go below
    // zero, since each closer kept above has its opener earlier in the name.
    open = 0;
    for (const QChar c : name)
        open += opens_isolate(c.unicode()) ? 1 : c.unicode() == kPopDirectionalIsolate ? -1 : 0;
    // One closer for each isolate still open and one for the isolate added here: a name that opens
    // two and closes one gets two.
    return QChar(kFirstStrongIsolate) + name + QString(open + 1, QChar(kPopDirectionalIsolate));
}

QString json_name(const Json& obj, const char* key)
{
    return name_bounded(json_text(obj, key));
}

QString json_label(const Json& obj, const char* key)
{
    return text_bounded(json_text(obj, key), kLabelMaxChars);
}

QString json_message(const Json& obj, const char* key)
{
    return text_bounded(json_text(obj, key), kMessageMaxChars);
}

QString json_coordinate(const Json& obj, const char* key)
{
    const Json& v = json_member(obj, key);
    // A number sent as a string gives "–" here, unlike in json_number_shown.
    return v.is_number() ? QString::fromStdString(v.dump()) : QStringLiteral("–");
}

QString json_number_shown(const Json& obj, const char* key)
{
    static const QString none = QStringLiteral("–");
    const Json& v = json_member(obj, key);
    if (v.is_number())
        return json_value_text(v);
    // The length is tested on the raw bytes, so a long text is neither converted nor parsed.
    if (!v.is_string() || v.get_ref<const std::string&>().size() > 32)
        return none;
    const QString text = QString::fromStdString(v.get_ref<const std::string&>()).trimmed();
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok && std::isfinite(n) ? text : none;
}

std::optional<double> json_number(const Json& v)
{
    switch (v.type()) {
    case Json::value_t::number_unsigned:
        // Above 2^53 a double cannot hold every whole number, so the last digits may change. Exact
        // values need json_as_int64.
        return double(v.get<uint64_t>());
    case Json::value_t::number_integer:
        return double(v.get<int64_t>());
    case Json::value_t::number_float:
        return v.get<double>();
    default:
        return std::nullopt;
    }
}

std::optional<int64_t> json_as_int64(const Json& v)
{
    // nlohmann's is_number_integer is true for unsigned numbers as well, so they are excluded here
    // and get their range check below. The parser stores 5 as unsigned and -5 as signed.
    if (v.is_number_integer() && !v.is_number_unsigned())
        return v.get<int64_t>();
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u <= uint64_t(std::numeric_limits<int64_t>::max()))
            return int64_t(u);
    }
    return std::nullopt;
}

int64_t json_int64(const Json& obj, const char* key, int64_t missing)
{
    const Json& v = json_member(obj, key);
    if (auto i = json_as_int64(v))
        return *i;
    // Only an unsigned number too large for int64 gets this far, hence the upper bound.
    if (v.is_number_unsigned())
        return std::numeric_limits<int64_t>::max();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? float_to_int64(d) : missing;
    }
    return missing;
}

int json_int(const Json& obj, const char* key)
{
    // Clamped while still 64 bits wide, since a plain cast would change the value: 3000000000
    // gives 2147483647. The -1 for a missing number passes unchanged.
    return int(std::clamp<int64_t>(
        json_int64(obj, key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float json_real(const Json& obj, const char* key)
{
    auto n = json_number(json_member(obj, key));
    if (!n)
        return -1.0f;
    const float f = float(*n);
    return std::isfinite(f) ? f : -1.0f;
}

int64_t json_whole(const Json& obj, const char* key)
{
    return json_as_int64(json_member(obj, key)).value_or(0);
}

uint64_t json_count(const Json& obj, const char* key)
{
    const Json& v = json_member(obj, key);
    // Relies on the parser storing non-negative whole numbers as unsigned. A value built in code
    // from a signed int gives 0 here even when it is positive.
    return v.is_number_unsigned() ? v.get<uint64_t>() : 0;
}

bool json_flag(const Json& obj, const char* key)
{
    const Json& v = json_member(obj, key);
    // The type is tested first because get<bool> throws for anything that is no flag.
    return v.is_boolean() && v.get<bool>();
}

int64_t float_to_int64(double v)
{
    if (std::isnan(v))
        return 0;
    // The constant is 2^63, one more than the largest int64, which a double cannot hold exactly.
    // Converting a value outside the range would be undefined, so both ends are settled before the
    // cast.
    if (v >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    return int64_t(std::trunc(v));
}

int64_t round_half_away(double v)
{
    return float_to_int64(std::round(v));
}

QString json_percent(const Json& obj, const char* key)
{
    auto n = json_number(json_member(obj, key));
    // Written as a negated comparison so that NaN fails it too.
    if (!n || !(float(*n) >= 0.0f))
        return QStringLiteral("–");
    // 0.456 becomes 45.6 and then "46%". Fractions above 1 are not capped: 1.2 gives "120%".
    float pct = float(*n) * 100.0f;
    return QString::number(round_half_away(double(pct))) + QLatin1Char('%');
}

QString size_label(const QString& size)
{
    if (size == QLatin1String("large"))
        return QStringLiteral("ใหญ่");
    if (size == QLatin1String("medium"))
        return QStringLiteral("กลาง");
    return QStringLiteral("เล็ก");
}

std::vector<int64_t> json_collect_integers(const Json& array)
{
    std::vector<int64_t> out;
    // Elements that do not fit are skipped, so positions may shift: [1, "2", 3.0, 4] gives 1 and
    // 4.
    for (const Json& e : json_elements(array))
        if (auto i = json_as_int64(e))
            out.push_back(*i);
    return out;
}

std::vector<int64_t> json_integer_keys(const Json& object)
{
    std::vector<int64_t> out;
    if (!object.is_object())
        return out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& k = it.key();
        size_t start = (!k.empty() && (k[0] == '+' || k[0] == '-')) ? 1 : 0;
        // Passes over an empty key and a bare sign, which also makes reading k[0] below valid.
        if (start >= k.size())
            continue;
        bool digits = true;
        for (size_t i = start; i < k.size(); ++i)
            digits = digits && k[i] >= '0' && k[i] <= '9';
        if (!digits)
            continue;
        int64_t value = 0;
        // from_chars understands a leading minus but no plus, so only the plus is stepped over.
        const char* first = k.data() + (k[0] == '+' ? 1 : 0);
        auto r = std::from_chars(first, k.data() + k.size(), value);
        // A number beyond int64 sets an error and its key is left out. "+2" and "2" are different
        // keys and both give 2, so the result may hold duplicates. Keys come in text order, "10"
        // before "2".
        if (r.ec == std::errc() && r.ptr == k.data() + k.size())
            out.push_back(value);
    }
    return out;
}

const Json::array_t& json_elements(const Json& v)
{
    static const Json::array_t empty;
    // The reference points into v, or to the shared empty list, so v must outlive any loop over
    // it.
    return v.is_array() ? v.get_ref<const Json::array_t&>() : empty;
}

} // namespace net
