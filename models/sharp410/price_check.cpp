/*
 * Tests a typed price against both ends of the range: PriceRefusal reads the text and picks the
 * message, and CheckPriceEdit shows it and resets the edit.
 */
#include "models/sharp410/price_check.h"

#include "platform/base/decimal.h"
#include "platform/ui/prompter.h"

#include <QLineEdit>

namespace sharp410 {

namespace {

constexpr qint64 kHighestPriceCents = 999999;

} // namespace

QString MaxAmountText()
{
    return QStringLiteral("Max Amount is $9999.99");
}

QString MinAmountText()
{
    return QStringLiteral("Min Amount is 0");
}

std::optional<QString> PriceRefusal(const QString& text)
{
    QString plain = text.trimmed();
    // One leading dollar sign is dropped from the copy, so "$5.00" is read as 5.00.
    if (plain.startsWith(QLatin1Char('$')))
        plain.remove(0, 1);
    const std::optional<base::Decimal> price = base::Decimal::parse(plain);
    if (!price.has_value())
        return std::nullopt;
    // 999999 with two decimals is 9999.99, which itself still passes; 10000 is refused.
    if (*price > base::Decimal(kHighestPriceCents, 2))
        return MaxAmountText();
    if (*price < base::Decimal(0, 0))
        return MinAmountText();
    return std::nullopt;
}

bool CheckPriceEdit(QLineEdit& edit)
{
    const std::optional<QString> refusal = PriceRefusal(edit.text());
    if (!refusal.has_value())
        return true;
    ui::prompter().information(*refusal);
    edit.setText(QStringLiteral("0"));
    return false;
}

} // namespace sharp410
