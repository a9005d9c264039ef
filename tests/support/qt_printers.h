// Readable GoogleTest failure messages for Qt's string types.
#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"';
    for (const char c : bytes) {
        // Going through unsigned char keeps byte >> 4 within 0 to 15; a negative char such as 0xE9
        // would otherwise index before the digit string.
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as \x5C, so the text \x0D in the bytes prints differently from
        // a real carriage return.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            *os << c;
        else
            *os << "\\x" << "0123456789ABCDEF"[byte >> 4] << "0123456789ABCDEF"[byte & 15];
    }
    *os << '"';
}
