#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <QVariant>

// Number, date and time texts of the printouts.
//
// Rounding: every number is first taken as the shortest decimal that reads back as the double
// (what was stored: 2.675 stays 2.675), then rounded half-even to the places shown, with the
// program's one rounding rule.
namespace report {

struct NumberSymbols
{
    // The symbols of the program's regional formats (base::localeProfile()).
    NumberSymbols();

    QChar decimal;
    QChar thousands;
    QString currency;
};

// The short date, time and number formats a printout shows values in when an item names none:
// the program's regional formats (base::localeProfile()) when made; dates and times are Qt
// format strings.
struct Formats
{
    Formats();

    QString date;
    QString time;
    NumberSymbols numbers;
};

// A display mask of digit places, as the printouts declare them ("$###,###,###.00", "000000",
// "###.00%"):
//   0  a digit, written even when it is a leading or trailing zero;
//   #  a digit, left out when it is a leading or trailing zero;
//   .  the decimal point (the first one counts);
//   ,  anywhere in the integer part: group the thousands;
//   '...' or "..."  literal text; any other character is literal too ("$", "%", "-");
//   ;  separates sections: positive;negative;zero. Without a negative section a negative value
//      is written with a leading "-" in front of the whole text.
// A mask whose integer part has only "#" writes no integer digit for values below 1 (".50").
// An empty mask writes the general form (formatGeneral).
QString formatMask(double value, QStringView mask, const NumberSymbols& symbols = {});

// Fixed notation with `decimals` places and at most `precision` significant digits ("1234.50");
// a value with more integer digits than `precision` is written in exponent notation.
QString formatFixed(double value, int decimals, int precision = 15, const NumberSymbols& symbols = {});
// As formatFixed, with thousands separators and the currency sign: "$1,234.50", "($1,234.50)".
QString formatCurrency(double value, int decimals, int precision = 15,
                       const NumberSymbols& symbols = {});
// Masks that write a number as formatCurrency and formatFixed do with `decimals` places, whatever
// its size (every integer digit, never exponent notation): for a total a printout works out
// itself, so that the item keeps the number as its value (a spreadsheet export gets the number).
// currencyMask(2) is "$"#,##0.00;("$"#,##0.00) with the regional currency sign; fixedMask(2) is 0.00.
QString currencyMask(int decimals, const NumberSymbols& symbols = {});
QString fixedMask(int decimals);
// The shortest text with at most `precision` significant digits, no thousands separators, no
// trailing zeros ("12.5", "3", "-0.99", "1E20").
QString formatGeneral(double value, int precision = 15, const NumberSymbols& symbols = {});

// How an item turns its value into text.
struct ValueFormat
{
    QString mask;       // numbers: formatMask
    QString dateFormat; // dates and the date part of timestamps; empty: Formats::date
    QString timeFormat; // times and the time part of timestamps; empty: Formats::time
};

// The text of `value`: null is empty; numbers by the mask, else the general form; booleans
// "True"/"False"; a timestamp is its date and time, or its date alone at midnight; text as is.
QString formatValue(const QVariant& value, const ValueFormat& format, const Formats& formats);

// Whether a value holds a number (not text that reads as one); null is no number.
bool isNumberValue(const QVariant& value);

// The number a value stands for, when it is one (numbers, and text that reads as a number).
std::optional<double> numericValue(const QVariant& value);

} // namespace report
