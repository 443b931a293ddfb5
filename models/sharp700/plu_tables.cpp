/*
 * Converts PLU rows to and from register records whose layout depends on field widths the register
 * states. The base class handles the fixed part from the field list; the prices, names and stock
 * behind it are marked Special there and are handled by encodeAreas and decodeAreas, which run
 * after the base call. Record size, block size and area positions are all computed from the
 * current widths, so these must be loaded before a record is built or read. The append and dynamic
 * UPC programs inherit all of this and change only their spec and table, while the PLU menu has a
 * fixed record of its own.
 */
#include "models/sharp700/plu_tables.h"

#include "core/model/model_classes.h"
#include "core/model/tecr_fnct.h"
#include "models/common/sale_pricing.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <array>

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp700PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp700PLUAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp700DynUpc)
KV_DEFINE_OBJECT(tEcrPrgSharp700PLUMenu)

namespace plu700 {
namespace {

constexpr int kAllocWidths700 = 80;
constexpr int kPriceField = 3;
constexpr int kNameField = 4;
constexpr int kStockField = 6;
// Six prices and six names, and also the divisor that splits a wide names field.
constexpr int kAreaCount = 6; // prices and names
constexpr int kOneNameMost = 32;
constexpr int kStockDigits = 8;
constexpr int kMinimumStockPlaces = 1;
// Limits how many records share a block; GetMaxRecsInBlk divides it by the record size.
constexpr int kRecordCharsPerBlock = 1000;
constexpr int kItemDigits = 14;
constexpr int kTextChars = 16;

// The area fields' names, made once: a receive sets them on every row, and the table finds a
// field fastest by a name it has seen before.
const QString& priceField(int k)
{
    // A function-local static is filled on the first call, and callers then share references to
    // the same strings.
    static const std::array<QString, kAreaCount> kNames = [] {
        std::array<QString, kAreaCount> names;
        for (int i = 0; i < kAreaCount; ++i)
            names[std::size_t(i)] = QStringLiteral("Price %1").arg(i + 1);
        return names;
    }();
    // Callers count from 1 to 6 as the field names do, the array from 0. The index is not checked,
    // so k must stay in that range.
    return kNames[std::size_t(k - 1)];
}

const QString& nameField(int k)
{
    static const std::array<QString, kAreaCount> kNames = [] {
        std::array<QString, kAreaCount> names;
        for (int i = 0; i < kAreaCount; ++i)
            names[std::size_t(i)] = QStringLiteral("Price Name %1").arg(i + 1);
        return names;
    }();
    return kNames[std::size_t(k - 1)];
}

// These spellings must match the field list above them in meaning and below in kPluFields exactly,
// because they are used both to find columns and to recognise a field by name.
const QString kStock = QStringLiteral("Stock");
const QString kMinimumStock = QStringLiteral("Minimum Stock");
const QString kLinkPlu = QStringLiteral("Link PLU");

// The fields in the table's order. Prices, names and stock move with the widths: they are
// Special and written by the areas codec; the 14-digit numbers are kept as exact numbers. The
// zero bits and characters of the fixed part are a new row's blank record, and a received row
// sends back what the register held there.
constexpr RecordField kPluFields[] = {
    bcd("PLU Num", FieldKind::Number, 0, kItemDigits),
    special("Price Name 1", FieldKind::Alpha, 0, 0, kTextChars),
    special("Price 1", FieldKind::Money, 0, 0),
    bcd("Department", FieldKind::Short, 14, 2),
    listIndex("Amt Entry Type", 16, 0, 2),
    bit("Repeat Round", 16, 4),
    bit("Record Delete", 16, 5),
    bit("Taxable1", 18, 0),
    bit("Taxable2", 18, 1),
    bit("Taxable3", 18, 2),
    bit("Taxable4", 18, 3),
    bit("FS", 18, 4),
    bit("Sign", 18, 7),
    bcd("Commission", FieldKind::Short, 20, 2),
    listIndex("Scale", 22, 4, 2),
    listIndex("Tare Tbl Num", 22, 0, 4),
    listIndex("Price Shift", 26, 4, 2),
    bcd("Coupon PLU", FieldKind::Number, 28, kItemDigits),
    bit("Condiment Type", 42, 1),
    bit("Condiment Entry", 42, 0),
    bcd("Condiment Tbl Num", FieldKind::LongInt, 44, 2),
    listIndex("Link PLU", 46, 0, 1),
    bit("Zero Price 1", 46, 2),
    bit("Zero Price 2", 46, 3),
    bit("Zero Price 3", 46, 4),
    bit("Zero Price 4", 46, 5),
    bit("Zero Price 5", 46, 6),
    bit("Zero Price 6", 46, 7),
    bcd("Set Link Tbl Num", FieldKind::LongInt, 48, 2),
    bcd("Mix Match Tbl Num", FieldKind::LongInt, 50, 2),
    bcd("Base Qty", FieldKind::LongInt, 52, 2),
    bcd("Group", FieldKind::LongInt, 80, 6),
    bcd("Priority Grp", FieldKind::Short, 86, 2),
    bit("Modified Output", 90, 1),
    bit("Print Receipt", 90, 0),
    listIndex("Output KP Num 3", 90, 4, 4),
    listIndex("Output KP Num 1", 88, 4, 4),
    listIndex("Output KP Num 2", 88, 0, 4),
    bit("Grp Disc1", 94, 0),
    bit("Grp Disc2", 94, 1),
    bit("Grp Disc3", 94, 2),
    bcd("Age Limit", FieldKind::LongInt, 96, 2),
    bcd("Key Data", FieldKind::LongInt, 98, 2),
    pcColumn("Last Modified", FieldKind::LongInt),
    special("Price 2", FieldKind::Money, 0, 0),
    special("Price 3", FieldKind::Money, 0, 0),
    special("Price 4", FieldKind::Money, 0, 0),
    special("Price 5", FieldKind::Money, 0, 0),
    special("Price 6", FieldKind::Money, 0, 0),
    special("Price Name 2", FieldKind::Alpha, 0, 0, kTextChars),
    special("Price Name 3", FieldKind::Alpha, 0, 0, kTextChars),
    special("Price Name 4", FieldKind::Alpha, 0, 0, kTextChars),
    special("Price Name 5", FieldKind::Alpha, 0, 0, kTextChars),
    special("Price Name 6", FieldKind::Alpha, 0, 0, kTextChars),
    special("Minimum Stock", FieldKind::Number, 0, 0),
    special("Stock", FieldKind::Number, 0, 0),
    pcColumn("DtModified", FieldKind::Timestamp),
    pcColumn("DtAdded", FieldKind::Timestamp),
    pcColumn("DtDeleted", FieldKind::Timestamp),
};

constexpr IndexSpec kPluIndexes[] = {
    {"", "PLU Num", true},
    {"Price Name 1", "Price Name 1", false, false, true},
};

} // namespace
} // namespace plu700

