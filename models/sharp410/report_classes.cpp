/*
 * Decodes the records polled from the register into rows of report tables and registers the report
 * classes. The BufToRec methods check the record's span, read its fields at fixed character
 * positions and then move Pos to the next record, so records have to arrive in order. Record 1 of
 * a poll resets what a report carries from one record to the next. Names, departments and options
 * come from program tables found by class name; the 420 classes reuse the 410 decoding and at most
 * pass other program names. The 2A classes do the same for the second ROM, some with another
 * record layout or table.
 */
#include "models/sharp410/report_classes.h"

#include "core/model/model_classes.h"
#include "core/model/polls/export_traits.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/block_framing.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "models/common/cashier_totals.h"
#include "models/common/daily_net_decoder.h"
#include "models/common/fractional_quantity.h"
#include "models/common/poll_exports.h"
#include "models/sharp410/plu_tables.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <cctype>

// Each class declared with KV_OBJECT in the header has its line here and its registration in
// registerSharp410Reports; a new report class needs both.
KV_DEFINE_OBJECT(tEcrRptSharp410Cashier)
KV_DEFINE_OBJECT(tEcrRptSharp420Cashier)
KV_DEFINE_OBJECT(tEcrRptSharp410Daily)
KV_DEFINE_OBJECT(tEcrRptSharp420Daily)
KV_DEFINE_OBJECT(tEcrRptSharp410Department)
KV_DEFINE_OBJECT(tEcrRptSharp420Department)
KV_DEFINE_OBJECT(tEcrRptSharp410Department2A)
KV_DEFINE_OBJECT(tEcrRptSharp420Department2A)
KV_DEFINE_OBJECT(tEcrRptSharp410DepartmentTransZ)
KV_DEFINE_OBJECT(tEcrRptSharp420DepartmentTransZ)
KV_DEFINE_OBJECT(tEcrRptSharp410Hourly)
KV_DEFINE_OBJECT(tEcrRptSharp420Hourly)
KV_DEFINE_OBJECT(tEcrRptSharp410Hourly2A)
KV_DEFINE_OBJECT(tEcrRptSharp420Hourly2A)
KV_DEFINE_OBJECT(tEcrRptSharp410PBLU)
KV_DEFINE_OBJECT(tEcrRptSharp420PBLU)
KV_DEFINE_OBJECT(tEcrRptSharp410PBLU2A)
KV_DEFINE_OBJECT(tEcrRptSharp420PBLU2A)
KV_DEFINE_OBJECT(tEcrRptSharp410PLU)
KV_DEFINE_OBJECT(tEcrRptSharp420PLU)
KV_DEFINE_OBJECT(tEcrRptSharp410PLU2A)
KV_DEFINE_OBJECT(tEcrRptSharp420PLU2A)
KV_DEFINE_OBJECT(tEcrRptSharp410PLUByDept)
KV_DEFINE_OBJECT(tEcrRptSharp420PLUByDept)
KV_DEFINE_OBJECT(tEcrRptSharp410PLUByDept2A)
KV_DEFINE_OBJECT(tEcrRptSharp420PLUByDept2A)

using db::FieldKind;

