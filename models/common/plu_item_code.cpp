/*
 * Builds, names and splits 14-digit item codes, in which a prefix tells the kind of number that
 * follows. Building, naming and the digit count share one table of kinds, while splitting has its
 * own table of the same prefixes, so a change of kind has to be made in both. Building refuses an
 * unknown Type or a number out of range; naming accepts either, so a message can still show a bad
 * item.
 */
#include "models/common/plu_item_code.h"

#include "core/model/tecr_fnct.h"

#include <QByteArray>

namespace {

// The kinds of item number: the Type, the digits before the number, and the number's digits.
struct PluItemKind
{
    const char* type;
    const char* prefix;
    int digits;
};
// Prefix and digits make 14 places, or 13 for a PLU, whose zeros add nothing to the value.
constexpr PluItemKind kPluItemKinds[] = {
    {"PLU", "00000000", 5}, {"EAN_13", "1", 13},      {"EAN_8", "200000", 8},
    {"UPC_A", "50", 12},    {"UPC_E", "60000000", 6},
};
// The prefix and padding a number without a known Type is named with in messages.
constexpr PluItemKind kOtherPluItemKind{"", "00000000", 6};

const PluItemKind* pluItemKindOf(const QString& type)
{
    for (const PluItemKind& kind : kPluItemKinds)
        if (type == QLatin1String(kind.type))
            return &kind;
    return nullptr;
}

qint64 pluItemTenTo(int n)
{
    qint64 value = 1;
    while (n-- > 0)
        value *= 10;
    return value;
}

} // namespace

namespace sharp {

qint64 PluItemDigits(qint64 number, const QString& type)
{
    const PluItemKind* kind = pluItemKindOf(type);
    if (kind == nullptr)
        throw EConvertError(
            QStringLiteral("This file will not send correctly because not all PLUs have a correct type.  "
                           "Please fill in all PLU types before sending!"));
    // A PLU may be 0 to 99999; 100000 is refused.
    if (number < 0 || number >= pluItemTenTo(kind->digits))
        throw EConvertError(
            QStringLiteral("This file will not send correctly because there is a %1 type mismatch.  "
                           "Please check the type with the %1 number before sending!")
                .arg(QLatin1String(kind->type)));
    // An EAN_8 of 12345678 gives 200000 * 10^8 + 12345678 = 20000012345678.
    return QByteArray(kind->prefix).toLongLong() * pluItemTenTo(kind->digits) + number;
}

QString PluItemText(qint64 number, const QString& type)
{
    const PluItemKind* kind = pluItemKindOf(type);
    const PluItemKind& use = kind != nullptr ? *kind : kOtherPluItemKind;
    // rightJustified pads but does not cut, so a number too long for its Type is shown whole.
    return QLatin1String(use.prefix) + QString::number(number).rightJustified(use.digits, QLatin1Char('0'));
}

std::optional<PluItemCode> SplitPluItemCode(qint64 digits, int pluDigits)
{
    // The leading zeros that mark a PLU are lost in an integer, so they are put back before the
    // prefixes are compared.
    const QString text = QString::number(digits).rightJustified(kPluItemDigits, u'0');
    // The kinds in the register's order of tests.
    struct Test
    {
        const char* start;
        // Where the number starts in the text; 0 means it is counted from the end by `pluDigits`.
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
        // Code 100042 is PLU 42 with five digits (from position 9) and 100042 with six (from
        // position 8).
        const int numberAt = test.numberAt != 0 ? test.numberAt : kPluItemDigits - pluDigits;
        return PluItemCode{text.mid(numberAt).toLongLong(), QString::fromLatin1(test.type)};
    }
    return std::nullopt;
}

std::optional<int> PluTypeDigits(const QString& type)
{
    if (const PluItemKind* kind = pluItemKindOf(type))
        return kind->digits;
    return std::nullopt;
}

} // namespace sharp
