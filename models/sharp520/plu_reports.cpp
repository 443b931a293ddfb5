/*
 * Decodes the sales records a 520 sends into report tables, for items and dynamic UPCs, with and
 * without departments, and defines the stock report's table. PluSalesReport holds what three of
 * the sales reports share: the first record of a read checks the file layout and loads the item
 * rows, and later records rely on that. A record passes through BufToRec, which checks its span,
 * stores number, level and type, adds names and figures, and moves Pos on. The level is counted
 * from the sequence of codes, so records must be decoded once and in order. The dynamic UPC by
 * department report keeps its own fields, items and levels and follows the same path.
 */
#include "models/sharp520/plu_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/common/fractional_quantity.h"
#include "models/common/item_number.h"
#include "models/common/plu_levels.h"
#include "models/common/report_presentation.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <stdexcept>

KV_DEFINE_OBJECT(tEcrRptSharp520Plu)
KV_DEFINE_OBJECT(tEcrRptSharp520PluByDept)
KV_DEFINE_OBJECT(tEcrRptSharp520DynUpc)
KV_DEFINE_OBJECT(tEcrRptSharp520DynUpcByDept)
KV_DEFINE_OBJECT(tEcrRptSharp520PluStck)

using db::FieldKind;

namespace {

constexpr int kPlu520ReportOption = 8;
constexpr int kPlu520AreaOption = 1;
constexpr qint64 kPlu520File = 17;
constexpr const char* kPlu520AllocClass = "tEcrPrgSharp520FileAlloc";
constexpr int kPlu520CodeChars = 14;
constexpr int kPlu520NamesField = 4;
// A record carries its waste figures where the header gives field 40 a width.
constexpr int kPlu520WasteField = 40;
constexpr int kPlu520DescChars = 16;
constexpr int kPlu520PriceNames = 6;
// The stock report names its items from the PLU table.
constexpr sharp::PluStockLayout kPlu520Stock{"tEcrPrgSharp520PLU", false, false};

const QString kPlu520Undefined = QStringLiteral("Undefined");
// Lookups pass their values in this order, number then type, as ItemRow does.
const QStringList kPlu520Key{QStringLiteral("PLU Num"), QStringLiteral("Type")};
// The fields of an item's row the sales reports read: its department, then its names a level.
const QStringList kPlu520RowFields{QStringLiteral("Department"),   QStringLiteral("Price Name 1"),
                                   QStringLiteral("Price Name 2"), QStringLiteral("Price Name 3"),
                                   QStringLiteral("Price Name 4"), QStringLiteral("Price Name 5"),
                                   QStringLiteral("Price Name 6")};
// With the department at place 0, the name of price level n stands at place n of the row.
// PriceName relies on this, so a field added to the list has to go at its end.
constexpr std::size_t kPlu520DeptValue = 0;

// The fields the sales decoders write, by their places in plu520Fields(); a table lacks those
// its report does not store.
enum Plu520Slot : std::size_t {
    // The values are positions in the list of plu520Fields, so the two must keep the same order.
    // An entry put into just one of them would send figures to the wrong columns.
    kPlu520SlotNumber,
    kPlu520SlotPluNum,
    kPlu520SlotLevel,
    kPlu520SlotType,
    kPlu520SlotDescription,
    kPlu520SlotAmount,
    kPlu520SlotQuantity,
    kPlu520SlotWasteAmt,
    kPlu520SlotWasteQty,
    kPlu520SlotDept,
    kPlu520SlotDeptDesc,
};

// One list serves the sales tables, though they do not have the same columns. The names must be
// spelled as in the table definitions, "PLU NUM" included.
sharp::ReportFields plu520Fields()
{
    return sharp::ReportFields({"Number", "PLU NUM", "Level", "Type", "Description", "Amount", "Quantity",
                                "Waste Amt", "Waste Qty", "Dept", "DeptDesc"});
}

QStringList plu520Names(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* name : names)
        out << QString::fromLatin1(name);
    return out;
}

