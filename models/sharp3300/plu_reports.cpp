/*
 * Reads the PLU sales and PLU stock reports of the register into table rows. For the sales
 * reports, BufToTbl marks the start of a poll, and the next BufToRec then restarts the price level
 * tracking, which later records rely on, so records must be read in the order they arrive. The
 * department report runs the same reading and adds the department found while naming the PLU. The
 * stock report stands apart and reads fixed positions around a name area of variable width.
 */
#include "models/sharp3300/plu_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/alloc_header.h"
#include "core/model/table_fields.h"
#include "models/common/fractional_quantity.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp3300Plu)
KV_DEFINE_OBJECT(tEcrRptSharp3300PluByDept)
KV_DEFINE_OBJECT(tEcrRptSharp3300PluStck)

using db::FieldKind;

namespace {

// Option 8: what the link sends a report without request texts.
constexpr int kPr3300PluReportOption = 8;
// The fields of the file that carry amounts and quantities.
constexpr int kPr3300FirstValueField = 8;
// HasValues tests the range with both ends included.
constexpr int kPr3300LastValueField = 13;

// The same width as the "Name" column in the stock table, so a longer price name is cut before it
// is stored.
constexpr int kPr3300StockNameChars = 20;

constexpr sharp::ReportCodes kPr3300Plu{"PLU", 17, "20", nullptr, 0, nullptr, "TQrEcrRptSharp3300PLU"};
constexpr sharp::ReportCodes kPr3300PluByDept{
    "PLU By Dept", 17, "20", nullptr, 0, nullptr, "TQrEcrRptSharp3300PLUByDept"};
constexpr const char* kPr3300StockForm = "TfrmEcrRptOptSharp3300NoArea2NoZNoZero";
constexpr sharp::ReportCodes kPr3300Stock{
    "PLU Stock", 17, nullptr, "140000000000", 0, kPr3300StockForm, "TQrEcrRptSharp3300PLUStck"};

} // namespace

// --- PLU -----------------------------------------------------------------------------------------

tEcrRptSharp3300Plu::tEcrRptSharp3300Plu() : tEcrRptSharp3300Plu("tEcrPrgSharp3300PLU") {}

tEcrRptSharp3300Plu::tEcrRptSharp3300Plu(QByteArray pluClass)
    : tEcrRptSharp3300Plu(std::move(pluClass), kPr3300Plu)
{
}

// The class name handed in is the PLU program whose table supplies the row names; a derived report
// passes its own through here.
tEcrRptSharp3300Plu::tEcrRptSharp3300Plu(QByteArray pluClass, const sharp::ReportCodes& codes)
    : CodedReport(codes), m_levels(std::move(pluClass))
{
    SetIntOpt(kPr3300PluReportOption, 0);
}

tEcrRptSharp3300Plu::~tEcrRptSharp3300Plu() = default;

QByteArray tEcrRptSharp3300Plu::GetCode3() const
{
    return sharp::PluReportCode3(*this);
}

qint32 tEcrRptSharp3300Plu::GetPrgRecSize() const
{
    // All allocated widths count, including those of fields BufToRec does not read, because the
    // sum is also the step to the next record.
    return FieldLenSum(sharp::kAllocFieldCount);
}

const db::TableDef& tEcrRptSharp3300Plu::tableDef() const
{
    return sharp::PluLevels::TableDef();
}

void tEcrRptSharp3300Plu::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // Taken before the base call, so the test does not depend on what that call does to the block
    // number. The flag is set after it, for the first record that follows.
    const bool pollHeader = BlkNum() == 1;
    tEcrRptSharp3300::BufToTbl(Table, Buf);
    if (pollHeader)
        SetFirstRecord(true);
}

bool tEcrRptSharp3300Plu::HasValues() const
{
    // One allocated field in the range is enough for the record to be read as carrying amounts and
    // quantities.
    for (int n = kPr3300FirstValueField; n <= kPr3300LastValueField; ++n)
        if (FieldLen(n) > 0)
            return true;
    return false;
}

