/*
 * Decodes the register's PLU/UPC, stock and dynamic UPC sales records into report tables. For the
 * sales reports, BufToRec handles one record a call: it checks that the record lies within the
 * buffer, works out the item and its price level, stores the figures and moves the position on.
 * The first record of a report loads the stored items and the quantity format, which later records
 * reuse. The price level is inferred from how the codes run from record to record, so records must
 * be decoded in the order they arrive.
 */
#include "models/sharp600/plu_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/fractional_quantity.h"
#include "models/common/report_presentation.h"
#include "models/sharp600/plu_table.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <array>

KV_DEFINE_OBJECT(tEcrRptSharp600Plu)
KV_DEFINE_OBJECT(tEcrRptSharp600PluByDept)
KV_DEFINE_OBJECT(tEcrRptSharp600PluStck)
KV_DEFINE_OBJECT(tEcrRptSharp600DynUpc)
KV_DEFINE_OBJECT(tEcrRptSharp600DynUpcByDept)

using db::FieldKind;

namespace {

constexpr int kPlu600ReportOption = 8;
// At 1, StoreSalesFigures takes combo and waste figures as present whatever widths the header
// gives, and GetCode3 reads the file layout with this choice.
constexpr int kPlu600AreaOption = 1;
// The register's PLU file, and its field of the names.
constexpr qint64 kPlu600File = 17;
constexpr int kPlu600NamesField = 4;
// Header fields whose widths say whether a record carries combo, waste, refund and coupon figures.
constexpr int kPlu600ComboField = 24;
constexpr int kPlu600WasteField = 40;
constexpr int kPlu600RefundField = 56;
constexpr int kPlu600CouponField = 72;
// Lengths and offsets in a record are counted in digits, so an amount of 10 digits at an offset is
// followed by the next figure 10 further on.
constexpr int kPlu600CodeChars = 14;
constexpr int kPlu600DescChars = 16;
// The stock record carries the item's name and its minimum stock.
constexpr sharp::PluStockLayout kPlu600Stock{"tEcrPrgSharp600PLU", true, true};
// Also the highest valid position in a row read with kPlu600RowFields.
constexpr int kPlu600PriceNames = 6;
// A PLU's number in a report is its last six digits.
constexpr int kPlu600ReportPluDigits = 6;

const QString kPlu600Undefined = QStringLiteral("Undefined");

// Turns a whole count of the smallest units into a value: 12345 with 2 places gives 123.45, and
// with 0 places it stays 12345.
double plu600Scaled(qint64 units, int places)
{
    return base::Decimal(units, places).toDouble();
}

// The fields of a PLU row the PLU reports read: its department, then a name a price level; a higher
// level has none.
constexpr int kPlu600DeptValue = 0;
// With the department at 0, the name of level n sits at position n, which plu600PriceName relies
// on. A field put in between would shift the names.
const QStringList kPlu600RowFields{QStringLiteral("Department"),   QStringLiteral("Price Name 1"),
                                   QStringLiteral("Price Name 2"), QStringLiteral("Price Name 3"),
                                   QStringLiteral("Price Name 4"), QStringLiteral("Price Name 5"),
                                   QStringLiteral("Price Name 6")};
const QStringList kPlu600Key{QStringLiteral("PLU Num"), QStringLiteral("Type")};

// The key values must follow the order of kPlu600Key, number and then Type. Null is returned both
// for a code of no known kind and for an item that is not in the table, so callers treat the two
// alike.
const std::vector<QVariant>* plu600Row(const sharp::ProgramRows& plus,
                                       const std::optional<tEcrPrgSharp600PLU::ItemCode>& code)
{
    if (!code.has_value())
        return nullptr;
    const std::array<QVariant, 2> key{QVariant(double(code->number)), QVariant(code->type)};
    return plus.Find(key);
}

// The fields of the PLU/UPC tables, in the order ReportFields holds them.
enum Plu600Slot : std::size_t {
    // The order must match the names given to m_fields in the constructor of tEcrRptSharp600Plu,
    // because a slot is used as a position in that list. A change in one without the other would
    // put figures under the wrong field.
    kPlu600SlotNumber,
    kPlu600SlotPluNum,
    kPlu600SlotLevel,
    kPlu600SlotType,
    kPlu600SlotDescription,
    kPlu600SlotAmount,
    kPlu600SlotQuantity,
    kPlu600SlotComboAmt,
    kPlu600SlotComboQty,
    kPlu600SlotWaste,
    // Only the department report writes this slot, and only its table has the field; it is listed
    // with the others because both reports share one set of fields.
    kPlu600SlotDept,
};

// No value for a level outside 1 to 6. A level in range whose name is empty gives empty text
// instead, and the two reports treat that case differently. The name is cut to the 16 characters
// the description field holds.
std::optional<QString> plu600PriceName(const std::vector<QVariant>& row, qint32 level)
{
    if (level < 1 || level > kPlu600PriceNames)
        return std::nullopt;
    return row[std::size_t(level)].toString().left(kPlu600DescChars);
}

void plu600StoreCode(const sharp::ReportFields& fields, db::Table& Table,
                     const std::optional<tEcrPrgSharp600PLU::ItemCode>& code)
{
    // An item code of no known kind leaves both blank.
    if (!code.has_value())
        return;
    fields.SetNumber(Table, kPlu600SlotPluNum, double(code->number));
    fields.SetText(Table, kPlu600SlotType, code->type);
}

} // namespace

