#include "config/recordio.h"

#include "net/json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

namespace recordio {

std::optional<json> parse_strict(const QByteArray& text, bool allow_array)
{
    // A NUL byte would end the parser's input early (see net::parse_json_value).
    if (text.contains('\0')
        || net::json_nesting_exceeds(std::string_view(text.constData(), size_t(text.size()))))
        return std::nullopt;
    // Keys seen per open object, so a repeated key is caught at any depth of
    // the top-level object where the table reads.
    std::vector<std::set<std::string>> seen;
    bool repeated = false;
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
    return std::isfinite(v) ? json(v) : json(0.0);
}

json write_value(const std::optional<double>& v)
{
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
    return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

json write_value(bool v)
{
    return v;
}

json write_value(const QMap<QString, bool>& v)
{
    json o = json::object();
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
    return QByteArray::fromStdString(object.dump(2, ' ', false, json::error_handler_t::replace));
}

} // namespace recordio
