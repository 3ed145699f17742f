// One table of keys drives reading and writing of a JSON settings record:
// each field names its key and the record member it fills; the member's type
// decides the JSON form it accepts and how it is written. Settings and Prefs
// both go through here.
#pragma once

#include <nlohmann/json.hpp>

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <variant>

template <class R>
using RecordMember
    = std::variant<QString R::*, std::optional<QString> R::*, quint32 R::*, qint32 R::*, double R::*,
        std::optional<double> R::*, float R::*, bool R::*, QMap<QString, bool> R::*, QStringList R::*>;

template <class R> struct RecordField
{
    const char* key;
    RecordMember<R> member;
};

// What the reading of a configuration file found wrong.
enum class FileDamage {
    None,
    Whole, // it could not be read: every value is its default
    Values, // some of its texts were not UTF-8: those values are their defaults
};

namespace recordio {

using json = nlohmann::ordered_json;

// Parses text that must hold exactly one JSON value (an object, or an array
// when allow_array) with only white space around it. A repeated key anywhere
// in the top-level object makes the text invalid. A byte that is not UTF-8
// spoils only the text it stands in: it reads as kUnreadableMark there (and
// makes the file invalid anywhere else, as any stray character does).
std::optional<json> parse_strict(const QByteArray& text, bool allow_array);

// A noncharacter: no text the program writes holds one.
inline constexpr char kUnreadableMark[] = "\xEF\xB7\x90"; // U+FDD0
// Whether a value holds, at any depth, a text with bytes that were not UTF-8.
bool holds_unreadable(const json& v);

bool read_value(const json& v, QString& out);
bool read_value(const json& v, std::optional<QString>& out);
bool read_value(const json& v, quint32& out);
bool read_value(const json& v, qint32& out);
bool read_value(const json& v, double& out);
bool read_value(const json& v, std::optional<double>& out);
bool read_value(const json& v, float& out);
bool read_value(const json& v, bool& out);
bool read_value(const json& v, QMap<QString, bool>& out);
bool read_value(const json& v, QStringList& out);

json write_value(const QString& v);
json write_value(const std::optional<QString>& v);
json write_value(quint32 v);
json write_value(qint32 v);
json write_value(double v);
json write_value(const std::optional<double>& v);
// The shortest decimal that reads back to the same f32; not finite: the
// fallback (a file must never carry null where a number is expected).
json write_value(float v);
json write_value(bool v);
json write_value(const QMap<QString, bool>& v);
json write_value(const QStringList& v);

// "{\n  \"key\": value,\n ...\n}" without a final line feed.
QByteArray dump_pretty(const json& object);

template <class R> bool read_field(const json& v, R& record, const RecordMember<R>& member)
{
    return std::visit([&](auto m) { return read_value(v, record.*m); }, member);
}

// Fills record from an object (unknown keys skipped, missing keys keep the
// record's value) or from an array of values in table order. A value that
// holds unreadable text keeps the record's value too, and its key is added
// to `unreadable`. False: the content is invalid and record is untouched.
template <class R>
bool read_record(
    const json& doc, std::span<const RecordField<R>> table, R& record, QStringList* unreadable = nullptr)
{
    R out = record;
    QStringList skipped;
    auto read = [&](const json& v, const RecordField<R>& field) {
        if (holds_unreadable(v)) {
            skipped << QString::fromLatin1(field.key);
            return true;
        }
        return read_field(v, out, field.member);
    };
    if (doc.is_object()) {
        for (const auto& field : table) {
            auto it = doc.find(field.key);
            if (it != doc.end() && !read(*it, field))
                return false;
        }
    } else if (doc.is_array()) {
        if (doc.size() > table.size())
            return false;
        for (size_t i = 0; i < doc.size(); ++i)
            if (!read(doc[i], table[i]))
                return false;
    } else {
        return false;
    }
    record = std::move(out);
    if (unreadable)
        *unreadable << skipped;
    return true;
}

template <class R> json write_record(const R& record, std::span<const RecordField<R>> table)
{
    json doc = json::object();
    for (const auto& field : table)
        doc[field.key] = std::visit([&](auto m) { return write_value(record.*m); }, field.member);
    return doc;
}

} // namespace recordio