namespace {

constexpr int kRpt410DescriptorChars = 16;
// Report option 5: 1 resets (Z).
constexpr int kRpt410OptMode = 5;
// Table names are cut to this width. The fallback name reaches it at three digits: "Cshr 123" is 8
// characters.
constexpr int kRpt410NameChars = 8;
constexpr int kRpt410HourTextChars = 20;
// The department record holds 16 letters, two characters each.
constexpr sharp::DeptSalesLayout kRpt410DeptSales{"Descriptor", kRpt410DescriptorChars, 2 * kRpt410DescriptorChars};

// Amounts in thousandths, as the register keeps them; the cashier code in byte 4 (first ROM) or
// byte 7 (second ROM). A machine without a cashier program leaves the cashier's name empty.
constexpr sharp::PbluLayout kRpt410Pblu1A{.cashierPos = 8, .amountDecimals = 3, .signedAmounts = false,
                                          .nameChars = kRpt410NameChars};
// Two characters stand for a byte, so byte 7 begins at character 14, as byte 4 begins at character
// 8 above. The two layouts differ in this position alone.
constexpr sharp::PbluLayout kRpt410Pblu2A{.cashierPos = 14, .amountDecimals = 3, .signedAmounts = false,
                                          .nameChars = kRpt410NameChars};

// "Label" and "Descriptor" name columns of the report rows and also columns looked up in the
// program tables, so changing one of these strings changes both sides.
const QString kRpt410Label = QStringLiteral("Label");
const QString kRpt410Descriptor = QStringLiteral("Descriptor");
const QString kRpt410Amount = QStringLiteral("Amount");
const QString kRpt410Quantity = QStringLiteral("Quantity");
// A column of the PLU table, compared in the By Dept report; the PLU report rows have no such
// field.
const QString kRpt410PluType = QStringLiteral("Type");

// A cashier's name as stored: the cashier table's "Descriptor" of its "Cashier Num", or "Cshr "
// and the number where the table has none; empty without a cashier table, and for the lines
// before the first cashier (0), which belong to none. By the number, not by the row's place: a
// table with a gap in its numbers would give later cashiers their neighbours' names.
QString rpt410CashierName(db::Table* cashiers, qint32 cashier)
{
    if (cashiers == nullptr || cashier == 0)
        return {};
    // The name is trimmed before the test for empty, so a name of blanks counts as missing:
    // cashier 3 then becomes "Cshr 3".
    const QString name = sharp::LookUpText(cashiers, cashier, kRpt410Descriptor).value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("Cshr %1").arg(cashier) : name.left(kRpt410NameChars);
}

} // namespace

// --- Cashier -------------------------------------------------------------------------------------

tEcrRptSharp410Cashier::tEcrRptSharp410Cashier()
    : tEcrRptSharp410Cashier("tEcrPrgSharp410TransactionText", "tEcrPrgSharp410Cashier")
{
}

// The transaction texts are looked up by their label, so that key column is named here. The 420
// class passes its own two programs through this constructor.
tEcrRptSharp410Cashier::tEcrRptSharp410Cashier(const char* textsClass, const char* cashiersClass)
    : m_texts(QByteArray(textsClass), kRpt410Label), m_cashiers(QByteArray(cashiersClass))
{
}

tEcrRptSharp410Cashier::~tEcrRptSharp410Cashier() = default;

// The definition is built on the first call and the same object is returned afterwards. The 420
// class does not override this method and so shares it.
const db::TableDef& tEcrRptSharp410Cashier::tableDef() const
{
    static const db::TableDef def =
        sharp::CashierTableDef(kRpt410NameChars, kRpt410DescriptorChars, "Poll Id;Rec Num;Cashier;Label");
    return def;
}

// Holds the fields of SQLFieldsList that are not summed. The two lists and SQLSumFieldsList have
// to change together: six fields are four grouped and two summed, and a grouped query cannot
// select a plain column that is in neither.
std::optional<QStringList> tEcrRptSharp410Cashier::SQLGroupList() const
{
    return QStringList{QStringLiteral("Cashier"), kRpt410Label, QStringLiteral("Cashier Name"), kRpt410Descriptor};
}

std::optional<QStringList> tEcrRptSharp410Cashier::SQLFieldsList() const
{
    return QStringList{QStringLiteral("Cashier"), kRpt410Label,   QStringLiteral("Cashier Name"),
                       kRpt410Descriptor,         kRpt410Amount, kRpt410Quantity};
}

std::optional<QStringList> tEcrRptSharp410Cashier::SQLSumFieldsList() const
{
    return QStringList{kRpt410Amount, kRpt410Quantity};
}

