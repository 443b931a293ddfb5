/*
 * Supplies what is particular to the 520 in reading and sending its PLU and dynamic UPC programs,
 * and leaves the general decoding to tEcrPrgSharp3300PLU. A constant field table describes one
 * record: fixed fields carry their places, special ones are worked out in code. On a receive the
 * whole buffer is checked for a repeated header before the base decodes it; BufToRec then sets
 * m_receivedRecord for the record at hand, and DecodeSpecial stores it as "Index". The append and
 * changes-only programs have their own specs and say how many records a row sends. The dynamic UPC
 * program starts from the PLU's area form and changes its stock width.
 */
#include "models/sharp520/plu_tables.h"

#include "core/model/tecr_fnct.h"
#include "models/common/item_number.h"
#include "models/sharp520/tecr_prg_sharp520.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp520PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp520PLUAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp520PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp520PluSale)
KV_DEFINE_OBJECT(tEcrPrgSharp520DynUpc)
KV_DEFINE_OBJECT(tEcrPrgSharp520DynUPCSale)

namespace plu520 {
namespace {

// These three names must stay the same as the entries in kFields and kIndexes, which spell them
// out again; DecodeSpecial also picks out the index field by comparing with kIndex.
const QString kPluNum = QStringLiteral("PLU Num");
const QString kType = QStringLiteral("Type");
const QString kIndex = QStringLiteral("Index");

// The layout has fields for exactly six names and six prices, so neither count can grow without
// new "Price Name" or "Price" entries in kFields.
constexpr int kSixNames = 6;
constexpr int kSixPrices = 6;
// The stock width is the one part of the area form in which the PLU table and the dynamic UPC
// table differ: 8 here, 16 there.
constexpr int kPluStockWidth = 8;
constexpr int kDynUpcStockWidth = 16;
// The widest text the table's name fields hold.
constexpr int kNameChars = 16;
constexpr int kPrinterTextSize = 12;

// The record in the table's order. The areas after the fixed part move with the register's
// widths: they are Special and written by the PLU codec's areas; "PLU Num" and "Type" share the
// item number, and "Index" is the record's place in the receive.
constexpr RecordField kFields[] = {
    special("PLU Num", FieldKind::Number, 0, kItemNumberDigits).within(0, kHighestItemNumber),
    special("Type", FieldKind::Alpha, 0, 0, 6),
    special("Index", FieldKind::LongInt, 0, 0),
    special("Price Name 1", FieldKind::Alpha, 0, 0, kNameChars),
    special("Price 1", FieldKind::Money, 0, 0),
    bcd("Department", FieldKind::Short, 14, 2),
    listIndex("Amt Entry Type", 16, 0, 2),
    bit("Link PLU", 16, 3),
    bit("Set PLU", 16, 4),
    invertedBit("Record Delete", 16, 5),
    bit("Condiment Type", 16, 6),
    bit("Condiment Entry", 16, 7),
    listIndex("Price Shift", 18, 0, 2),
    bcd("Base Qty", FieldKind::LongInt, 20, 2),
    listIndex("Scale", 22, 0, 2),
    listIndex("Tare Tbl Num", 22, 2, 4),
    bit("Taxable1", 24, 0),
    bit("Taxable2", 24, 1),
    bit("Taxable3", 24, 2),
    bit("Taxable4", 24, 3),
    bit("FS", 24, 4),
    bit("Sign", 24, 7),
    bcd("Commission", FieldKind::Short, 26, 2),
    bcd("Age Limit", FieldKind::LongInt, 28, 2),
    bcd("Mix Match Tbl Num", FieldKind::LongInt, 30, 2),
    bit("KP1", 32, 0),
    bit("KP2", 32, 1),
    bit("Chit", 32, 2),
    bcd("Group 1", FieldKind::LongInt, 34, 2),
    bcd("Group 2", FieldKind::LongInt, 36, 2),
    bcd("Group 3", FieldKind::LongInt, 38, 2),
    bcd("Condiment Tbl Num", FieldKind::LongInt, 40, 2),
    special("Price 2", FieldKind::Money, 0, 0),
    special("Price 3", FieldKind::Money, 0, 0),
    special("Price 4", FieldKind::Money, 0, 0),
    special("Price 5", FieldKind::Money, 0, 0),
    special("Price 6", FieldKind::Money, 0, 0),
    special("Price Name 2", FieldKind::Alpha, 0, 0, kNameChars),
    special("Price Name 3", FieldKind::Alpha, 0, 0, kNameChars),
    special("Price Name 4", FieldKind::Alpha, 0, 0, kNameChars),
    special("Price Name 5", FieldKind::Alpha, 0, 0, kNameChars),
    special("Price Name 6", FieldKind::Alpha, 0, 0, kNameChars),
    special("Stock", FieldKind::Number, 0, 0),
    special("CVM Character", FieldKind::Short, 0, 0),
    special("KP Text 1", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("KP Text 2", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("KP Text 3", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("KP Text 4", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("KP Text 5", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("KP Text 6", FieldKind::Alpha, 0, 0, kPrinterTextSize),
    special("DtModified", FieldKind::Timestamp, 0, 0),
    special("DtDeleted", FieldKind::Timestamp, 0, 0),
    special("DtAdded", FieldKind::Timestamp, 0, 0),
};

// The first entry joins number, type and "Index", so two received records with the same number and
// type still have different keys as long as their places in the receive differ. "LinkDept" puts
// the department first, which keeps the items of one department together, ordered by number and
// then type.
constexpr IndexSpec kIndexes[] = {
    {"", "PLU Num;Type;Index", true},
    {"PLU Num", "PLU Num", false, false, true},
    {"Type", "Type", false, false, true},
    {"Index", "Index", false, false, true},
    {"Price Name 1", "Price Name 1", false, false, true},
    {"LinkDept", "Department;PLU Num;Type", false, false, true},
};

} // namespace
} // namespace plu520

// --- The record ----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520PLU::Spec() const
{
    // The append and changes-only programs share this code 17 and the same forms; they differ in
    // name and caps, and leave pluFile at its default.
    static constexpr ProgramSpec kSpec{.code = 17,
                                       .name = "PLU/UPC",
                                       .caps = 15,
                                       .form = "TfrmEcrPrgSharp520PluGrd",
                                       .detail = "TFrmEcrPrgSharp520Plu",
                                       .listing = "TFrmEcrPrgSharp600PLUQr",
                                       .pluFile = true};
    return kSpec;
}

const RecordLayout& tEcrPrgSharp520PLU::Layout() const
{
    // Built from the two tables at the first call and then shared by every object, so the returned
    // reference stays valid after the object that was asked is gone.
    static const RecordLayout kLayout(plu520::kFields, plu520::kIndexes);
    return kLayout;
}

sharp::FramingPolicy tEcrPrgSharp520PLU::Framing() const
{
    // The class inherits from the 3300's PLU table, so the 520's policy is fetched by name from
    // tEcrPrgSharp520, which keeps the framing rules in one place.
    return tEcrPrgSharp520::Policy();
}

void tEcrPrgSharp520PLU::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // Must come before the base call, so that a refused buffer leaves the table untouched. No
    // result is tested here: the check can stop the decoding only by throwing.
    tEcrPrgSharp520::RefuseRepeatedHeader(*this, Buf);
    tEcrPrgSharp3300PLU::BufToTbl(Table, Buf);
}

tEcrPrgSharp3300PLU::Programs tEcrPrgSharp520PLU::PluPrograms() const
{
    // The classes are named as text in the order table, append, changes only, sale list. The
    // compiler does not notice a wrong spelling, so a renamed class must be changed here too.
    return {"tEcrPrgSharp520PLU", "tEcrPrgSharp520PLUAppend", "tEcrPrgSharp520PluCO", "tEcrPrgSharp520PluSale",
            kSaleItemLines};
}

tEcrPrgSharp3300PLU::AreaForm tEcrPrgSharp520PLU::Areas() const
{
    return {.fixedChars = kFixedChars520,
            .prices = plu520::kSixPrices,
            .names = plu520::kSixNames,
            .truncatesFirstPrice = true,
            .cvmCharacter = true,
            .namesPadWithBlanks = true,
            .stockWidth = plu520::kPluStockWidth,
            .minimumStock = false};
}

void tEcrPrgSharp520PLU::DecodeSpecial(const RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    // "Index" has no characters in the record (its place and width in kFields are 0), so it comes
    // from the receive counter and not from Buf. The return keeps the pattern decoder from
    // handling the field a second time.
    if (field.name == plu520::kIndex) {
        Table.setValue(plu520::kIndex, m_receivedRecord);
        return;
    }
    PatternPluTable::DecodeSpecial(field, Buf, Pos, Table);
}

void tEcrPrgSharp520PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // Taken before the base decodes the record, because DecodeSpecial reads m_receivedRecord; set
    // afterwards, each row would carry the place of the record before it.
    m_receivedRecord = m_records.next(*this, RecIndex);
    tEcrPrgSharp3300PLU::BufToRec(Table, Buf, Pos, RecIndex);
}

// Gives a new table one starting row, with the three fields of the first index filled in before
// the row is posted.
void tEcrPrgSharp520PLU::InitNewTable(db::Table& Table)
{
    const qint64 number = 1;
    Table.append();
    Table.setValue(plu520::kPluNum, number);
    Table.setValue(plu520::kType, QStringLiteral("PLU"));
    Table.setValue(plu520::kIndex, 1);
    // The number is padded with zeros to four digits, so 1 gives "PLU0001". A longer number would
    // not be cut: 12345 would give "PLU12345", still within the 16 characters of the name field.
    Table.setValue(QStringLiteral("Price Name 1"),
                   QStringLiteral("PLU") + QString::number(number).rightJustified(4, QLatin1Char('0')));
    Table.post();
}

// --- Append and changes only ---------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520PLUAppend::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17,
                                       .name = "PLU/UPC Append",
                                       .caps = 1,
                                       .form = "TfrmEcrPrgSharp520PluGrd",
                                       .detail = "TFrmEcrPrgSharp520Plu",
                                       .listing = "TFrmEcrPrgSharp600PLUQr"};
    return kSpec;
}

QString tEcrPrgSharp520PLUAppend::GetTableName() const
{
    // This differs in case from the class name tEcrPrgSharp520PLU, so neither string can be
    // derived from the other.
    return QStringLiteral("tEcrPrgSharp520Plu");
}

// A row counts as two records while a sale is running for its item, otherwise as one. Only "PLU
// Num" is looked up, so rows with the same number but another "Type" get the same answer.
qint32 tEcrPrgSharp520PLUAppend::SendRecordsOfRow(db::Table& Table)
{
    return Sale().RunningSale(Owner(), Table.value(plu520::kPluNum).toLongLong()).has_value() ? 2 : 1;
}

const ProgramSpec& tEcrPrgSharp520PluCO::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17,
                                       .name = "PLU/UPC Changes Only",
                                       .caps = 9,
                                       .form = "TfrmEcrPrgSharp520PluGrd",
                                       .detail = "TFrmEcrPrgSharp520Plu",
                                       .listing = "TFrmEcrPrgSharp600PLUQr"};
    return kSpec;
}