// The table of the PLU/UPC and dynamic UPC reports; the dynamic UPC's key takes the level too.
db::TableDef plu520SalesTableDef(bool levelInKey)
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::LongInt},
        {"PLU NUM", FieldKind::Number},
        {"Level", FieldKind::Short},
        {"Type", FieldKind::Alpha, 6},
        {"Description", FieldKind::Alpha, kPlu520DescChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"Waste Amt", FieldKind::Number},
        {"Waste Qty", FieldKind::Number},
    };
    // Number is the record's running number within the poll, so the same item at two price levels
    // gives two different keys even without Level.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number;PLU NUM", true}};
    static constexpr IndexSpec kLevelIndexes[] = {{"", "Poll Id;Number;PLU NUM;Level", true}};
    return levelInKey ? buildTableDef(kFields, kLevelIndexes) : buildTableDef(kFields, kIndexes);
}

void plu520StoreCode(const sharp::ReportFields& fields, db::Table& Table,
                     const std::optional<sharp::ItemNumber>& item)
{
    // An item code of no known kind leaves both blank.
    if (!item.has_value())
        return;
    // The number goes in as a double, which holds fourteen digits exactly, and ItemRow looks items
    // up by the same type.
    fields.SetNumber(Table, kPlu520SlotPluNum, double(item->number));
    fields.SetText(Table, kPlu520SlotType, item->type);
}

// "Amount" and "Quantity" from `at`; "Waste Amt" and "Waste Qty" 18 and 28 characters on when
// `waste`, the waste quantity in thousandths when `wasteInThousandths`; without them both are 0
// when `zeroWithoutWaste`, else left empty.
void plu520StoreFigures(const tEcrRptSharp& report, const sharp::ReportFields& fields, db::Table& Table,
                        const QByteArray& Buf, int at, bool fractional, bool waste, bool wasteInThousandths,
                        bool zeroWithoutWaste)
{
    fields.Store(Table, kPlu520SlotAmount, [&] { return sharp::PluSalesAmount(report, Buf, at); });
    fields.Store(Table, kPlu520SlotQuantity, [&] { return sharp::PluSalesQuantity(report, Buf, at, fractional); });
    // Leaves the waste columns blank, which tells "not sent" apart from a waste of zero. Callers
    // that want zeros pass zeroWithoutWaste.
    if (!waste && !zeroWithoutWaste)
        return;
    fields.Store(Table, kPlu520SlotWasteAmt, [&] {
        // The amount has two decimals and may be negative: digits 1250 become 12.50. It takes 10
        // characters from at + 18, and the quantity follows directly at at + 28.
        return waste ? base::Decimal(report.BcdNumFromBuf(Buf, at + 18, 10, true), 2).toDouble() : 0.0;
    });
    fields.Store(Table, kPlu520SlotWasteQty, [&] {
        // The same digits mean different things by report: 1500 is 1.5 in thousandths and 1500 in
        // whole units.
        return waste ? base::Decimal(report.BcdNumFromBuf(Buf, at + 28, 8, true), wasteInThousandths ? 3 : 0)
                           .toDouble()
                     : 0.0;
    });
}

} // namespace

// --- What the PLU and dynamic UPC sales reports share --------------------------------------------

namespace sharp520 {

// The class name chooses the table the item rows come from. It is not read yet: StartRecord loads
// it with the first record, when the poll is known. startCode is kept for the level counter.
PluSalesReport::PluSalesReport(const char* namesClass, qint64 startCode)
    : m_fields(plu520Fields()), m_items(namesClass, kPlu520Key, kPlu520RowFields), m_startCode(startCode)
{
    SetIntOpt(kPlu520ReportOption, 1);
}

PluSalesReport::~PluSalesReport() = default;

// Besides giving the code for the request, this stores the layout it was based on. StartRecord
// later compares with that, so the stored layout has to be the one the records were asked for.
QByteArray PluSalesReport::GetCode3() const
{
    m_layout = sharp::PluFileLayout::Read(*this, kPlu520AllocClass, IsArea2());
    return m_layout.code3;
}

QStringList PluSalesReport::RequestNotes() const
{
    return m_layout.Notes();
}

// Puts back the layout that RequestNotes wrote out, so that a read which is decoded later is still
// judged by its own request and not by a fresh one.
void PluSalesReport::UseRequestNotes(const QStringList& lines)
{
    m_layout.UseNotes(lines);
}

void PluSalesReport::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId);
}