// A record is 4 characters of label, 10 of amount and 6 of quantity, 20 in all. The record does
// not name its cashier: m_cashier carries the number from one record to the next, so a skipped or
// reordered record would put later lines under the wrong cashier. Labels 4609, 1, 2, 4609 give
// cashiers 1, 1, 1, 2.
void tEcrRptSharp410Cashier::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    if (RecordNumber(RecIndex) == 1)
        m_cashier = 0;
    const qint64 label = BinNumFromBuf(Buf, Pos, 4);
    // Counted before the row is filled, so the line with this label already belongs to the new
    // cashier.
    if (label == kCashierLabel)
        ++m_cashier;
    Table.setValue(QStringLiteral("Cashier"), m_cashier);
    Table.setValue(QStringLiteral("Cashier Name"), rpt410CashierName(m_cashiers.table(*this), m_cashier));
    Table.setValue(kRpt410Label, label);
    // A label without a transaction text stores an empty descriptor; the line itself is kept with
    // its label and totals.
    Table.setValue(kRpt410Descriptor,
                   sharp::LookUpText(m_texts.table(*this), label, kRpt410Descriptor).value_or(QString()));
    // The last two digits are the cents: 0000012345 is stored as 123.45. The quantity below has no
    // decimals.
    StoreReportField(Table, kRpt410Amount,
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 4, 10, true), 2).toDouble(); });
    StoreReportField(Table, kRpt410Quantity, [&] { return double(BcdNumFromBuf(Buf, Pos + 14, 6, true)); });
    Pos += kRecordChars;
}

tEcrRptSharp420Cashier::tEcrRptSharp420Cashier()
    : tEcrRptSharp410Cashier("tEcrPrgSharp420TransactionText", "tEcrPrgSharp420Cashier")
{
}

// --- Daily Net -----------------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp410Daily::tableDef() const
{
    static const db::TableDef def = sharp::DailyNetTableDef("Poll Id;Day;Date");
    return def;
}

// The day's number comes from RecordNumber and not from a counter in the object, so this class
// keeps no state between records.
void tEcrRptSharp410Daily::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, sharp::kDailyNetRecordChars);
    sharp::DecodeDailyNet(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    Pos += sharp::kDailyNetRecordChars;
}

// --- Department ----------------------------------------------------------------------------------

tEcrRptSharp410Department::tEcrRptSharp410Department() : DecodedReport(kRpt410DeptSales) {}

// Takes the same layout as the constructor gives the decoder, so the table and the decoded fields
// agree. The 420 and 2A classes inherit both.
const db::TableDef& tEcrRptSharp410Department::tableDef() const
{
    static const db::TableDef def = sharp::DeptSalesDecoder::TableDef(kRpt410DeptSales);
    return def;
}

// --- Department/Trans Z Out ----------------------------------------------------------------------

const db::TableDef& tEcrRptSharp410DepartmentTransZ::tableDef() const
{
    // The poll's number is the only column, because no figure is taken from the records.
    static constexpr FieldSpec kFields[] = {{"Poll Id", FieldKind::LongInt, 0, true}};
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

// Runs once for each block. On block 1 of a resetting poll it hands over the work that keeps the
// received file, to run after the import has committed; testing for block 1 makes that happen once
// a poll. With a header in blocks 1 and 4 and data in 2 and 3, the base method sees blocks 1 and
// 4.
void tEcrRptSharp410DepartmentTransZ::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // The file's name is taken now and held by value, as the callback runs later. The callback
    // also holds this object, which has to live until then.
    if (BlkNum() == 1 && GetIntOpt(kRpt410OptMode) == 1)
        AfterImportCommits([this, workFile = ImportWorkFile()] { keepReceivedBlocks(workFile); });
    // Block 1 goes to the base method whatever it holds; a later block goes there only if it is a
    // header.
    if (BlkNum() == 1 || sharp::IsHeaderBlock(Buf))
        tEcrRptSharp410::BufToTbl(Table, Buf);
}

// Called after the commit, so a copy that fails is noted and does not undo the stored poll. An
// empty path from KeepFailedReport means there is no copy, and the note then names the work file
// instead.
void tEcrRptSharp410DepartmentTransZ::keepReceivedBlocks(const QString& workFile) const
{
    const QString copy = KeepFailedReport(
        *this, workFile, QStringLiteral("%1: its records are not read; kept before the reset").arg(RptName()));
    NoteImportProblem(copy.isEmpty() ? QStringLiteral("The received report could not be kept: %1").arg(workFile)
                                     : QStringLiteral("The received report is kept in %1").arg(copy));
}

// --- Hourly --------------------------------------------------------------------------------------