using namespace plu700;

// --- PLU/UPC -------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp700PLU::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17,
                                       .name = "PLU/UPC",
                                       .rje = "4200",
                                       .caps = 15,
                                       .form = "TfrmEcrPrgSharp3300PluGrd",
                                       .detail = "TFrmEcrPrgSharp600Plu",
                                       .pluFile = true};
    return kSpec;
}

// Built once from the two lists and shared by this class and the programs derived from it.
const RecordLayout& tEcrPrgSharp700PLU::Layout() const
{
    static const RecordLayout kLayout(kPluFields, kPluIndexes);
    return kLayout;
}

// Adds up the widths of fields 0 to 79. The sum is 0 while no widths are known, and the methods
// below treat 0 as that case.
qint32 tEcrPrgSharp700PLU::GetPrgRecSize() const
{
    return WidthsOf(0, kAllocWidths700);
}

// The division rounds down: a record of 252 characters goes three to a block. Without widths the
// answer is 0, which also avoids dividing by zero; a record longer than 1000 characters gives 0
// too.
qint32 tEcrPrgSharp700PLU::GetMaxRecsInBlk() const
{
    const qint32 size = GetPrgRecSize();
    return size > 0 ? kRecordCharsPerBlock / size : 0;
}

bool tEcrPrgSharp700PLU::HdrIncludesField20() const
{
    return true;
}