// Has to run for each record before anything is stored. Its first part ties the fields to the
// table; the rest is done for record 1 alone and may throw, which stops the import before a figure
// has been written.
void PluSalesReport::StartRecord(db::Table& Table, int RecIndex)
{
    const bool first = RecordNumber(RecIndex) == 1;
    m_fields.Use(Table, first);
    if (!first)
        return;
    // Without the PLU file's allocation the request could not tell the register's layout, and
    // records read in the wrong one would go in as wrong figures. A read kept in "Failed" goes in
    // once the allocations are saved, when they give the layout its request asked for.
    if (!m_layout.allocated) {
        // The allocations are read again because they may have been saved since the request. Two
        // cases end here: there is still no row for the file, or there is one but its code differs
        // from the one asked for.
        const sharp::PluFileLayout now = sharp::PluFileLayout::Read(*this, kPlu520AllocClass, IsArea2());
        if (!now.allocated)
            throw std::runtime_error(
                QStringLiteral("%1: the file allocations hold no row for file %2 (PLU/UPC), "
                               "so the layout of its records is not known. Save the file "
                               "allocations from the register first.")
                    .arg(GetRptName())
                    .arg(kPlu520File)
                    .toStdString());
        if (now.code3 != m_layout.code3)
            throw std::runtime_error(
                QStringLiteral("%1: the report was read without the file allocations, and "
                               "their row for file %2 (PLU/UPC) gives another layout than "
                               "the one it was asked for.")
                    .arg(GetRptName())
                    .arg(kPlu520File)
                    .toStdString());
        // From here on the layout counts as known, and it equals the one the request used.
        m_layout = now;
    }
    // Done after the checks, so a refused read leaves these untouched. The level counter starts
    // afresh because a level depends on the codes before it, and those of an earlier read must not
    // count.
    m_fractional = sharp::FractionalQuantity(Owner());
    m_items.Load(*this);
    m_levels.Restart(m_startCode);
}

// Counts across blocks: with 20 records to a block, index 4 of block 3 is (3 - 1) * 20 + 4 + 1 =
// 45.
qint32 PluSalesReport::NumberOf(int RecIndex) const
{
    return (BlkNum() - 1) * MaxRecsInBlk() + RecIndex + 1;
}

// Gives null when the table has no such item. The row belongs to m_items, so callers use it while
// that stays loaded.
const std::vector<QVariant>* PluSalesReport::ItemRow(double number, const QString& type) const
{
    return m_items.Find({number, type});
}

PluSalesReport::LeveledItem PluSalesReport::StoreItem(db::Table& Table, const QByteArray& Buf, int Pos,
                                                      int RecIndex, bool repeatCounts)
{
    // Comes first because reading the item needs the rows loaded here.
    StartRecord(Table, RecIndex);
    m_fields.SetInteger(Table, kPlu520SlotNumber, NumberOf(RecIndex));
    LeveledItem item{sharp::ReadPluRecordItem(*this, Buf, Pos, m_items)};
    // Next remembers the code it was given, so it may be called just once for a record.
    // repeatCounts is the caller's rule for a code that comes again: the PLU report passes true,
    // the department report false.
    item.level = m_levels.Next(item.read.code, repeatCounts);
    m_fields.SetInteger(Table, kPlu520SlotLevel, item.level);
    plu520StoreCode(m_fields, Table, item.read.item);
    return item;
}

// The row comes from kPlu520RowFields, so level 1 reads place 1, after the department. A level
// outside 1 to 6 throws, as its index would fall on the department or past the end. The text is
// cut to 16 characters, the width of the column.
QString PluSalesReport::PriceName(const std::vector<QVariant>& row, qint32 level)
{
    if (level < 1 || level > kPlu520PriceNames)
        throw EConvertError(QStringLiteral("price level %1 has no name field").arg(level));
    return row[std::size_t(level)].toString().left(kPlu520DescChars);
}

void PluSalesReport::StoreFigures(db::Table& Table, const QByteArray& Buf, int at, bool waste,
                                  bool wasteInThousandths, bool zeroWithoutWaste) const
{
    plu520StoreFigures(*this, m_fields, Table, Buf, at, m_fractional, waste, wasteInThousandths, zeroWithoutWaste);
}

// The figures follow the code and the names field, whose width the header gives. A width of 16
// puts them at Pos + 14 + 16 = Pos + 30.
int PluSalesReport::FiguresAt(int Pos) const
{
    return Pos + kPlu520CodeChars + FieldLen(kPlu520NamesField);
}