// --- PLU/UPC -----------------------------------------------------------------------------------

tEcrRptSharp600Plu::tEcrRptSharp600Plu()
    : m_plus("tEcrPrgSharp600PLU", kPlu600Key, kPlu600RowFields),
      m_fields({"Number", "PLU NUM", "Level", "Type", "Description", "Amount", "Quantity", "Combo Amt",
                "Combo Qty", "Waste", "Dept"})
{
    SetIntOpt(kPlu600ReportOption, 1);
}

tEcrRptSharp600Plu::~tEcrRptSharp600Plu() = default;

// Besides giving the request code, this keeps the layout that the decoding later depends on for
// its offsets and names. It must therefore have run, or UseRequestNotes must have restored the
// layout, before a record is read.
QByteArray tEcrRptSharp600Plu::GetCode3() const
{
    m_layout =
        sharp::PluFileLayout::Read(*this, "tEcrPrgSharp600FileAlloc", GetIntOpt(kPlu600AreaOption) == 1);
    return m_layout.code3;
}

QStringList tEcrRptSharp600Plu::RequestNotes() const
{
    return m_layout.Notes();
}

// Puts back a layout from lines such as RequestNotes gives, so the records are read by the layout
// of their request and not by the one the file allocations give now.
void tEcrRptSharp600Plu::UseRequestNotes(const QStringList& lines)
{
    m_layout.UseNotes(lines);
}

const db::TableDef& tEcrRptSharp600Plu::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::LongInt},
        {"PLU NUM", FieldKind::Number},
        {"Level", FieldKind::Short},
        {"Type", FieldKind::Alpha, 6},
        {"Description", FieldKind::Alpha, kPlu600DescChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"Combo Amt", FieldKind::Number},
        {"Combo Qty", FieldKind::Number},
        {"Waste", FieldKind::Number},
    };
    // One item can occur once for each price level. The running number differs from record to
    // record, so those rows stay apart without the level in the key.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number;PLU NUM", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

// Call once for each record before storing anything in it. The result tells whether the record is
// the report's first, and LevelOf needs that to restart its count.
bool tEcrRptSharp600Plu::StartRecord(db::Table& Table, int RecIndex)
{
    const bool first = RecordNumber(RecIndex) == 1;
    m_fields.Use(Table, first);
    // The stored items are loaded once and kept for the remaining records. An object that has not
    // loaded yet does so even on a later record, but still returns false, so the level count is
    // not restarted there.
    if (!first && m_fractional.has_value())
        return first;
    m_fractional = sharp::FractionalQuantity(Owner());
    m_plus.Load(*this);
    if (!m_layout.allocated)
        NoteImportProblem(QStringLiteral("%1: the file allocations hold no row for file %2; read with the "
                                         "short layout and one name an item")
                              .arg(GetRptName())
                              .arg(kPlu600File));
    return first;
}