bool tEcrPrgSharp700PLU::RecordSizeFollowsAllocation() const
{
    return true;
}

// With prices 36 wide and names 96 wide, a record starting at 0 has its stock at 104 + 36 + 96 =
// 236.
int tEcrPrgSharp700PLU::stockAt(int start) const
{
    // Right behind the names; whatever else the widths give the record lies past the stock.
    return start + kFixedChars700 + FieldLen(kPriceField) + FieldLen(kNameField);
}

// Widths up to 32 are one name of that length; 96 is six names of 16. A width of 0 gives 0, which
// both area codecs test for before touching a name.
int tEcrPrgSharp700PLU::NameChars() const
{
    const int names = FieldLen(kNameField);
    return names > kOneNameMost ? names / kAreaCount : names;
}

// An empty answer means the widths can be used.
QString tEcrPrgSharp700PLU::WidthsRefusal() const
{
    // The areas behind the fixed part must end inside the record, or they would be read from
    // and written into characters that are not theirs.
    const int size = GetPrgRecSize();
    // With no widths there is nothing to compare yet, so nothing is refused.
    if (size == 0)
        return {};
    // The stock counts toward the reach only when its field is exactly 16 wide, the same test both
    // codecs make. With prices 36, names 96 and stock 16 the areas reach 252: a record of 252 is
    // accepted, one of 251 is refused.
    const int reach = stockAt(0) + (FieldLen(kStockField) == kStockChars700 ? kStockChars700 : 0);
    if (reach <= size)
        return {};
    return QStringLiteral(
               "%1 cannot be laid out with the register's field widths: its fields reach %2 characters, "
               "its record has %3")
        .arg(GetPrgName())
        .arg(reach)
        .arg(size);
}

// Keeps what a user may enter within the characters the record has. The limits are in the field's
// smallest unit.
std::optional<tEcrFieldRange> tEcrPrgSharp700PLU::GetFieldRange(const QString& field) const
{
    // Six characters hold up to 999999 cents, that is 9999.99.
    for (int k = 1; k <= kAreaCount; ++k)
        if (field.compare(priceField(k), Qt::CaseInsensitive) == 0)
            return tEcrFieldRange{0, 999'999, 2};
    // The stock is signed: one of its eight characters is given up to the sign, which leaves seven
    // digits.
    if (field.compare(kStock, Qt::CaseInsensitive) == 0)
        return tEcrFieldRange{-9'999'999, 9'999'999, 0};
    // The minimum has no sign and uses all eight digits with one decimal place, so it goes up to
    // 9,999,999.9.
    if (field.compare(kMinimumStock, Qt::CaseInsensitive) == 0)
        return tEcrFieldRange{0, 99'999'999, kMinimumStockPlaces};
    return tEcrPrgSharp700::GetFieldRange(field);
}

// The link is stored in a single bit, which cannot take -1. Nulls and the values of all other
// fields pass on just as the base class gives them.
QVariant tEcrPrgSharp700PLU::SendValue(const RecordLayout::Field& field, db::Table& Table) const
{
    const QVariant value = tEcrPrgSharp700::SendValue(field, Table);
    if (field.name == kLinkPlu && !value.isNull() && value.toLongLong() == -1)
        return 1;
    return value;
}

void tEcrPrgSharp700PLU::EncodeSpecial(const RecordLayout::Field& /*field*/, QByteArray& /*Buf*/, int /*Pos*/,
                                       db::Table& /*Table*/)
{
    // The areas are written by BufFromRec once the fixed part is done.
}

// Nothing to do per field: BufToRec reads the areas in one go after the fixed part.
void tEcrPrgSharp700PLU::DecodeSpecial(const RecordLayout::Field& /*field*/, const QByteArray& /*Buf*/,
                                       int /*Pos*/, db::Table& /*Table*/)
{
}

void tEcrPrgSharp700PLU::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    // The base call takes Pos by reference to step through the block, so the record's beginning is
    // saved first; the areas are placed relative to it.
    const int start = Pos;
    tEcrPrgSharp700::BufFromRec(Buf, Table, Pos, RecIndex);
    encodeAreas(Buf, start, Table);
}