tEcrRptSharp410Hourly::tEcrRptSharp410Hourly() : tEcrRptSharp410Hourly("tEcrPrgSharp410Preset") {}

// The four hourly classes share this decoder and differ only in the preset program whose "Hourly
// Report Type" it is given.
tEcrRptSharp410Hourly::tEcrRptSharp410Hourly(const char* presetClass)
    : m_hourly(QByteArray(presetClass), QStringLiteral("Hourly Report Type"))
{
}

tEcrRptSharp410Hourly::~tEcrRptSharp410Hourly() = default;

const db::TableDef& tEcrRptSharp410Hourly::tableDef() const
{
    static const db::TableDef def = sharp::HourlyDecoder::TableDef(kRpt410HourTextChars);
    return def;
}

// The decoder gets Pos at the start of the record; it is moved on by the decoder's own record
// length only afterwards.
void tEcrRptSharp410Hourly::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, sharp::HourlyDecoder::kRecordChars);
    m_hourly.decode(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    Pos += sharp::HourlyDecoder::kRecordChars;
}

tEcrRptSharp420Hourly::tEcrRptSharp420Hourly() : tEcrRptSharp410Hourly("tEcrPrgSharp420Preset") {}

tEcrRptSharp410Hourly2A::tEcrRptSharp410Hourly2A() : tEcrRptSharp410Hourly("tEcrPrgSharp410Preset2A") {}

// The class name passes through the 2A class by the constructor it inherits with the
// using-declaration in the header.
tEcrRptSharp420Hourly2A::tEcrRptSharp420Hourly2A() : tEcrRptSharp410Hourly2A("tEcrPrgSharp420Preset2A") {}

// --- PBLU ----------------------------------------------------------------------------------------

tEcrRptSharp410PBLU::tEcrRptSharp410PBLU() : tEcrRptSharp410PBLU(kRpt410Pblu1A, "tEcrPrgSharp410Cashier") {}

tEcrRptSharp410PBLU::tEcrRptSharp410PBLU(const sharp::PbluLayout& layout, const char* cashierClass)
    : m_pblu(layout, QByteArray(cashierClass))
{
}

tEcrRptSharp410PBLU::~tEcrRptSharp410PBLU() = default;

// The 2A classes inherit this definition although it is built from the first ROM's layout:
// decimals, sign and name width are the same in both. A layout that changed one of those would
// need its own override.
const db::TableDef& tEcrRptSharp410PBLU::tableDef() const
{
    static const db::TableDef def = sharp::PbluDecoder::TableDef(kRpt410Pblu1A, kRpt410DescriptorChars, "Poll Id;PBLU;Number");
    return def;
}

void tEcrRptSharp410PBLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, sharp::PbluDecoder::kRecordChars);
    m_pblu.decode(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    // Moves on by one record, however many rows the decoder made of it.
    Pos += sharp::PbluDecoder::kRecordChars;
}

tEcrRptSharp420PBLU::tEcrRptSharp420PBLU() : tEcrRptSharp410PBLU(kRpt410Pblu1A, "tEcrPrgSharp420Cashier") {}

tEcrRptSharp410PBLU2A::tEcrRptSharp410PBLU2A() : tEcrRptSharp410PBLU2A("tEcrPrgSharp410Cashier") {}

// Fixes the second ROM's layout for this class and its 420 twin, which leaves only the cashier
// program to choose.
tEcrRptSharp410PBLU2A::tEcrRptSharp410PBLU2A(const char* cashierClass) : tEcrRptSharp410PBLU(kRpt410Pblu2A, cashierClass)
{
}

tEcrRptSharp420PBLU2A::tEcrRptSharp420PBLU2A() : tEcrRptSharp410PBLU2A("tEcrPrgSharp420Cashier") {}

// --- PLU -----------------------------------------------------------------------------------------

