#include "models/common/item_number.h"

#include "core/model/tecr_fnct.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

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

const QString& itemTypeName(std::size_t kind)
{
    static const std::array<QString, std::size(kItemKinds)> kNames = [] {
        std::array<QString, std::size(kItemKinds)> names;
        for (std::size_t k = 0; k < names.size(); ++k)
            names[k] = QString::fromLatin1(kItemKinds[k].type);
        return names;
    }();
    return kNames[kind];
}

qint64 itemTenTo(int n)
{
    qint64 value = 1;
    while (n-- > 0)
        value *= 10;
    return value;
}

} // namespace

qint64 ItemNumberDigits(qint64 code, const QString& type, const ItemNumbering& numbering)
{
    const ItemKind* kind = kindOf(type);
    if (kind == nullptr) {
        // Without a Type the code's own digits go, as many as the field holds.
        if (type.isEmpty() && numbering.blankTypeSendsDigits && code >= 0 &&
            code < itemTenTo(kItemNumberDigits))
            return code;
        throw EConvertError(
            QStringLiteral("This file will not send correctly because not all PLUs have a correct type.  "
                           "Please fill in all PLU types before sending!"));
    }
    const int digits = kind == &kItemKinds[0] ? numbering.pluDigits : kind->digits;
    if (code < 0 || code >= itemTenTo(digits))
        throw EConvertError(
            QStringLiteral("This file will not send correctly because there is a %1 type mismatch.  "
                           "Please check the type with the %1 number before sending!")
                .arg(QLatin1String(kind->type)));
    return QByteArray(kind->prefix).toLongLong() * itemTenTo(digits) + code;
}

QString ItemNumberText(qint64 code, const QString& type)
{
    const ItemKind* kind = kindOf(type);
    const ItemKind& use = kind != nullptr ? *kind : kOtherKind;
    return QLatin1String(use.prefix) + QString::number(code).rightJustified(use.digits, QLatin1Char('0'));
}

std::optional<ItemNumber> SplitItemNumber(qint64 digits, int pluDigits)
{
    // The number as the register writes it, its digits padded on the left to 14. A report names
    // an item in every record, so this reads the digits in place rather than through a text.
    char written[24];
    const int count = int(std::to_chars(std::begin(written), std::end(written), digits).ptr - written);
    const int width = std::max(kItemNumberDigits, count);
    char text[24];
    std::fill_n(text, width - count, '0');
    std::copy_n(written, count, text + width - count);
    const std::string_view number(text, std::size_t(width));
    // The kinds in the register's order of tests.
    for (std::size_t k = 0; k < std::size(kItemKinds); ++k) {
        const std::string_view prefix(kItemKinds[k].prefix);
        if (!number.starts_with(prefix))
            continue;
        // A PLU's code is its last pluDigits digits, whatever the zeros before them.
        const int numberAt = k == 0 ? kItemNumberDigits - pluDigits : int(prefix.size());
        qint64 code = 0;
        if (numberAt < width)
            std::from_chars(text + std::max(numberAt, 0), text + width, code);
        return ItemNumber{code, itemTypeName(k)};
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
