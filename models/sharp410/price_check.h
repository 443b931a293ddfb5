#pragma once

#include <QString>

#include <optional>

class QLineEdit;

// The price check of the 410's and 420's PLU and department forms: the register holds a price of
// 0 to 9999.99.
namespace sharp410 {

QString MaxAmountText(); // "Max Amount is $9999.99"
QString MinAmountText(); // "Min Amount is 0"

// What the forms say of a price text: one of the two texts above, or nothing when it is within
// the range (or no number, which the field's own conversion refuses).
std::optional<QString> PriceRefusal(const QString& text);

// The edit's price checked: out of range, the user is told and the edit holds 0 to type again.
// False when it was out of range.
bool CheckPriceEdit(QLineEdit& edit);

} // namespace sharp410