// Finds the amount for the three record shapes. With Pos 0 and a names field of 16 characters, one
// price gives 30, several prices in area 2 give 48, and several in area 1 give 14.
int PluSalesReport::PluAmountAt(int Pos) const
{
    if (!MultiPrice())
        return FiguresAt(Pos);
    // Several prices: area 1 sends no name field; area 2 sends 18 characters before the amount.
    return IsArea2() ? FiguresAt(Pos) + 18 : Pos + kPlu520CodeChars;
}

// Area 2 counts as carrying waste even when the header gives field 40 no width.
bool PluSalesReport::PluWasteRead() const
{
    return FieldLen(kPlu520WasteField) > 0 || IsArea2();
}

bool PluSalesReport::IsArea2() const
{
    return GetIntOpt(kPlu520AreaOption) == 1;
}

} // namespace sharp520

// --- PLU/UPC -------------------------------------------------------------------------------------

tEcrRptSharp520Plu::tEcrRptSharp520Plu() : tEcrRptSharp520Plu("tEcrPrgSharp520PLU", -1) {}

// Lets the dynamic UPC report reuse this class with its own item table and start code. The start
// code is -1 for the PLU report and 1 for the dynamic one.
tEcrRptSharp520Plu::tEcrRptSharp520Plu(const char* namesClass, qint64 startCode)
    : PluSalesReport(namesClass, startCode)
{
}

const db::TableDef& tEcrRptSharp520Plu::tableDef() const
{
    static const db::TableDef def = plu520SalesTableDef(false);
    return def;
}

// The description is not among the grouped fields, so consolidated rows come without one and the
// printout looks the name up from number, type and level.
std::optional<QStringList> tEcrRptSharp520Plu::SQLGroupList() const
{
    return plu520Names({"Level", "PLU NUM", "Type"});
}

// Each field here is either grouped or summed. A new one has to go into one of those two lists as
// well.
std::optional<QStringList> tEcrRptSharp520Plu::SQLFieldsList() const
{
    return plu520Names({"PLU NUM", "Level", "Type", "Amount", "Quantity", "Waste Amt", "Waste Qty"});
}

std::optional<QStringList> tEcrRptSharp520Plu::SQLSumFieldsList() const
{
    return plu520Names({"Amount", "Quantity", "Waste Amt", "Waste Qty"});
}

void tEcrRptSharp520Plu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const qint32 size = GetPrgRecSize();
    // Checked before the first read, so a record cut short by the end of the buffer is refused
    // before a field of it is stored.
    checkSpan(Buf, Pos, size);
    const LeveledItem item = StoreItem(Table, Buf, Pos, RecIndex, true);
    // An item missing from the table is "Undefined", but one that is there with an empty name
    // keeps the empty text. Without several names the first one is used for every level, which
    // also keeps a high level from throwing.
    Fields().Store(Table, kPlu520SlotDescription, [&] {
        if (item.read.row == nullptr)
            return kPlu520Undefined;
        return PriceName(*item.read.row, MultiName() ? item.level : 1);
    });
    StoreFigures(Table, Buf, PluAmountAt(Pos), PluWasteRead(), true, false);
    // Moves by the full record size, whatever part of it was read, so that the next record starts
    // in the right place.
    Pos += size;
}

// --- PLU/UPC by department -----------------------------------------------------------------------

tEcrRptSharp520PluByDept::tEcrRptSharp520PluByDept()
    : PluSalesReport("tEcrPrgSharp520PLU", 1),
      m_departments("tEcrPrgSharp520Dept", {QStringLiteral("Dept Num")}, {QStringLiteral("Descriptor")})
{
}

tEcrRptSharp520PluByDept::~tEcrRptSharp520PluByDept() = default;

const db::TableDef& tEcrRptSharp520PluByDept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Dept", FieldKind::LongInt},
        {"Number", FieldKind::LongInt},
        {"PLU NUM", FieldKind::Number},
        {"Level", FieldKind::Short},
        {"Type", FieldKind::Alpha, 6},
        {"Description", FieldKind::Alpha, kPlu520DescChars},
        {"DeptDesc", FieldKind::Alpha, kPlu520DescChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"Waste Amt", FieldKind::Number},
        {"Waste Qty", FieldKind::Number},
    };
    // The department leads the key, so the rows of one department lie together.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Dept;Number;PLU NUM;Level", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

