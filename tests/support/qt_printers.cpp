/*
 * Turns Qt values into text for GoogleTest, which finds these PrintTo overloads by
 * argument-dependent lookup, so they sit in the global namespace beside the Qt types.
 */
#include "tests/support/qt_printers.h"

#include <cstdio>

void PrintTo(const QString& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}

void PrintTo(const QByteArray& value, std::ostream* os)
{
    // Printable ASCII as is, everything else (line ends, code-page bytes) as \xNN.
    *os << '"';
    for (const char c : value) {
        // Where char is signed, byte 0xE9 would otherwise be negative and print sign-extended.
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so the four characters \x41 in the data print as \x5Cx41
        // and not like an escaped byte.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            *os << c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            *os << escaped;
        }
    }
    *os << '"';
}

void PrintTo(const QStringList& value, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(value[i], os);
    }
    *os << '}';
}

void PrintTo(const QColor& value, std::ostream* os)
{
    *os << (value.isValid() ? value.name(QColor::HexArgb).toStdString() : std::string("(invalid colour)"));
}

void PrintTo(const QDateTime& value, std::ostream* os)
{
    *os << value.toString(Qt::ISODateWithMs).toStdString();
}