namespace {

// The first ROM's number starts the record, the second ROM's follows two characters: of
// 01234567890123 the PLU field takes 234567890123. The By Dept report also takes an offset of 0 as
// the sign that a record names no kind of item.
constexpr PluCode410 kRpt410Code1A{0, 6};
constexpr PluCode410 kRpt410Code2A{2, 12};

// The item fields of the PLU reports; "PLU" a Number where it holds 12 digits, the department
// first where the report files by it.
db::TableDef rpt410PluTableDef(bool longCode, bool byDept)
{
    // The fields are collected in a vector because "Dept" is present only in the By Dept tables
    // and has to stand before "PLU".
    std::vector<FieldSpec> fields{{"Poll Id", FieldKind::LongInt, 0, true}};
    if (byDept)
        fields.push_back({"Dept", FieldKind::LongInt});
    fields.insert(fields.end(), {
                                    {"PLU", longCode ? FieldKind::Number : FieldKind::LongInt},
                                    {"Descriptor", FieldKind::Alpha, kRpt410DescriptorChars},
                                    {"Amount", FieldKind::Money},
                                    {"Quantity", FieldKind::Number},
                                    {"L2Amount", FieldKind::Money},
                                    {"L2Quantity", FieldKind::Number},
                                });
    // The index names the leading fields in the order in which they were added above. It is passed
    // as a span of one element.
    const IndexSpec index{"", byDept ? "Poll Id;Dept;PLU" : "Poll Id;PLU", true};
    return buildTableDef(fields, std::span<const IndexSpec>(&index, 1));
}

} // namespace

tEcrRptSharp410PLU::tEcrRptSharp410PLU() : tEcrRptSharp410PLU(kRpt410Code1A) {}

tEcrRptSharp410PLU::tEcrRptSharp410PLU(const PluCode410& code) : m_code(code) {}

const db::TableDef& tEcrRptSharp410PLU::tableDef() const
{
    static const db::TableDef def = rpt410PluTableDef(false, false);
    return def;
}

// Positions are chained from the code's place, so one method reads both ROMs: the code, 32
// characters of descriptor, then amount (10) and quantity (8) for each of two price levels. That
// makes 74 characters for the first ROM and 82 for the second.
void tEcrRptSharp410PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The record's length comes from the report's program and not from the field widths, so it has
    // to cover the fields read below; checkSpan and the step to the next record both use it.
    const int chars = GetPrgRecSize();
    checkSpan(Buf, Pos, chars);
    // The scale of the quantities is the system parameters' when the poll starts.
    if (RecordNumber(RecIndex) == 1)
        m_fractional = sharp::FractionalQuantity(Owner());
    const int code = Pos + m_code.offset;
    StoreReportField(Table, QStringLiteral("PLU"), [&] { return BcdNumFromBuf(Buf, code, m_code.digits, false); });
    const int text = code + m_code.digits;
    Table.setValue(kRpt410Descriptor, TextFromBuf(Buf, text, 2 * kRpt410DescriptorChars));
    const int values = text + 2 * kRpt410DescriptorChars;
    const auto amount = [&](int at) { return base::Decimal(BcdNumFromBuf(Buf, at, 10, true), 2).toDouble(); };
    // The same eight digits mean different quantities: 00001500 is 1.5 when fractions are counted
    // and 1500 when they are not. The flag is the one read at record 1, so a poll has one scale
    // throughout.
    const auto quantity = [&](int at) {
        return base::Decimal(BcdNumFromBuf(Buf, at, 8, true), m_fractional ? 3 : 0).toDouble();
    };
    // The offsets are sums of the widths before them: quantity at 10, second amount at 10 + 8 =
    // 18, second quantity at 18 + 10 = 28.
    StoreReportField(Table, kRpt410Amount, [&] { return amount(values); });
    StoreReportField(Table, kRpt410Quantity, [&] { return quantity(values + 10); });
    StoreReportField(Table, QStringLiteral("L2Amount"), [&] { return amount(values + 18); });
    StoreReportField(Table, QStringLiteral("L2Quantity"), [&] { return quantity(values + 28); });
    Pos += chars;
}

tEcrRptSharp410PLU2A::tEcrRptSharp410PLU2A() : tEcrRptSharp410PLU(kRpt410Code2A) {}

// Needed because the inherited definition makes "PLU" a LongInt, and this ROM's codes have 12
// digits.
const db::TableDef& tEcrRptSharp410PLU2A::tableDef() const
{
    static const db::TableDef def = rpt410PluTableDef(true, false);
    return def;
}