std::optional<QStringList> tEcrRptSharp520PluByDept::SQLGroupList() const
{
    // Both names are grouped along with the numbers, which carries them into consolidated rows. A
    // name that differs between polls therefore splits an item into separate rows.
    return plu520Names({"Dept", "Description", "DeptDesc", "PLU NUM", "Level", "Type"});
}

std::optional<QStringList> tEcrRptSharp520PluByDept::SQLFieldsList() const
{
    return plu520Names({"Dept", "Description", "PLU NUM", "DeptDesc", "Level", "Type", "Amount", "Quantity",
                        "Waste Amt", "Waste Qty"});
}

std::optional<QStringList> tEcrRptSharp520PluByDept::SQLSumFieldsList() const
{
    return plu520Names({"Amount", "Quantity", "Waste Amt", "Waste Qty"});
}

void tEcrRptSharp520PluByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const qint32 size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    // Loaded once for the read, after the span check and before the lookup below. The departments
    // are separate from the item rows that StoreItem loads.
    if (RecordNumber(RecIndex) == 1)
        m_departments.Load(*this);
    const LeveledItem item = StoreItem(Table, Buf, Pos, RecIndex, false);
    const sharp::ReportFields& fields = Fields();
    // An item without a row goes to department 0, so its sales still appear in the report.
    const qint64 department = item.read.row != nullptr ? (*item.read.row)[kPlu520DeptValue].toLongLong() : 0;
    fields.SetInteger(Table, kPlu520SlotDept, department);
    fields.Store(Table, kPlu520SlotDescription, [&] {
        // Takes the name of the record's own level without asking MultiName, so a level above 6
        // throws here for a known item. An empty name becomes "Undefined", unlike in the plain PLU
        // report.
        const QString name = item.read.row != nullptr ? PriceName(*item.read.row, item.level) : QString();
        return name.isEmpty() ? kPlu520Undefined : name;
    });
    // A department that is not in the table leaves its name blank; the number is already stored.
    if (const std::vector<QVariant>* dept = m_departments.Find({department}))
        fields.SetText(Table, kPlu520SlotDeptDesc, (*dept)[0].toString().left(kPlu520DescChars));
    StoreFigures(Table, Buf, PluAmountAt(Pos), PluWasteRead(), true, false);
    Pos += size;
}

// --- Dynamic UPC ---------------------------------------------------------------------------------

tEcrRptSharp520DynUpc::tEcrRptSharp520DynUpc() : tEcrRptSharp520Plu("tEcrPrgSharp520DynUpc", 1) {}

const db::TableDef& tEcrRptSharp520DynUpc::tableDef() const
{
    static const db::TableDef def = plu520SalesTableDef(true);
    return def;
}

// This and the next two overrides take back the lists inherited from the PLU report, so the
// dynamic report offers no grouping, field or sum list.
std::optional<QStringList> tEcrRptSharp520DynUpc::SQLGroupList() const
{
    return std::nullopt;
}

std::optional<QStringList> tEcrRptSharp520DynUpc::SQLFieldsList() const
{
    return std::nullopt;
}

std::optional<QStringList> tEcrRptSharp520DynUpc::SQLSumFieldsList() const
{
    return std::nullopt;
}