// The level depends on the codes seen before, so this is to be called once a record and in record
// order; a second call for the same record would be taken as another code.
qint32 tEcrRptSharp600Plu::LevelOf(qint64 code, bool first, double startCode, bool repeatCounts)
{
    if (first)
        m_levels.Restart(qint64(startCode));
    return m_levels.Next(code, repeatCounts);
}

qint32 tEcrRptSharp600Plu::NumberOf(int RecIndex) const
{
    // Blocks count from 1 and records within a block from 0. With 20 records to a block, index 4
    // of block 3 gives 2 * 20 + 4 + 1 = 45.
    return (BlkNum() - 1) * MaxRecsInBlk() + RecIndex + 1;
}

// Three arrangements of the same figures are told apart by the layout and the area option. A
// figure the record does not carry is not stored at all, so its field is left as it was. Amounts
// take 10 digits and quantities 8, both signed.
void tEcrRptSharp600Plu::StoreSalesFigures(db::Table& Table, const QByteArray& Buf, int Pos)
{
    const bool area2 = GetIntOpt(kPlu600AreaOption) == 1;
    // With fractional quantities the last three digits are decimals: 1500 is stored as 1.5, and
    // otherwise as 1500. The combo and waste counts below are always whole.
    const int quantityPlaces = Fractional() ? 3 : 0;
    const auto money = [&](Plu600Slot field, int at) {
        m_fields.Store(Table, field, [&] { return plu600Scaled(BcdNumFromBuf(Buf, at, 10, true), 2); });
    };
    const auto count = [&](Plu600Slot field, int at, int places) {
        m_fields.Store(Table, field, [&] { return plu600Scaled(BcdNumFromBuf(Buf, at, 8, true), places); });
    };
    // The first position after the code and the name. With a name of 16 characters this is 30 past
    // the start of the record; the width comes from the record's own header, so it can differ.
    const int p = Pos + kPlu600CodeChars + FieldLen(kPlu600NamesField);
    if (!m_layout.longLayout) {
        // Amount and quantity fill the first 18 digits and the combo pair the next 18. The waste
        // quantity at 46 follows ten digits that are not stored.
        money(kPlu600SlotAmount, p);
        count(kPlu600SlotQuantity, p + 10, quantityPlaces);
        if (FieldLen(kPlu600ComboField) > 0 || area2) {
            money(kPlu600SlotComboAmt, p + 18);
            count(kPlu600SlotComboQty, p + 28, 0);
        }
        if (FieldLen(kPlu600WasteField) > 0 || area2)
            count(kPlu600SlotWaste, p + 46, 0);
    } else if (area2) {
        // The 18 digits right after the name are passed over here, so amount and quantity start
        // later than in the short layout. Combo and waste are read without a width test, because
        // the area option alone settles that they are there.
        money(kPlu600SlotAmount, p + 18);
        count(kPlu600SlotQuantity, p + 28, quantityPlaces);
        money(kPlu600SlotComboAmt, p + 54);
        count(kPlu600SlotComboQty, p + 64, 0);
        count(kPlu600SlotWaste, p + 90, 0);
    } else {
        // The record has no name field.
        money(kPlu600SlotAmount, Pos + 14);
        // Offsets count from the start of the record: 14 digits of code, then 10 of amount, put
        // the quantity at 24.
        count(kPlu600SlotQuantity, Pos + 24, quantityPlaces);
        if (FieldLen(kPlu600ComboField) > 0) {
            money(kPlu600SlotComboAmt, Pos + 32);
            count(kPlu600SlotComboQty, Pos + 42, 0);
        }
        if (FieldLen(kPlu600WasteField) > 0)
            count(kPlu600SlotWaste, Pos + 60, 0);
    }
}

