/*
 * Builds a simulated register's item files as hex text, two characters to a byte, and loads them
 * into a Sharp520Tables object. One Plu520Widths value yields both a PLU file's allocation entry
 * and the layout of its records, so the records have to be built with the same widths the file is
 * then set up with. The helpers at the top pad or cut numbers and letters to a fixed width, which
 * keeps the following fields in place. Generated contents depend only on the record's counter and
 * the widths, so the same call gives the same file.
 */
#include "tests/sim/sharp520_plus.h"

namespace sim {

namespace {

// Keeps the last digits of a number that is too long: 12345 in 4 characters gives "2345". A minus
// sign would end up among the digits, so a caller with a negative value passes its magnitude.
QByteArray decimal520(qint64 value, int chars)
{
    return QByteArray::number(value).rightJustified(chars, '0').right(chars);
}

// `text` in `count` letters as hex: cut, or followed by `pad` letters.
QByteArray letters520(QByteArray text, int count, char pad)
{
    return text.left(count).leftJustified(count, pad).toHex().toUpper();
}

constexpr int kFixed520Chars = 50;
constexpr int kText520Chars = 24;
constexpr int kUnasked520Field = 5;
constexpr int kCvm520Field = 21;
constexpr int kText520Field = 36;
constexpr int kPast520Field = 40;
constexpr int kDynUpcStockWidth = 16;

} // namespace

// The widths count characters and are halved to bytes here. Fields not set below stay 0 and take
// no room in the record.
std::vector<int> Plu520Widths::fieldBytes() const
{
    std::vector<int> bytes(kPast520Field + 1, 0);
    bytes[0] = 7;
    bytes[1] = 1;
    bytes[2] = 17;
    bytes[3] = prices / 2;
    bytes[4] = names / 2;
    bytes[kUnasked520Field] = unaskedField ? 1 : 0;
    bytes[6] = stock / 2;
    bytes[kCvm520Field] = cvm / 2;
    bytes[kText520Field] = texts / 2;
    bytes[kPast520Field] = 2;
    return bytes;
}

int Plu520Widths::recordChars() const
{
    int chars = 0;
    for (int bytes : fieldBytes())
        chars += 2 * bytes;
    return chars;
}

// The result has fourteen digits for each kind, a prefix telling the kinds apart: EAN-8 12345678
// becomes "20000012345678".
QByteArray itemDigits520(qint64 number, ItemKind520 kind)
{
    switch (kind) {
    case ItemKind520::Plu:
        return "000000000" + decimal520(number, 5);
    case ItemKind520::Ean13:
        return "1" + decimal520(number, 13);
    case ItemKind520::Ean8:
        return "200000" + decimal520(number, 8);
    case ItemKind520::UpcA:
        return "50" + decimal520(number, 12);
    case ItemKind520::UpcE:
        break;
    }
    return "60000000" + decimal520(number, 6);
}

QByteArray plu520Record(const Plu520& plu, const Plu520Widths& widths)
{
    // Fields 0, 1 and 2: the fixed part.
    QByteArray record = itemDigits520(plu.number, plu.kind) + decimal520(plu.department, 2);
    record += "26"
              "81"
              "01"
              "0D"
              "11"
              "05"
              "21"
              "00"
              "05"
              "01"
              "02"
              "03"
              "00"
              "0000ABCD";
    // 14 item digits, 2 of department, 26 of single bytes and the closing 8 make 50, the 25 bytes
    // of fields 0 to 2. Changing a literal's length would shift every later field.
    Q_ASSERT(record.size() == kFixed520Chars);
    // Each price is one cent above the last, so the levels differ. Nothing fills a remainder, so
    // the width has to be a multiple of 6.
    for (int i = 1; 6 * i <= widths.prices; ++i)
        record += decimal520(plu.priceCents + i - 1, 6);
    // A width above 32 is shared by six names: 192 gives each 32 characters, or 16 letters. Up to
    // 32 it holds a single name.
    const int nameChars = widths.names > 32 ? widths.names / 6 : widths.names;
    QByteArray names;
    for (int i = 1; nameChars > 0 && i <= 6 && nameChars * i <= widths.names; ++i) {
        // The register ends a short name with a code-0 character and blanks.
        QByteArray name = "N" + QByteArray::number(i) + " " + plu.name;
        if (name.size() < nameChars / 2)
            name += '\0';
        names += letters520(name, nameChars / 2, ' ');
    }
    record += names.leftJustified(widths.names, '0');
    if (widths.unaskedField)
        record += "A5";
    // The sign follows the digits: -2 becomes "0000002D".
    const QByteArray stock = decimal520(plu.stock < 0 ? -plu.stock : plu.stock, 7) + (plu.stock < 0 ? "D" : "0");
    QByteArray texts;
    for (int i = 1; kText520Chars * i <= widths.texts && i <= 6; ++i)
        texts += letters520(plu.text + QByteArray::number(i), kText520Chars / 2, '\0');
    texts = texts.leftJustified(widths.texts, '0');
    // The stock takes only 8 of the field's 16 characters, so what follows sits 8 earlier; the
    // closing 5A bytes restore the total length.
    if (widths.stock == kDynUpcStockWidth) {
        // The dynamic UPC file's stock field holds the stock, the CVM character and the texts
        // follow it, and the register's own characters close the record.
        record += stock + "3C" + texts + "5A5A5A5A";
    } else {
        record += widths.stock == 8 ? stock : QByteArray(widths.stock, '0');
        record += "3C" + texts;
    }
    // BEEF fills the last field, 2 bytes. The cut shortens a long record but does not lengthen a
    // short one.
    return (record + "BEEF").left(widths.recordChars());
}

std::vector<QByteArray> plu520Records(int count, const Plu520Widths& widths)
{
    static constexpr ItemKind520 kKinds[] = {ItemKind520::Plu, ItemKind520::Ean13, ItemKind520::Ean8,
                                             ItemKind520::UpcA, ItemKind520::UpcE};
    std::vector<QByteArray> records;
    records.reserve(std::size_t(count));
    // The kinds take turns, and the stock runs from -3 to 3, so negative, zero and positive values
    // all occur within seven records.
    for (int n = 1; n <= count; ++n)
        records.push_back(plu520Record({kFirst520Item + n, kKinds[std::size_t(n - 1) % 5], 1 + n % 20, 100 + n,
                                        "ITEM " + QByteArray::number(n), "K" + QByteArray::number(n), n % 7 - 3},
                                       widths));
    return records;
}

void setPlu520File(Sharp520Tables& tables, int code, const std::vector<QByteArray>& records,
                   const Plu520Widths& widths)
{
    tables.setFile({code, 2, int(records.size()), widths.fieldBytes()});
    tables.setRecords(code, records);
    tables.setKeyChars(code, kPlu520KeyChars);
    tables.setPatterned(code);
}

// Besides the descriptor a record has 24 characters, matching the 12 bytes in set520ItemTables.
// Numbers keep two digits, so they repeat after 99 departments.
std::vector<QByteArray> dept520Records(int count, int descriptorChars)
{
    std::vector<QByteArray> records;
    for (int n = 1; n <= count; ++n) {
        QByteArray record = decimal520(n, 2) + decimal520(1 + n % 9, 2) + "50";
        // Entry type 2, type 1, SIF 1, item VP; scale 1, tare 3; taxable 1 and 3, FS, minus;
        // commission 5, age limit 18, KP2 and the chit.
        record += "56"
                  "0D"
                  "95"
                  "05"
                  "18"
                  "06";
        record += decimal520(100 + n, 6);
        record += letters520("DEPT " + QByteArray::number(n), descriptorChars / 2, '\0');
        records.push_back(record);
    }
    return records;
}

// Every tenth group is empty, eight zero bytes. "GROUP 99" just fits the eight letters; longer
// names are cut.
QByteArray pluGroups520(int count)
{
    QByteArray stream;
    for (int n = 1; n <= count; ++n)
        stream += letters520(n % 10 == 0 ? QByteArray() : "GROUP " + QByteArray::number(n), 8, '\0');
    return stream;
}

void set520ItemTables(Sharp520Tables& tables, int depts, int descriptorChars)
{
    tables.setFile({kDept520Code, 1, depts, {1, 1, 1, 1, descriptorChars / 2, 1, 1, 6}});
    tables.setRecords(kDept520Code, dept520Records(depts, descriptorChars));
    tables.setRecords(kDeptGroup520Code,
                      {letters520("FOOD", 8, '\0'), letters520("DRINKS", 8, '\0'), letters520("NON TAX", 8, '\0')});

    // Link PLUs: a PLU parent and an EAN-8 parent, with linked PLUs.
    tables.setFile({kLinkPlu520Code, 3, 2, {7, 7, 7, 7, 7, 7}});
    // Both records fill six fields of 7 bytes, 84 characters: the parent and five places. The
    // first links two PLUs, so 42 zeros stand for the other three.
    tables.setRecords(kLinkPlu520Code,
                      {itemDigits520(42, ItemKind520::Plu) + decimal520(43, 14) + decimal520(44, 14) +
                           QByteArray(42, '0'),
                       itemDigits520(12345678, ItemKind520::Ean8) + decimal520(1, 14) + decimal520(2, 14) +
                           decimal520(3, 14) + decimal520(4, 14) + decimal520(5, 14)});
    // Set PLUs: a parent and its tied PLUs.
    QByteArray set = decimal520(77, 14);
    for (int n = 1; n <= 10; ++n)
        set += decimal520(n <= 4 ? 100 + n : 0, 14);
    tables.setFile({kSetPlu520Code, 4, 1, {7, 7, 7, 7, 7, 7, 7, 7}});
    tables.setRecords(kSetPlu520Code, {set});
    // Scales: nine weights each, a setting file.
    QByteArray scale1, scale2;
    for (int n = 1; n <= 9; ++n) {
        scale1 += decimal520(n * 10, 4);
        scale2 += decimal520(n * 125, 4);
    }
    tables.setRecords(kScale520Code, {scale1, scale2});
    // PLU group texts over two blocks.
    tables.setStream(kPluGroup520Code, pluGroups520(99));
}

} // namespace sim
