#include "models/sharp450/item_code.h"

#include "core/model/tecr_fnct.h"

#include <QString>

namespace sharp450 {

namespace {

struct Kind
{
    const char* prefix;
    int codeDigits;
};

// By type number.
constexpr Kind kKinds[] = {{"50000000", 6}, {"40", 12}, {"100000", 8}, {"0", 13}};
// Tested in this order on receiving.
constexpr ItemCodeType kReadOrder[] = {ItemCodeType::Ean13, ItemCodeType::Ean8, ItemCodeType::UpcE,
                                       ItemCodeType::UpcA};

qint64 tenTo(int digits)
{
    qint64 value = 1;
    for (int i = 0; i < digits; ++i)
        value *= 10;
    return value;
}

} // namespace

QByteArray ItemCodeDigits(qint64 code, std::optional<int> type, const char* field)
{
    const QString name = QString::fromLatin1(field);
    // Fourteen digits without a type were read with a prefix of no known kind: they go back as
    // they came. A shorter code without a type counts as a UPC-E code.
    if (!type.has_value()) {
        if (code >= tenTo(kItemCodeChars - 1) && code < tenTo(kItemCodeChars))
            return QByteArray::number(code);
        type = int(ItemCodeType::UpcE);
    }
    if (*type < 0 || *type > 3)
        throw EValueOutOfRange(*type, 0, 3, QStringLiteral("Type"));
    const Kind& kind = kKinds[*type];
    if (code < 0 || code >= tenTo(kind.codeDigits))
        throw EValueOutOfRange(code, 0, tenTo(kind.codeDigits) - 1, name);
    return QByteArray(kind.prefix) + QByteArray::number(code).rightJustified(kind.codeDigits, '0');
}

ItemCode ItemCodeOf(qint64 digits)
{
    const QByteArray text = QByteArray::number(digits).rightJustified(kItemCodeChars, '0');
    for (const ItemCodeType type : kReadOrder) {
        const Kind& kind = kKinds[int(type)];
        const QByteArrayView prefix(kind.prefix);
        if (text.size() == kItemCodeChars && text.startsWith(prefix))
            return {text.mid(prefix.size()).toLongLong(), int(type)};
    }
    return {digits, std::nullopt};
}

} // namespace sharp450