void tEcrRptSharp600Plu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const qint32 size = GetPrgRecSize();
    // Comes before any read, so a record cut short is caught before part of it is decoded. Pos
    // stays at the record's start until the end, because the offsets are counted from it.
    checkSpan(Buf, Pos, size);
    const bool first = StartRecord(Table, RecIndex);
    m_fields.SetInteger(Table, kPlu600SlotNumber, NumberOf(RecIndex));
    const qint64 code = BcdNumFromBuf(Buf, Pos, kPlu600CodeChars, false);
    // The count starts from -1, below any code a record can hold, so a first record with code 0 is
    // not mistaken for a repeat or a step back.
    const qint32 level = LevelOf(code, first, -1.0, true);
    m_fields.SetInteger(Table, kPlu600SlotLevel, level);
    const std::optional<tEcrPrgSharp600PLU::ItemCode> item =
        tEcrPrgSharp600PLU::SplitItemCode(code, kPlu600ReportPluDigits);
    plu600StoreCode(m_fields, Table, item);
    QString description = kPlu600Undefined;
    // Where the register keeps one name an item, the first name serves all levels. An item not
    // found, or a level above 6, ends as "Undefined"; an empty name that was found is stored
    // empty.
    if (const std::vector<QVariant>* row = plu600Row(m_plus, item))
        description = plu600PriceName(*row, m_layout.namePerLevel ? level : 1).value_or(kPlu600Undefined);
    m_fields.SetText(Table, kPlu600SlotDescription, description);
    StoreSalesFigures(Table, Buf, Pos);
    Pos += size;
}

// --- PLU/UPC by department ---------------------------------------------------------------------

const db::TableDef& tEcrRptSharp600PluByDept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Dept", FieldKind::LongInt},
        {"Number", FieldKind::LongInt},
        {"PLU NUM", FieldKind::Number},
        {"Level", FieldKind::Short},
        {"Type", FieldKind::Alpha, 6},
        {"Description", FieldKind::Alpha, kPlu600DescChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"Combo Amt", FieldKind::Number},
        {"Combo Qty", FieldKind::Number},
        {"Waste", FieldKind::Number},
    };
    // The department leads after the poll, so the rows of one department lie together in key
    // order, and in record order within it.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Dept;Number;PLU NUM;Level", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp600PluByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const qint32 size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    const bool first = StartRecord(Table, RecIndex);
    const sharp::ReportFields& fields = Fields();
    fields.SetInteger(Table, kPlu600SlotNumber, NumberOf(RecIndex));
    // The code, the item it stands for and the matching row come from one call. Item and row may
    // be missing, while the code is still needed for the level.
    const sharp::PluRecordItem read = sharp::ReadPluRecordItem(*this, Buf, Pos, Plus());
    const qint32 level = LevelOf(read.code, first, 1.0, false);
    fields.SetInteger(Table, kPlu600SlotLevel, level);
    plu600StoreCode(fields, Table, read.item);
    // An item that is not in the table goes to department 0, so its sales still appear in the
    // report. An item that is found keeps its department even when its level has no name; an empty
    // name becomes "Undefined" here, unlike in the plain report.
    qint64 department = 0;
    QString description = kPlu600Undefined;
    if (const std::vector<QVariant>* row = read.row) {
        department = (*row)[kPlu600DeptValue].toLongLong();
        const QString name = plu600PriceName(*row, level).value_or(QString());
        if (!name.isEmpty())
            description = name;
    }
    fields.SetInteger(Table, kPlu600SlotDept, department);
    fields.SetText(Table, kPlu600SlotDescription, description);
    StoreSalesFigures(Table, Buf, Pos);
    Pos += size;
}

void tEcrRptSharp600PluByDept::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId);
}

// --- PLU/UPC stock -----------------------------------------------------------------------------