// Unlike the append program, this one does not look for a running sale: a row is one record
// whatever its item, and the table is not read.
qint32 tEcrPrgSharp520PluCO::SendRecordsOfRow(db::Table& /*Table*/)
{
    return 1;
}

// --- Sale lists ----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520PluSale::Spec() const
{
    // Both sale lists have code 0 and open in kGridForm; they are reached by the class names that
    // PluPrograms returns for their item tables.
    static constexpr ProgramSpec kSpec{
        .code = 0, .name = "PLU Sale", .caps = 4, .form = kGridForm, .detail = "TfrmEcrPrgSharp520PLUSale"};
    return kSpec;
}

// --- Dynamic UPC ---------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520DynUpc::Spec() const
{
    // Has its own code 50 but uses the PLU program's grid and detail forms, and sets pluFile as
    // PLU/UPC does. It names no listing.
    static constexpr ProgramSpec kSpec{.code = 50,
                                       .name = "Dynamic UPC",
                                       .caps = 7,
                                       .form = "TfrmEcrPrgSharp520PluGrd",
                                       .detail = "TFrmEcrPrgSharp520Plu",
                                       .pluFile = true};
    return kSpec;
}

QString tEcrPrgSharp520DynUpc::GetTableName() const
{
    // Again spelled differently from the class, which ends in "DynUpc"; the table name has to be
    // given as it stands.
    return QStringLiteral("tEcrPrgSharp520DynUPC");
}

