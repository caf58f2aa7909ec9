#pragma once
// Readable QStrings in test failures. Every test file of this program includes it, so that
// all of them print QStrings the same way.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& testo, std::ostream* os)
{
    *os << '"' << testo.toStdString() << '"';
}
