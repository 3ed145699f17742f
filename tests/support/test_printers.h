// How failure output shows the Qt values tests compare: a QString as its
// text, not as the bytes of the object. In the shared precompiled header, so
// that every test program prints them one way.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// For the case tables: a case prints as its name (cases name themselves in
// a member `name`), so that a failing row reads as the row it is. Each table
// declares `void PrintTo(const Case& c, std::ostream* os) { print_case(c, os); }`
// beside its case type, where the printer finds it.
template <typename Case> void print_case(const Case& c, std::ostream* os)
{
    *os << c.name;
}