void tEcrPrgSharp700PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // Saved for the same reason as in BufFromRec: after the base call Pos no longer has to point
    // at this record.
    const int start = Pos;
    tEcrPrgSharp700::BufToRec(Table, Buf, Pos, RecIndex);
    decodeAreas(Table, Buf, start);
}

// Writes only the prices, names and stock the widths have room for. Characters of an area that no
// whole entry fills are left as the base call put them.
void tEcrPrgSharp700PLU::encodeAreas(QByteArray& Buf, int start, db::Table& Table)
{
    const int prices = start + kFixedChars700;
    // A price is written only if it fits entirely: a field 20 wide takes three prices (18
    // characters) and leaves the last two alone.
    for (int k = 1; k <= kAreaCount && kPriceChars700 * k <= FieldLen(kPriceField); ++k)
        inField(priceField(k), 2, [&] {
            // A price of 12.34 goes out as 1234 in six digits. Price 3 lies 104 + 12 = 116
            // characters into the record.
            BcdNumToBuf(Buf, prices + kPriceChars700 * (k - 1), kPriceChars700, false,
                        ExactUnits(Table.value(priceField(k)), 2, priceField(k)));
        });

    // Counted from the full width of the price field, not from the last price written, so leftover
    // price characters do not shift the names.
    const int names = prices + FieldLen(kPriceField);
    const int nameChars = NameChars();
    // The test for 0 is needed because 0 * k would fit an empty field for every k. With a field of
    // 32 only the first name passes, as two would need 64.
    for (int k = 1; nameChars > 0 && k <= kAreaCount && nameChars * k <= FieldLen(kNameField); ++k) {
        // A shorter name ends with one code-0 character and blanks, as the register pads its own.
        QString name = Table.value(nameField(k)).toString();
        // In 16 characters a 14-letter name gets the code-0 character and one blank. A 15-letter
        // name gets just a blank, and a 16-letter name fills the space with no terminator.
        if (name.size() + 1 < nameChars)
            name += QChar(u'\0');
        TextToBuf(Buf, names + nameChars * (k - 1), nameChars,
                  name.leftJustified(nameChars, QLatin1Char(' ')));
    }

    // Two numbers of eight digits share the 16 characters: the signed stock in whole units, then
    // the unsigned minimum in tenths, so a minimum of 2.5 is sent as 25.
    if (FieldLen(kStockField) == kStockChars700) {
        const int stock = stockAt(start);
        inField(kStock, [&] {
            BcdNumToBuf(Buf, stock, kStockDigits, true, ExactUnits(Table.value(kStock), 0, kStock));
        });
        inField(kMinimumStock, kMinimumStockPlaces, [&] {
            BcdNumToBuf(Buf, stock + kStockDigits, kStockDigits, false,
                        ExactUnits(Table.value(kMinimumStock), kMinimumStockPlaces, kMinimumStock));
        });
    }
}

// Sets every price, name and stock column, also those the record has no room for, so a row that
// already existed does not keep values from an earlier receive.
void tEcrPrgSharp700PLU::decodeAreas(db::Table& Table, const QByteArray& Buf, int start) const
{
    const int prices = start + kFixedChars700;
    for (int k = 1; k <= kAreaCount; ++k) {
        // Here the loop does not stop at the first missing price as encodeAreas does; the missing
        // ones are set to 0.
        const bool present = kPriceChars700 * k <= FieldLen(kPriceField);
        const qint64 cents =
            present ? BcdNumFromBuf(Buf, prices + kPriceChars700 * (k - 1), kPriceChars700, false) : 0;
        // The digits 001234 become 12.34.
        Table.setNumber(DecodedColumn(Table, priceField(k)), base::Decimal(cents, 2).toDouble());
    }

    const int names = prices + FieldLen(kPriceField);
    const int nameChars = NameChars();
    for (int k = 1; k <= kAreaCount; ++k) {
        // The same fit test as when sending, so both directions agree on which names exist; a name
        // without room becomes empty text.
        const bool present = nameChars > 0 && nameChars * k <= FieldLen(kNameField);
        Table.setText(DecodedColumn(Table, nameField(k)),
                      present ? TextFromBuf(Buf, names + nameChars * (k - 1), nameChars) : QString());
    }

    const int stock = stockAt(start);
    // Any other width, even a larger one, counts as no stock, and both columns become 0. The
    // position computed above is then not read from.
    const bool hasStock = FieldLen(kStockField) == kStockChars700;
    Table.setNumber(DecodedColumn(Table, kStock), hasStock ? double(BcdNumFromBuf(Buf, stock, kStockDigits, true)) : 0.0);
    Table.setNumber(DecodedColumn(Table, kMinimumStock),
                    hasStock ? base::Decimal(BcdNumFromBuf(Buf, stock + kStockDigits, kStockDigits, false),
                                             kMinimumStockPlaces)
                                   .toDouble()
                             : 0.0);
}