QByteArray tEcrPrgSharp520DynUpc::GetPtrnStr() const
{
    return {};
}

bool tEcrPrgSharp520DynUpc::HdrIncludesAllFields() const
{
    return true;
}

tEcrPrgSharp3300PLU::Programs tEcrPrgSharp520DynUpc::PluPrograms() const
{
    // No append or changes-only program of its own: a sale price stamps this table's row.
    return {"tEcrPrgSharp520DynUpc", "", "", "tEcrPrgSharp520DynUPCSale", kSaleItemLines};
}

tEcrPrgSharp3300PLU::AreaForm tEcrPrgSharp520DynUpc::Areas() const
{
    // Starting from the PLU form means that a change to the 520's names, prices or fixed part
    // reaches the dynamic UPC table as well; only the stock width, 16 in place of 8, is replaced.
    AreaForm form = tEcrPrgSharp520PLU::Areas();
    form.stockWidth = plu520::kDynUpcStockWidth;
    return form;
}

const ProgramSpec& tEcrPrgSharp520DynUPCSale::Spec() const
{
    // The "DynUPCSale" spelling of the class is the one PluPrograms of the dynamic UPC table gives
    // as text, so the two must change together.
    static constexpr ProgramSpec kSpec{.code = 0,
                                       .name = "Dynamic UPC Sale",
                                       .caps = 4,
                                       .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp520DynUPCSale"};
    return kSpec;
}