// --- PLU By Dept ---------------------------------------------------------------------------------

tEcrRptSharp410PLUByDept::tEcrRptSharp410PLUByDept() : tEcrRptSharp410PLUByDept(kRpt410Code1A, "tEcrPrgSharp410PLU") {}

// The code layout goes to the PLU report, which decodes the record; the PLU program is held here
// to find departments.
tEcrRptSharp410PLUByDept::tEcrRptSharp410PLUByDept(const PluCode410& code, const char* pluClass)
    : tEcrRptSharp410PLU(code), m_plus(QByteArray(pluClass))
{
}

tEcrRptSharp410PLUByDept::~tEcrRptSharp410PLUByDept() = default;

const db::TableDef& tEcrRptSharp410PLUByDept::tableDef() const
{
    static const db::TableDef def = rpt410PluTableDef(false, true);
    return def;
}

// Lets the PLU report fill the row, then finds the item's department and adds it. The department
// stays 0 when the PLU field is null, the record names no usable item, there is no PLU table, or
// the table has no item of that code and kind. The row is stored in each of these cases, so the
// report's totals stay complete.
void tEcrRptSharp410PLUByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The base call moves Pos to the next record, while itemOf still needs the start of this one.
    const int record = Pos;
    const bool first = RecordNumber(RecIndex) == 1;
    if (first)
        m_cutNoted = false;
    tEcrRptSharp410PLU::BufToRec(Table, Buf, Pos, RecIndex);
    // Read back from the row the base call has just filled, so it is the number as stored,
    // possibly cut, or null.
    const QVariant plu = Table.value(QStringLiteral("PLU"));
    db::Table* plus = m_plus.table(*this);
    // Noted for the first record only; the later ones are filed under 0 without a further note.
    if (plus == nullptr && first)
        NoteImportProblem(QStringLiteral("%1: no PLU table; every PLU filed under department 0").arg(RptName()));
    qint64 dept = 0;
    if (const std::optional<sharp::ItemNumber> item = plu.isNull() ? std::nullopt : itemOf(Buf, record, plu)) {
        // A difference means that the code did not fit the digits the report keeps: item
        // 1234567890128 is stored as 234567890128. A first-ROM item is made from the stored number
        // itself, so it never differs.
        if (!m_cutNoted && item->number != plu.toLongLong()) {
            m_cutNoted = true;
            const QString code = QString::number(item->number);
            NoteImportProblem(QStringLiteral("%1: the register's report keeps a code's last %2 digits (%3 is stored "
                                             "as %4); each item is filed under its own department")
                                  .arg(RptName())
                                  .arg(Code().digits)
                                  .arg(item->type.isEmpty() ? code : item->type + u' ' + code, plu.toString()));
        }
        // findKey has to succeed first, as the two values are then read from the row it found. The
        // kind is compared only for the second ROM; a first-ROM item has an empty one, which would
        // not match a PLU whose "Type" is filled.
        if (plus != nullptr && plus->findKey({item->number}) &&
            (Code().offset == 0 || plus->value(kRpt410PluType).toString() == item->type))
            dept = plus->value(QStringLiteral("Dept Num")).toLongLong();
    }
    Table.setValue(QStringLiteral("Dept"), dept);
}

// Gives the number to look up, which may be longer than the stored one, so the lookup does not
// depend on the cut code. The cast to unsigned char is needed because isdigit is undefined for
// negative char values.
std::optional<sharp::ItemNumber> tEcrRptSharp410PLUByDept::itemOf(const QByteArray& Buf, int record,
                                                                  const QVariant& plu) const
{
    if (Code().offset == 0)
        return sharp::ItemNumber{plu.toLongLong(), QString()};
    // The characters before the number give the item's kind; ones that are no digits name no item
    // the PLU table can hold.
    for (int i = 0; i < Code().offset; ++i)
        if (!std::isdigit(static_cast<unsigned char>(Buf.at(record + i))))
            return std::nullopt;
    // Reads the leading characters and the code as one number, 2 + 12 = 14 digits, and leaves it
    // to PluUpcItem to split it into kind and code.
    return sharp410::PluUpcItem(BcdNumFromBuf(Buf, record, Code().offset + Code().digits, false));
}

