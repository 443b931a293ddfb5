#pragma once

#include <QString>

// Check digits of the barcode hand-off: the PLU grids print UPC codes with their check digit.
namespace settings {

// The UPC-A check digit of a digit string, padded on the left with "0" to eleven digits.
// A character that is not a digit throws std::invalid_argument with the integer conversion text
// "'%s' is not a valid integer value".
QString UpcCheckDigit(const QString& digits);

// The check digit of a UPC-E code: the code, padded to six digits, is expanded to its UPC-A form
// by its sixth digit and checked as that.
QString UpcECheckDigit(const QString& digits);

// The eleven-digit UPC-A form of a UPC-E code (exposed for the barcode hand-off and its tests).
QString UpcEToUpcA(const QString& digits);

} // namespace settings
