/*
 * Builds item records for a simulated register as decimal digits and hex text, and loads them into
 * its tables. plu600Record joins the fields in field order and cuts the result to the length the
 * widths give; plu600Records repeats that for a run of items. fieldBytes supplies both that length
 * and the allocation entry set by setPlu600File, so build and load records with the same widths.
 */
#include "tests/sim/sharp600_plu.h"

namespace sim {

namespace {

// Keeps the low digits of a value that is too long: 123456 in 5 characters gives "23456".
QByteArray decimal(qint64 value, int chars)
{
    return QByteArray::number(value).rightJustified(chars, '0').right(chars);
}

// `text` in `letters` letters as hex: cut, or followed by `pad` letters.
QByteArray letters(QByteArray text, int count, char pad)
{
    return text.left(count).leftJustified(count, pad).toHex().toUpper();
}

constexpr int kFixedChars = 104;
constexpr int kTextChars = 24;
constexpr int kUnaskedField = 5;
constexpr int kCvmField = 21;
constexpr int kTextField = 36;
constexpr int kPastField = 40;

} // namespace

// The index is the field number, and fields left at 0 take no room. Widths are held in characters,
// two to a byte, so an odd one would lose its last character here.
std::vector<int> Plu600Widths::fieldBytes() const
{
    std::vector<int> bytes(kPastField + 1, 0);
    bytes[0] = 7;
    bytes[1] = 1;
    bytes[2] = 44;
    bytes[3] = prices / 2;
    bytes[4] = names / 2;
    bytes[kUnaskedField] = unaskedField ? 1 : 0;
    bytes[6] = stock / 2;
    bytes[kCvmField] = cvm / 2;
    bytes[kTextField] = texts / 2;
    bytes[kPastField] = 2;
    return bytes;
}

// The default widths give 250 bytes, so 500 characters.
int Plu600Widths::recordChars() const
{
    int chars = 0;
    for (int bytes : fieldBytes())
        chars += 2 * bytes;
    return chars;
}

// Each prefix fills the number up to 14 digits, so number 10002 as Ean13 becomes "1" and
// "0000000010002".
QByteArray itemDigits600(qint64 number, ItemKind600 kind)
{
    switch (kind) {
    case ItemKind600::Plu:
        return "000000000" + decimal(number, 5);
    case ItemKind600::Ean13:
        return "1" + decimal(number, 13);
    case ItemKind600::Ean8:
        return "200000" + decimal(number, 8);
    case ItemKind600::UpcA:
        return "50" + decimal(number, 12);
    case ItemKind600::UpcE:
        return "60000000" + decimal(number, 6);
    case ItemKind600::Unknown:
        break;
    }
    return "3" + decimal(number, 13);
}

QByteArray plu600Record(const Plu600& plu, const Plu600Widths& widths)
{
    // Fields 0, 1 and 2: the fixed part.
    QByteArray record = itemDigits600(plu.number, plu.kind) + decimal(plu.department, 2);
    record += "22"
              "00"
              "00"
              "00"
              "00"
              "00" +
              QByteArray(14, '0') +
              "00"
              "00"
              "04"
              "00"
              "00"
              "01" +
              QByteArray(26, '0');
    record += "01"
              "00"
              "00"
              "00"
              "00"
              "01"
              "0E"
              "00"
              "00"
              "00"
              "0000";
    // kPlu600PriceAt relies on this length: 14 + 2 + 88 digits.
    Q_ASSERT(record.size() == kFixedChars);
    for (int i = 1; 6 * i <= widths.prices; ++i)
        record += decimal(plu.priceCents + i - 1, 6);
    // Above 32 characters the field is shared by six names: 192 gives 32 each, which is 16
    // letters.
    const int nameChars = widths.names > 32 ? widths.names / 6 : widths.names;
    QByteArray names;
    for (int i = 1; nameChars > 0 && i <= 6 && nameChars * i <= widths.names; ++i) {
        // The register ends a short name with a code-0 character and blanks.
        QByteArray name = "N" + QByteArray::number(i) + " " + plu.name;
        // A name that fills its letters gets no code-0 character.
        if (name.size() < nameChars / 2)
            name += '\0';
        names += letters(name, nameChars / 2, ' ');
    }
    record += names.leftJustified(widths.names, '0');
    if (widths.unaskedField)
        record += "A5";
    record += widths.stock == 16 ? QByteArray("00000120"
                                              "00000030")
                                 : QByteArray(widths.stock, '0');
    // Written even when cvm is 0; the cut at the end then drops "EF" and not this byte.
    record += "3C";
    QByteArray texts;
    // The number comes last, so a text of 12 letters or more loses it.
    for (int i = 1; kTextChars * i <= widths.texts && i <= 6; ++i)
        texts += letters(plu.text + QByteArray::number(i), kTextChars / 2, '\0');
    record += texts.leftJustified(widths.texts, '0');
    return (record + "BEEF").left(widths.recordChars());
}

std::vector<QByteArray> plu600Records(int count, const Plu600Widths& widths)
{
    static constexpr ItemKind600 kKinds[] = {ItemKind600::Plu, ItemKind600::Ean13, ItemKind600::Ean8,
                                             ItemKind600::UpcA, ItemKind600::UpcE};
    std::vector<QByteArray> records;
    records.reserve(std::size_t(count));
    for (int n = 1; n <= count; ++n) {
        // Item 1 is a PLU numbered 10001, in department 2 at 101 cents; item 6 is a PLU again.
        const std::size_t kind = std::size_t(n - 1) % 5;
        records.push_back(plu600Record({kFirstItem + n, kKinds[kind], 1 + n % 20, 100 + n,
                                        "ITEM " + QByteArray::number(n), "K" + QByteArray::number(n)},
                                       widths));
    }
    return records;
}

void setPlu600File(Sharp600Tables& tables, int code, const std::vector<QByteArray>& records,
                   const Plu600Widths& widths)
{
    tables.setFile({code, 2, int(records.size()), widths.fieldBytes()});
    tables.setRecords(code, records);
    tables.setKeyChars(code, kPlu600KeyChars);
    tables.setPatterned(code);
}

} // namespace sim
