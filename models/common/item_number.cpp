#include "models/common/item_number.h"

#include "core/model/tecr_fnct.h"

namespace sharp {

namespace {

// The kinds of item number: the Type, the digits before the code, and the code's digits.
struct ItemKind
{
    const char* type;
    const char* prefix;
    int digits;
};
constexpr ItemKind kItemKinds[] = {
    {"PLU", "00000000", 5}, {"EAN_13", "1", 13},      {"EAN_8", "200000", 8},
    {"UPC_A", "50", 12},    {"UPC_E", "60000000", 6},
};
// The prefix and padding a code without a known Type is named with in messages.
constexpr ItemKind kOtherKind{"", "00000000", 6};

const ItemKind* kindOf(const QString& type)
{
    for (const ItemKind& kind : kItemKinds)
        if (type == QLatin1String(kind.type))
            return &kind;
    return nullptr;
}

qint64 itemTenTo(int n)
{
    qint64 value = 1;
    while (n-- > 0)
        value *= 10;
    return value;
}

} // namespace

qint64 ItemNumberDigits(qint64 code, const QString& type)
{
    const ItemKind* kind = kindOf(type);
    if (kind == nullptr)
        throw EConvertError(
            QStringLiteral("This file will not send correctly because not all PLUs have a correct type.  "
                           "Please fill in all PLU types before sending!"));
    if (code < 0 || code >= itemTenTo(kind->digits))
        throw EConvertError(
            QStringLiteral("This file will not send correctly because there is a %1 type mismatch.  "
                           "Please check the type with the %1 number before sending!")
                .arg(QLatin1String(kind->type)));
    return QByteArray(kind->prefix).toLongLong() * itemTenTo(kind->digits) + code;
}

QString ItemNumberText(qint64 code, const QString& type)
{
    const ItemKind* kind = kindOf(type);
    const ItemKind& use = kind != nullptr ? *kind : kOtherKind;
    return QLatin1String(use.prefix) + QString::number(code).rightJustified(use.digits, QLatin1Char('0'));
}

std::optional<ItemNumber> SplitItemNumber(qint64 digits, int pluDigits)
{
    const QString text = QString::number(digits).rightJustified(kItemNumberDigits, u'0');
    // The kinds in the register's order of tests.
    struct Test
    {
        const char* start;
        int numberAt;
        const char* type;
    };
    static constexpr Test kTests[] = {
        {"00000000", 0, "PLU"}, {"1", 1, "EAN_13"},       {"200000", 6, "EAN_8"},
        {"50", 2, "UPC_A"},     {"60000000", 8, "UPC_E"},
    };
    for (const Test& test : kTests) {
        if (!text.startsWith(QLatin1String(test.start)))
            continue;
        const int numberAt = test.numberAt != 0 ? test.numberAt : kItemNumberDigits - pluDigits;
        return ItemNumber{text.mid(numberAt).toLongLong(), QString::fromLatin1(test.type)};
    }
    return std::nullopt;
}

std::optional<int> ItemTypeDigits(const QString& type)
{
    if (const ItemKind* kind = kindOf(type))
        return kind->digits;
    return std::nullopt;
}

} // namespace sharp