tEcrRptSharp600PluStck::tEcrRptSharp600PluStck() : DecodedReport(kPlu600Stock) {}

const db::TableDef& tEcrRptSharp600PluStck::tableDef() const
{
    // Built once, from the same layout constant the constructor hands to the decoder, so the
    // table's fields and the decoded ones agree.
    static const db::TableDef def = sharp::PluStockDecoder::TableDef(kPlu600Stock);
    return def;
}

// --- Dynamic UPC -------------------------------------------------------------------------------

namespace sharp600 {

// The position of amount and quantity and the start of the three pairs are given separately,
// because callers do not always count them from the same point.
void StoreDynUpcFigures(const tEcrRptSharp600& report, db::Table& Table, const QByteArray& Buf, int amountAt,
                        int pairsAt, bool fractional)
{
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return plu600Scaled(report.BcdNumFromBuf(Buf, amountAt, 10, true), 2); });
    StoreReportField(Table, QStringLiteral("Quantity"), [&] {
        return plu600Scaled(report.BcdNumFromBuf(Buf, amountAt + 10, 8, true), fractional ? 3 : 0);
    });
    struct Pair
    {
        // The header field whose width decides whether the record carries this pair.
        int field;
        const char* amount;
        const char* quantity;
        int amountAt;
        int quantityAt;
    };
    static constexpr Pair kPairs[] = {
        {kPlu600WasteField, "Waste Amt", "Waste Qty", 18, 28},
        {kPlu600RefundField, "Refund Amt", "Refund Qty", 36, 48},
        {kPlu600CouponField, "Coupon Amt", "Coupon Qty", 56, 64},
    };
    for (const Pair& pair : kPairs) {
        // A pair the record lacks is stored as 0, not left blank as StoreSalesFigures does, so the
        // refund, coupon and waste columns hold a value in each row.
        const bool present = report.FieldLen(pair.field) > 0;
        StoreReportField(Table, QString::fromLatin1(pair.amount), [&] {
            return present ? plu600Scaled(report.BcdNumFromBuf(Buf, pairsAt + pair.amountAt, 10, true), 2) : 0.0;
        });
        StoreReportField(Table, QString::fromLatin1(pair.quantity), [&] {
            return present ? double(report.BcdNumFromBuf(Buf, pairsAt + pair.quantityAt, 8, true)) : 0.0;
        });
    }
}

} // namespace sharp600

namespace {

// The two tables differ by the "Dept" field and its place in the key. Neither holds a Type or a
// description: these reports identify an item by its number alone.
const db::TableDef& dynUpc600TableDef(bool byDept)
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::LongInt},
        {"PLU NUM", FieldKind::Number},
        {"Level", FieldKind::Short},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"Refund Amt", FieldKind::Number},
        {"Refund Qty", FieldKind::Number},
        {"Coupon Amt", FieldKind::Number},
        {"Coupon Qty", FieldKind::Number},
        {"Waste Amt", FieldKind::Number},
        {"Waste Qty", FieldKind::Number},
    };
    static constexpr FieldSpec kByDeptFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Dept", FieldKind::LongInt},
        {"Number", FieldKind::LongInt},
        {"PLU NUM", FieldKind::Number},
        {"Level", FieldKind::Short},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"Refund Amt", FieldKind::Number},
        {"Refund Qty", FieldKind::Number},
        {"Coupon Amt", FieldKind::Number},
        {"Coupon Qty", FieldKind::Number},
        {"Waste Amt", FieldKind::Number},
        {"Waste Qty", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number;PLU NUM;Level", true}};
    static constexpr IndexSpec kByDeptIndexes[] = {{"", "Poll Id;Dept;Number;PLU NUM;Level", true}};
    // Both definitions are built on the first call, whichever is asked for, and live until the
    // program ends, so the references returned stay valid.
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    static const db::TableDef byDeptDef = buildTableDef(kByDeptFields, kByDeptIndexes);
    return byDept ? byDeptDef : def;
}

} // namespace