void tEcrRptSharp3300Plu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const qint32 size = GetPrgRecSize();
    const bool values = HasValues();
    // Six characters hold the PLU number and the sales reach to 24. Taking the larger of that and
    // the record size covers both what is read here and the step at the end, even if the header
    // gives a smaller size.
    checkSpan(Buf, Pos, std::max(size, values ? 24 : 6));
    if (FirstRecord()) {
        // Levels are told apart by the records before, so a new poll must not go on from the last
        // one. The fraction setting is looked up here too, once for the poll instead of for each
        // record.
        m_levels.Restart();
        m_fractional = sharp::FractionalQuantity(Owner());
    }
    m_levels.Store(*this, Table, BcdNumFromBuf(Buf, Pos, 6, false), true);
    if (values)
        sharp::StorePluSales(*this, Table, Buf, Pos + 6, m_fractional);
    SetFirstRecord(false);
    Pos += size;
}

// --- PLU by department -----------------------------------------------------------------------------

tEcrRptSharp3300PluByDept::tEcrRptSharp3300PluByDept() : tEcrRptSharp3300PluByDept("tEcrPrgSharp3300PLU") {}

tEcrRptSharp3300PluByDept::tEcrRptSharp3300PluByDept(QByteArray pluClass)
    : tEcrRptSharp3300Plu(std::move(pluClass), kPr3300PluByDept)
{
}

const db::TableDef& tEcrRptSharp3300PluByDept::tableDef() const
{
    static constexpr IndexSpec kIndexes[] = {
        {"", "Poll Id;Department;PLU NUM;Level", true},
        {"Dept", "Poll Id;Department;PLU NUM;Level", false, false, true},
    };
    static const db::TableDef def =
        sharp::PluLevels::TableDefByDept({"Department", FieldKind::Short}, kIndexes);
    return def;
}

void tEcrRptSharp3300PluByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The base must run first: FoundDepartment answers for the PLU that this call has just looked
    // up.
    tEcrRptSharp3300Plu::BufToRec(Table, Buf, Pos, RecIndex);
    Table.setValue(QStringLiteral("Department"), FoundDepartment());
}

// --- PLU stock -------------------------------------------------------------------------------------

tEcrRptSharp3300PluStck::tEcrRptSharp3300PluStck() : CodedReport(kPr3300Stock) {}

qint32 tEcrRptSharp3300PluStck::GetPrgRecSize() const
{
    return FieldLen(0) + FieldLen(4) + FieldLen(6);
}

const db::TableDef& tEcrRptSharp3300PluStck::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true}, {"Number", FieldKind::LongInt},
        {"Name", FieldKind::Alpha, 20},           {"Stock", FieldKind::Number},
        {"Min Stock", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp3300PluStck::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int names = FieldLen(4);
    // The 22 characters beside the names are 6 of number, 8 of stock and 8 of minimum stock. With
    // names of 160 characters the stock starts at 166, the minimum at 174, and the record needs
    // 182.
    checkSpan(Buf, Pos, names + 22);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    StoreReportField(Table, QStringLiteral("Number"), [&] { return BcdNumFromBuf(Buf, Pos, 6, false); });
    // The register writes the five price names into field 4; the stock list names the first.
    Table.setValue(QStringLiteral("Name"), TextFromBuf(Buf, Pos + 6, names / 5).left(kPr3300StockNameChars));
    // Both stock values come in thousandths: 1500 is stored as 1.5.
    StoreReportField(Table, QStringLiteral("Stock"), [&] {
        return base::Decimal(BcdNumFromBuf(Buf, Pos + 6 + names, 8, true), 3).toDouble();
    });
    StoreReportField(Table, QStringLiteral("Min Stock"), [&] {
        return base::Decimal(BcdNumFromBuf(Buf, Pos + 14 + names, 8, true), 3).toDouble();
    });
    // The step follows the header's widths, not the characters read above.
    Pos += GetPrgRecSize();
}
