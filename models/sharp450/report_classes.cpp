/*
 * Binds four of the 450's reports to their codes, table layouts and decoders. Each constructor
 * hands its base one constant with the report's codes, record size and option form name. Daily and
 * hourly records are taken one per call of BufToRec, which checks the span, has a shared decoder
 * fill the table and moves Pos on. The department report leaves decoding to its base class, while
 * the Trans Z report drops data blocks after the first before they reach record handling.
 */
#include "models/sharp450/report_classes.h"

#include "core/model/sharp/block_framing.h"
#include "core/model/table_fields.h"
#include "models/common/daily_net_decoder.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp450Daily)
KV_DEFINE_OBJECT(tEcrRptSharp450Department)
KV_DEFINE_OBJECT(tEcrRptSharp450DepartmentTransZ)
KV_DEFINE_OBJECT(tEcrRptSharp450Hourly)

using db::FieldKind;

namespace {

constexpr int kRc450DescriptorChars = 16;
constexpr int kRc450HourTextChars = 20;

constexpr sharp::ReportCodes kRc450Daily{"Daily", 113, "70", "2100", tEcrRptSharp450Daily::kRecordChars,
                                         "TfmEcrRptOptSharp450NoArea1", "TQrEcrRptSharp450Daily"};
// The size of 0 is not the record length: GetPrgRecSize works that out from a field length.
constexpr sharp::ReportCodes kRc450Dept{"Department", 1, "10", nullptr, 0, "TfmEcrRptOptSharp450NoZ",
                                        "TQrEcrRptSharp450Department"};
constexpr sharp::DeptSalesLayout kRc450DeptSales{"Descriptor", kRc450DescriptorChars};
// Its records are never read; the size only gives the block arithmetic a value.
constexpr sharp::ReportCodes kRc450DeptZ{"Department/Trans Z Out", 1, "00", nullptr, 1, "TfmEcrRptOptSharp450NoX",
                                         "TQrEcrRptSharp410Department"};
// The option form name must match the string registered in registerSharp450OptionForms.
constexpr sharp::ReportCodes kRc450Hourly{"Hourly", 97, "60", nullptr, tEcrRptSharp450Hourly::kRecordChars,
                                          "TfmEcrRptOptSharp450NoArea2", "TQrEcrRptSharp450Hourly"};

// Shared by the field and sum lists, so that a summed column carries the same name in both.
const QString kRc450Amount = QStringLiteral("Amount");
const QString kRc450Quantity = QStringLiteral("Quantity");

} // namespace

// --- Daily ---------------------------------------------------------------------------------------

tEcrRptSharp450Daily::tEcrRptSharp450Daily() : CodedReport(kRc450Daily) {}

QString tEcrRptSharp450Daily::GetTableName() const
{
    return QStringLiteral("tEcrRptSharp450Dly");
}

const db::TableDef& tEcrRptSharp450Daily::tableDef() const
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const db::TableDef def = sharp::DailyNetTableDef("Poll Id;Day");
    return def;
}

std::optional<QStringList> tEcrRptSharp450Daily::SQLGroupList() const
{
    // Groups by the two columns that are not summed; a column added to SQLFieldsList must join
    // either this list or SQLSumFieldsList.
    return QStringList{QStringLiteral("Day"), QStringLiteral("Date")};
}

std::optional<QStringList> tEcrRptSharp450Daily::SQLFieldsList() const
{
    return QStringList{QStringLiteral("Day"), QStringLiteral("Date"), kRc450Amount, kRc450Quantity};
}

std::optional<QStringList> tEcrRptSharp450Daily::SQLSumFieldsList() const
{
    return QStringList{kRc450Amount, kRc450Quantity};
}

void tEcrRptSharp450Daily::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The check comes before the decoder reads a whole record from Pos.
    checkSpan(Buf, Pos, kRecordChars);
    sharp::DecodeDailyNet(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    // Steps over one whole record, so the next call starts on the following one.
    Pos += kRecordChars;
}

// --- Department ----------------------------------------------------------------------------------

tEcrRptSharp450Department::tEcrRptSharp450Department() : DecodedReport(kRc450DeptSales, kRc450Dept) {}

qint32 tEcrRptSharp450Department::GetPrgRecSize() const
{
    // The length varies with field 4: were that 16 characters, a record would take 16 + 20 = 36.
    return FieldLen(4) + 20;
}

QString tEcrRptSharp450Department::GetTableName() const
{
    return QStringLiteral("tEcrRptSharp450Dpt");
}

const db::TableDef& tEcrRptSharp450Department::tableDef() const
{
    // Uses the same layout constant as the constructor, which keeps the table's columns in step
    // with the decoder.
    static const db::TableDef def = sharp::DeptSalesDecoder::TableDef(kRc450DeptSales);
    return def;
}

// --- Department/Trans Z Out ----------------------------------------------------------------------

tEcrRptSharp450DepartmentTransZ::tEcrRptSharp450DepartmentTransZ() : CodedReport(kRc450DeptZ) {}

QString tEcrRptSharp450DepartmentTransZ::GetTableName() const
{
    return QStringLiteral("tEcrRptSharp450DptZ");
}

const db::TableDef& tEcrRptSharp450DepartmentTransZ::tableDef() const
{
    static constexpr FieldSpec kFields[] = {{"Poll Id", FieldKind::LongInt, 0, true}};
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp450DepartmentTransZ::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // Block 1 goes to the base whatever it holds, later blocks only if they are headers. With a
    // header in block 1 and data in 2 and 3, only block 1 is handled.
    if (BlkNum() == 1 || sharp::IsHeaderBlock(Buf))
        CodedReport::BufToTbl(Table, Buf);
}

// --- Hourly --------------------------------------------------------------------------------------

tEcrRptSharp450Hourly::tEcrRptSharp450Hourly()
    : CodedReport(kRc450Hourly),
      m_hourly(QByteArrayLiteral("tEcrPrgSharp450Preset"), QStringLiteral("Hourly Report Mem Type"))
{
}

tEcrRptSharp450Hourly::~tEcrRptSharp450Hourly() = default;

const db::TableDef& tEcrRptSharp450Hourly::tableDef() const
{
    static const db::TableDef def = sharp::HourlyDecoder::TableDef(kRc450HourTextChars);
    return def;
}

void tEcrRptSharp450Hourly::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    // The decoder is a member because it holds the preset table and field names given at
    // construction.
    m_hourly.decode(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    Pos += kRecordChars;
}