const db::TableDef& tEcrRptSharp600DynUpc::tableDef() const
{
    return dynUpc600TableDef(false);
}

void tEcrRptSharp600DynUpc::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const qint32 size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    const bool first = StartRecord(Table, RecIndex);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Number"), NumberOf(RecIndex));
    // The level follows all 14 digits of the code; the number stored is its last 13.
    Table.setValue(QStringLiteral("Level"),
                   LevelOf(BcdNumFromBuf(Buf, Pos, kPlu600CodeChars, false), first, 1.0, false));
    Table.setValue(QStringLiteral("PLU NUM"), double(BcdNumFromBuf(Buf, Pos + 1, kPlu600CodeChars - 1, false)));
    if (LongLayout())
        sharp600::StoreDynUpcFigures(*this, Table, Buf, Pos + kPlu600CodeChars, Pos, Fractional());
    else {
        // In the short layout the amount and the pairs are counted from one point, the end of the
        // name, so the same position is passed twice.
        const int at = Pos + kPlu600CodeChars + FieldLen(kPlu600NamesField);
        sharp600::StoreDynUpcFigures(*this, Table, Buf, at, at, Fractional());
    }
    Pos += size;
}

void tEcrRptSharp600DynUpc::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId);
}

// Items are looked up by number alone, and the department is the only field read, so it is at
// position 0 of a row found.
tEcrRptSharp600DynUpcByDept::tEcrRptSharp600DynUpcByDept()
    : m_dynUpcs("tEcrPrgSharp600DynUpc", {QStringLiteral("PLU Num")}, {QStringLiteral("Department")})
{
}
tEcrRptSharp600DynUpcByDept::~tEcrRptSharp600DynUpcByDept() = default;

const db::TableDef& tEcrRptSharp600DynUpcByDept::tableDef() const
{
    return dynUpc600TableDef(true);
}

// Keeps its own quantity format, items and level count instead of using StartRecord and LevelOf.
// As there, each record depends on the one before it.
void tEcrRptSharp600DynUpcByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const qint32 size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    const qint32 ordinal = RecordNumber(RecIndex);
    // The second test covers an object that has not yet loaded when it meets a later record; the
    // level count then begins at that record.
    if (ordinal == 1 || !m_fractional.has_value()) {
        m_fractional = sharp::FractionalQuantity(Owner());
        m_dynUpcs.Load(*this);
        // The level is seeded from the first record's digits at 0 and compared with those at 1,
        // as the register's report has always been read.
        m_lastCode = BcdNumFromBuf(Buf, Pos, kPlu600CodeChars - 1, false);
        m_level = 1;
    }
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Number"), ordinal);
    const qint64 code = BcdNumFromBuf(Buf, Pos + 1, kPlu600CodeChars - 1, false);
    Table.setValue(QStringLiteral("PLU NUM"), double(code));
    // Stays 0 for a number the dynamic UPC table does not hold, so the sale is kept under
    // department 0.
    qint64 department = 0;
    if (const std::vector<QVariant>* row = m_dynUpcs.Find({double(code)}))
        department = (*row)[0].toLongLong();
    Table.setValue(QStringLiteral("Dept"), department);
    // Codes rise within one price level, so a drop means the next level has begun: 100, 200, 150
    // give levels 1, 1, 2. A repeated code stays on its level.
    if (code < m_lastCode)
        ++m_level;
    // Updated only after the comparison above, which needs the code of the record before.
    m_lastCode = code;
    Table.setValue(QStringLiteral("Level"), m_level);
    const int at = Pos + kPlu600CodeChars + FieldLen(kPlu600NamesField);
    // The quantity format can be read without a test here, because the block above has set it by
    // the time any record reaches this line.
    sharp600::StoreDynUpcFigures(*this, Table, Buf, at, at, *m_fractional);
    Pos += size;
}

void tEcrRptSharp600DynUpcByDept::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId);
}