// --- Append and dynamic UPC ----------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp700PLUAppend::Spec() const
{
    // Differs from "PLU/UPC" in its name, job and capabilities and does not set pluFile; the file
    // code and the two forms are the same.
    static constexpr ProgramSpec kSpec{.code = 17,
                                       .name = "PLU/UPC Append",
                                       .rje = "5200",
                                       .caps = 1,
                                       .form = "TfrmEcrPrgSharp3300PluGrd",
                                       .detail = "TFrmEcrPrgSharp600Plu"};
    return kSpec;
}

// Sharing the table means the rows sent for appending are the ones edited under "PLU/UPC"; there
// is no separate list to fill.
QString tEcrPrgSharp700PLUAppend::GetTableName() const
{
    return QStringLiteral("tEcrPrgSharp700PLU");
}

const ProgramSpec& tEcrPrgSharp700DynUpc::Spec() const
{
    // Uses the same job as "PLU/UPC"; the file code, 50 instead of 17, is what tells them apart.
    static constexpr ProgramSpec kSpec{.code = 50,
                                       .name = "Dynamic UPC",
                                       .rje = "4200",
                                       .caps = 7,
                                       .form = "TfrmEcrPrgSharp3300PluGrd",
                                       .detail = "TFrmEcrPrgSharp600Plu",
                                       .pluFile = true};
    return kSpec;
}

QString tEcrPrgSharp700DynUpc::GetTableName() const
{
    // The ending is "UPC" here but "Upc" in the class name, so the table name cannot be derived
    // from the class.
    return QStringLiteral("tEcrPrgSharp700DynUPC");
}

// --- PLU menu ------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp700PLUMenu::Spec() const
{
    // The record size is the sum of its parts: 2 for the number, 15 * 14 = 210 for the PLU numbers
    // and 32 for the text, 244 in all. Four of them take 976 characters.
    static constexpr ProgramSpec kSpec{
        .code = 171, .name = "PLU Menu", .rje = "4218", .recordSize = 244, .perBlock = 4, .form = kGridForm};
    return kSpec;
}

// The fifteen numbers follow each other from position 2 in steps of 14: the last starts at 2 + 14
// * 14 = 198 and ends at 212, where the text begins. The text takes 32 characters for 16 letters,
// two for each.
const RecordLayout& tEcrPrgSharp700PLUMenu::Layout() const
{
    // The PLU numbers have 14 digits: kept as exact numbers.
    static constexpr RecordField kFields[] = {
        bcd("Number", FieldKind::LongInt, 0, 2),
        text("Text", kTextChars, 212, 32),
        bcd("PLU #", FieldKind::Number, 2, kItemDigits).times(15, kItemDigits),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// Each class needs its own entry here, the derived ones included; registering the PLU program does
// not cover the append and dynamic UPC programs.
void registerSharp700PluTables()
{
    registerEcrPrgClass<tEcrPrgSharp700DynUpc>();
    registerEcrPrgClass<tEcrPrgSharp700PLU>();
    registerEcrPrgClass<tEcrPrgSharp700PLUAppend>();
    registerEcrPrgClass<tEcrPrgSharp700PLUMenu>();
}
