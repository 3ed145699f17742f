// A closed set of values each named by one word: the verbs the pages pass
// to their callbacks and the names the service and the bridge use for them.
// One table is read both ways, words compared exactly.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <utility>

template <class E, std::size_t N> class VerbTable
{
public:
    constexpr explicit VerbTable(std::array<std::pair<E, const char*>, N> entries)
        : m_entries(entries)
    {
    }

    // None for a word the table does not hold.
    std::optional<E> value(const QString& word) const
    {
        for (const auto& [value, name] : m_entries)
            if (word == QLatin1String(name))
                return value;
        return std::nullopt;
    }
    QString word(E value) const
    {
        for (const auto& [v, name] : m_entries)
            if (v == value)
                return QString::fromLatin1(name);
        return {};
    }

private:
    std::array<std::pair<E, const char*>, N> m_entries;
};
