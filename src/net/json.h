// JSON values as the service sends them, and the rules by which one key of an
// object becomes a text, a number or a flag. nlohmann keeps unsigned, signed and
// floating numbers apart, so whole numbers keep every digit.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

using Json = nlohmann::json;

// Far above anything the service sends; a deeper value is refused before it
// is parsed, so hostile input never builds a tree that copying would recurse
// through.
inline constexpr int kJsonMaxDepth = 64;

// The whole byte slice as one JSON value; white space may follow it, nothing
// else (a NUL byte included). A top-level scalar is a value like any other. Arrays and objects
// nested deeper than kJsonMaxDepth give none and a log line.
//
// Inside strings a lone surrogate escape and bytes that are no UTF-8 become
// U+FFFD (with a log line) instead of failing the whole value.
std::optional<Json> parse_json_value(const QByteArray& bytes);
std::optional<Json> parse_json_value(std::string_view bytes);
// Bounds of a value read from a stream that can be flooded: each array or
// object keeps at most max_entries entries (the rest are dropped while
// parsing), each text at most max_text_bytes bytes (cut at a character
// boundary; a longer key drops its member).
struct JsonBounds
{
    size_t max_entries;
    size_t max_text_bytes;
};
// For each member of a top-level object that holds a list, the entries the
// list had as sent, also those its bound dropped.
using JsonListLengths = std::map<std::string, size_t, std::less<>>;
// parse_json_value within bounds; cut, when given, counts what was dropped or
// cut; lengths, when given, gets the lengths of the top-level lists.
std::optional<Json> parse_json_value(
    std::string_view bytes, JsonBounds bounds, int* cut = nullptr, JsonListLengths* lengths = nullptr);

// bytes with each lone surrogate escape and each byte that is no UTF-8 inside
// a string replaced by U+FFFD, and how many; none when nothing needed it.
std::optional<std::string> json_mend_strings(std::string_view bytes, int* mended = nullptr);
// Whether arrays and objects in bytes nest deeper than limit; stops at the
// first bracket that does, for readers with parsing rules of their own.
bool json_nesting_exceeds(std::string_view bytes, int limit = kJsonMaxDepth);

// The member `key` of `v`, or null when `v` is no object or lacks the key.
const Json& json_member(const Json& v, const char* key);
// How many entries the list `key` had as sent: its length in `listed`, or
// the entries read (`list`) where the reading counted none.
size_t listed_length(const JsonListLengths& listed, const char* key, const Json& list);

// A number as the service writes it: a string unchanged; an integer as its
// digits; a float as its shortest round-trip digits ("2.0", "1e+16").
QString json_value_text(const Json& v);
QString json_text(const Json& obj, const char* key);

// The bounds of every text the service sends, one rule per kind. Each text
// of a reply or live message is cut to kServiceTextBytes as it is parsed;
// the reader that takes a text for the UI cuts it to its kind, in UTF-16
// units, ending in "…": names (players, species, places, zones, boxes), labels (a quest, a
// reward, a tier), messages (a notification, an operation's outcome, an
// error the service gives). What a live notice tells in a notification (a
// quest done, a zone entered) is a message. Coordinates are read as numbers
// only.
inline constexpr size_t kServiceTextBytes = 4096;
inline constexpr int kNameMaxChars = 64;
inline constexpr int kLabelMaxChars = 160;
inline constexpr int kMessageMaxChars = 300;
// text cut to at most max units, never inside a surrogate pair.
QString text_bounded(const QString& text, int max);
// A text from the service as a name, wherever it is shown or joined into a
// sentence: control characters (and line or paragraph separators) dropped,
// at most three combining marks on one letter, cut to kNameMaxChars, and,
// when it holds right-to-left letters or characters that set the direction
// of text (U+202E and its kin, the direction marks), kept between FSI and
// PDI with every isolate it opens closed, so that they act on the name alone
// and never turn the text around it. A name that heads a notification (a
// zone entered) is cut to kMessageMaxChars instead.
QString name_bounded(const QString& text, int max = kNameMaxChars);
// json_text cut to kNameMaxChars (as name_bounded), kLabelMaxChars or
// kMessageMaxChars.
QString json_name(const Json& obj, const char* key);
QString json_label(const Json& obj, const char* key);
QString json_message(const Json& obj, const char* key);
// A coordinate as its number's JSON text ("12.5", "-3"); "–" for anything
// that is no number, as for a missing one, as other missing numbers show.
QString json_coordinate(const Json& obj, const char* key);
QString json_float_text(double v);
// An amount or a count as shown: a number's text, or a text that reads as
// a finite number, trimmed; "–" for anything else (missing, null, words).
QString json_number_shown(const Json& obj, const char* key);

// An integer exactly (saturating at the int64 bounds); a float truncated
// toward zero and saturating; `missing` when the key holds no finite number.
int64_t json_int64(const Json& obj, const char* key, int64_t missing = -1);
// json_int64 clamped to int32, for the 32-bit fields of the rows.
int json_int(const Json& obj, const char* key);
// 64-bit float rounded to the nearest 32-bit float; -1 when no number or when
// the value does not fit a 32-bit float.
float json_real(const Json& obj, const char* key);
// An integer number that fits int64 (5.0 does not count); 0 otherwise.
int64_t json_whole(const Json& obj, const char* key);
// A non-negative integer number; 0 otherwise.
uint64_t json_count(const Json& obj, const char* key);
// True only for the literal true.
bool json_flag(const Json& obj, const char* key);
// A fraction as "46%"; "–" when missing or negative.
QString json_percent(const Json& obj, const char* key);
// "large" ใหญ่, "medium" กลาง, anything else เล็ก.
QString size_label(const QString& size);

// Any JSON number as a 64-bit float.
std::optional<double> json_number(const Json& v);
std::optional<int64_t> json_as_int64(const Json& v);

// Elements that are integers fitting int64, in order.
std::vector<int64_t> json_collect_integers(const Json& array);
// Keys of an object that read as decimal integers ("+2", "-3"), in key order.
std::vector<int64_t> json_integer_keys(const Json& object);

// Truncated toward zero and saturating at the int64 bounds; NaN gives 0.
int64_t float_to_int64(double v);

// Half away from zero, as the service's percentages are rounded.
int64_t round_half_away(double v);

// The elements of `v` when it is an array; none otherwise.
const Json::array_t& json_elements(const Json& v);

} // namespace net
