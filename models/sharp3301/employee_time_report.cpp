/*
 * Sets up the employee time report of the 3301. The constants hold the report's codes, its form
 * names and the tables that supply employee and job names; the constructor hands them to the
 * shared clock report, which does the decoding. The remaining overrides give the block and record
 * figures and the table that the decoded rows go into.
 */
#include "models/sharp3301/employee_time_report.h"

#include "core/model/table_fields.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp3301EmplTim)

using db::FieldKind;

namespace {

constexpr const char* kEtCode3 = "800000000000";
constexpr sharp::ReportCodes kEt3301Codes{
    "Employee Time", 93, "55", kEtCode3, 56, "TfrmEcrRptOptSharp3301EmplTime", "TQrEcrRptSharp3301EmplTim"};
// Plain strings, so the compiler does not check them: "Data Count" must stay the name of a column
// in tableDef().
constexpr sharp::ClockRecordLayout kEt3301Clock{"tEcrPrgSharp3301Employee", "tEcrPrgSharp3301JobLocTbl",
                                                "Data Count"};

} // namespace

tEcrRptSharp3301EmplTim::tEcrRptSharp3301EmplTim() : DecodedReport(kEt3301Clock, kEt3301Codes) {}

qint32 tEcrRptSharp3301EmplTim::GetBlkAdnlBytes() const
{
    return 13;
}

qint32 tEcrRptSharp3301EmplTim::GetRecOffset() const
{
    return 0;
}

const db::TableDef& tEcrRptSharp3301EmplTim::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::Number},
        {"Entry", FieldKind::LongInt},
        {"DataType", FieldKind::Alpha, 10},
        {"Data Count", FieldKind::LongInt},
        {"Employee Name", FieldKind::Alpha, 20},
        {"Date", FieldKind::Alpha, 10},
        {"Time", FieldKind::Alpha, 12},
        {"Job Name", FieldKind::Alpha, 20},
        {"Location", FieldKind::LongInt},
        {"Hrs", FieldKind::LongInt},
        {"Min", FieldKind::LongInt},
        {"Edit Time", FieldKind::Alpha, 12},
        {"Total Hrs", FieldKind::Alpha, 10},
        {"EditHrs", FieldKind::LongInt},
        {"EditMin", FieldKind::LongInt},
    };
    // Entry is part of the key because one employee number can have several clock rows in the same
    // poll.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number;Entry", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}
