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
    bool in_string = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

std::optional<Json> parse_json_value(std::string_view bytes)
{
    // Refused before the parser builds anything, at the first bracket too deep.
    if (json_nesting_exceeds(bytes)) {
        qCWarning(lcJson) << "JSON refused: nested deeper than" << kJsonMaxDepth << "levels";
        return std::nullopt;
    }
    // The parser takes a NUL byte for the end of the input and would accept
    // whatever follows it; JSON has no raw NUL anywhere, not even in a string.
    if (bytes.find('\0') != std::string_view::npos)
        return std::nullopt;
    Json v = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (v.is_discarded())
        return std::nullopt;
    return v;
}

std::optional<Json> parse_json_value(const QByteArray& bytes)
{
    return parse_json_value(std::string_view(bytes.constData(), size_t(bytes.size())));
}

const Json& json_member(const Json& v, const char* key)
{
    static const Json null_value;
    if (!v.is_object())
        return null_value;
    auto it = v.find(key);
    return it == v.end() ? null_value : *it;
}

QString json_float_text(double v)
{
    if (v == 0.0)
        return QStringLiteral("0.0");
    if (!std::isfinite(v))
        return QString::fromLatin1(std::isnan(v) ? "NaN" : (v < 0 ? "-inf" : "inf"));
    // Shortest round-trip digits first, then laid out in the service's notation.
    char buf[64];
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
            std::string ip = digits.substr(0, std::min<size_t>(digits.size(), exp + 1));
            while (int(ip.size()) < exp + 1)
                ip += '0';
            std::string fp = size_t(exp + 1) < digits.size() ? digits.substr(exp + 1) : "";
            out = ip + "." + (fp.empty() ? "0" : fp);
        } else {
            out = "0." + std::string(size_t(-exp - 1), '0') + digits;
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += "e";
        out += exp < 0 ? "-" : "+";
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
    default:
        return QString();
    }
}

QString json_text(const Json& obj, const char* key)
{
    return json_value_text(json_member(obj, key));
}

std::optional<double> json_number(const Json& v)
{
    switch (v.type()) {
    case Json::value_t::number_unsigned:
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
    return v.is_number_unsigned() ? v.get<uint64_t>() : 0;
}

bool json_flag(const Json& obj, const char* key)
{
    const Json& v = json_member(obj, key);
    return v.is_boolean() && v.get<bool>();
}

int64_t float_to_int64(double v)
{
    if (std::isnan(v))
        return 0;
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
    if (!n || !(float(*n) >= 0.0f))
        return QStringLiteral("–");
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
        if (start >= k.size())
            continue;
        bool digits = true;
        for (size_t i = start; i < k.size(); ++i)
            digits = digits && k[i] >= '0' && k[i] <= '9';
        if (!digits)
            continue;
        int64_t value = 0;
        const char* first = k.data() + (k[0] == '+' ? 1 : 0);
        auto r = std::from_chars(first, k.data() + k.size(), value);
        if (r.ec == std::errc() && r.ptr == k.data() + k.size())
            out.push_back(value);
    }
    return out;
}

const Json::array_t& json_elements(const Json& v)
{
    static const Json::array_t empty;
    return v.is_array() ? v.get_ref<const Json::array_t&>() : empty;
}

} // namespace net