tEcrRptSharp420PLUByDept::tEcrRptSharp420PLUByDept() : tEcrRptSharp410PLUByDept(kRpt410Code1A, "tEcrPrgSharp420PLU") {}

tEcrRptSharp410PLUByDept2A::tEcrRptSharp410PLUByDept2A() : tEcrRptSharp410PLUByDept2A("tEcrPrgSharp410PLU2A") {}

// Fixes the second ROM's code layout; the 420 twin passes only its own PLU program.
tEcrRptSharp410PLUByDept2A::tEcrRptSharp410PLUByDept2A(const char* pluClass)
    : tEcrRptSharp410PLUByDept(kRpt410Code2A, pluClass)
{
}

// Combines both variations, the 12-digit "PLU" of the second ROM and the "Dept" field. Without
// this override the By Dept definition with a LongInt "PLU" would apply.
const db::TableDef& tEcrRptSharp410PLUByDept2A::tableDef() const
{
    static const db::TableDef def = rpt410PluTableDef(true, true);
    return def;
}

tEcrRptSharp420PLUByDept2A::tEcrRptSharp420PLUByDept2A() : tEcrRptSharp410PLUByDept2A("tEcrPrgSharp420PLU2A") {}

// Registers each 410 class and its 420 twin by its own type, even where the twin adds no code.
void registerSharp410Reports()
{
    registerEcrRptClass<tEcrRptSharp410Cashier>();
    registerEcrRptClass<tEcrRptSharp420Cashier>();
    registerEcrRptClass<tEcrRptSharp410Daily>();
    registerEcrRptClass<tEcrRptSharp420Daily>();
    registerEcrRptClass<tEcrRptSharp410Department>();
    registerEcrRptClass<tEcrRptSharp420Department>();
    registerEcrRptClass<tEcrRptSharp410Department2A>();
    registerEcrRptClass<tEcrRptSharp420Department2A>();
    registerEcrRptClass<tEcrRptSharp410DepartmentTransZ>();
    registerEcrRptClass<tEcrRptSharp420DepartmentTransZ>();
    registerEcrRptClass<tEcrRptSharp410Hourly>();
    registerEcrRptClass<tEcrRptSharp420Hourly>();
    registerEcrRptClass<tEcrRptSharp410Hourly2A>();
    registerEcrRptClass<tEcrRptSharp420Hourly2A>();
    registerEcrRptClass<tEcrRptSharp410PBLU>();
    registerEcrRptClass<tEcrRptSharp420PBLU>();
    registerEcrRptClass<tEcrRptSharp410PBLU2A>();
    registerEcrRptClass<tEcrRptSharp420PBLU2A>();
    registerEcrRptClass<tEcrRptSharp410PLU>();
    registerEcrRptClass<tEcrRptSharp420PLU>();
    registerEcrRptClass<tEcrRptSharp410PLU2A>();
    registerEcrRptClass<tEcrRptSharp420PLU2A>();
    // Both report names, as a 410 or 420 PLU poll is stored under either.
    const pollexport::LayoutTraits pluExport =
        sharp::PluCodeExport({QStringLiteral("PLU"), QStringLiteral("PLU/UPC")});
    pollexport::registerLayoutTraits<tEcrRptSharp410PLU>(pluExport);
    pollexport::registerLayoutTraits<tEcrRptSharp420PLU>(pluExport);
    pollexport::registerLayoutTraits<tEcrRptSharp410PLU2A>(pluExport);
    pollexport::registerLayoutTraits<tEcrRptSharp420PLU2A>(pluExport);
    // The By Dept classes derive from the PLU report but are not given the PLU export traits here.
    registerEcrRptClass<tEcrRptSharp410PLUByDept>();
    registerEcrRptClass<tEcrRptSharp420PLUByDept>();
    registerEcrRptClass<tEcrRptSharp410PLUByDept2A>();
    registerEcrRptClass<tEcrRptSharp420PLUByDept2A>();
}