// Does not go through StoreItem: the type comes from the code itself and the level is counted with
// other arguments. StartRecord therefore has to be called here, ahead of Levels() and ItemRow.
void tEcrRptSharp520DynUpc::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const qint32 size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    StartRecord(Table, RecIndex);
    const sharp::ReportFields& fields = Fields();
    fields.SetInteger(Table, kPlu520SlotNumber, NumberOf(RecIndex));
    const qint64 code = BcdNumFromBuf(Buf, Pos, kPlu520CodeChars, false);
    const qint32 level = Levels().Next(code, false, true);
    fields.SetInteger(Table, kPlu520SlotLevel, level);
    // The kind by the code's first digit that is not 0; the number is its last 13 digits.
    const QString type =
        QString::number(code).startsWith(u'1') ? QStringLiteral("EAN_13") : QStringLiteral("UPC_A");
    // Skips the first of the fourteen characters. The code 12345678901234 begins with 1, so it is
    // an EAN_13 with the number 2345678901234.
    const qint64 number = BcdNumFromBuf(Buf, Pos + 1, kPlu520CodeChars - 1, false);
    fields.SetNumber(Table, kPlu520SlotPluNum, double(number));
    fields.SetText(Table, kPlu520SlotType, type);
    // The number and type just stored are also the key of the lookup, so an item is found when the
    // table holds it under the same type.
    const std::vector<QVariant>* row = ItemRow(double(number), type);
    fields.Store(Table, kPlu520SlotDescription, [&] {
        const QString name = row != nullptr ? PriceName(*row, level) : QString();
        return name.isEmpty() ? kPlu520Undefined : name;
    });
    // As PluAmountAt, but without the extra 18 characters for area 2: with several prices the
    // amount follows the code directly.
    const int at = MultiPrice() ? Pos + kPlu520CodeChars : FiguresAt(Pos);
    // Waste is read when the header gives it a width, in whole units; otherwise both waste columns
    // are set to 0.
    StoreFigures(Table, Buf, at, FieldLen(kPlu520WasteField) > 0, false, true);
    Pos += size;
}

// --- Dynamic UPC by department -------------------------------------------------------------------

tEcrRptSharp520DynUpcByDept::tEcrRptSharp520DynUpcByDept()
    : m_items("tEcrPrgSharp520DynUpc", {QStringLiteral("PLU Num")}, {QStringLiteral("Department")}),
      m_fields(plu520Fields())
{
}

tEcrRptSharp520DynUpcByDept::~tEcrRptSharp520DynUpcByDept() = default;

const db::TableDef& tEcrRptSharp520DynUpcByDept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Dept", FieldKind::LongInt},
        {"Number", FieldKind::LongInt},
        {"PLU NUM", FieldKind::Number},
        {"Level", FieldKind::Short},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"Waste Amt", FieldKind::Number},
        {"Waste Qty", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Dept;Number;PLU NUM;Level", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

// Repeats the shared steps with members of its own, since this class is not built on
// PluSalesReport. It makes no check of the file layout and stores neither type nor description.
void tEcrRptSharp520DynUpcByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const qint32 size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    const qint32 ordinal = RecordNumber(RecIndex);
    // Leaves out the first character of the code, so this is the bare number by which m_items is
    // keyed.
    const qint64 code = BcdNumFromBuf(Buf, Pos + 1, kPlu520CodeChars - 1, false);
    m_fields.Use(Table, ordinal == 1);
    // The counter restarts with the code of the first record itself, where the other sales reports
    // use a fixed start code. The code has to be read before this.
    if (ordinal == 1) {
        m_fractional = sharp::FractionalQuantity(Owner());
        m_items.Load(*this);
        m_levels.Restart(code);
    }
    m_fields.SetInteger(Table, kPlu520SlotNumber, ordinal);
    m_fields.SetNumber(Table, kPlu520SlotPluNum, double(code));
    const std::vector<QVariant>* row = m_items.Find({double(code)});
    // The lookup holds a single field, the department, at place 0. An item not in the table is
    // booked under 0.
    m_fields.SetInteger(Table, kPlu520SlotDept, row != nullptr ? (*row)[0].toLongLong() : 0);
    m_fields.SetInteger(Table, kPlu520SlotLevel, m_levels.Next(code, false));
    // The names field is stepped over by its width in the header, and there is no separate case
    // for several prices.
    const int at = Pos + kPlu520CodeChars + FieldLen(kPlu520NamesField);
    plu520StoreFigures(*this, m_fields, Table, Buf, at, m_fractional, FieldLen(kPlu520WasteField) > 0, false,
                       true);
    Pos += size;
}

void tEcrRptSharp520DynUpcByDept::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId);
}

// --- PLU/UPC stock -------------------------------------------------------------------------------

tEcrRptSharp520PluStck::tEcrRptSharp520PluStck() : DecodedReport(kPlu520Stock) {}

const db::TableDef& tEcrRptSharp520PluStck::tableDef() const
{
    // Built from the same layout constant that the constructor passes to the decoder, so the table
    // and the decoded records agree on their fields.
    static const db::TableDef def = sharp::PluStockDecoder::TableDef(kPlu520Stock);
    return def;
}
