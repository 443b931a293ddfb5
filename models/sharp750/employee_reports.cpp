/*
 * Imports the employee sales and employee time reports. Sales records are decoded here: every
 * second record of the poll becomes a row, its name looked up in the machine's employee table and
 * its figures scaled from whole BCD numbers. The time report leaves decoding to the shared clock
 * report and supplies only its codes, the tables to look names up in, three extra columns and the
 * handling of the header row.
 */
#include "models/sharp750/employee_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750EmplSls)
KV_DEFINE_OBJECT(tEcrRptSharp750EmplTim)

using db::FieldKind;

namespace {

// Option 5: 1 for a resetting (Z) read.
constexpr int kEmplModeOption = 5;
// Both the width of the "Name" column and the length a looked-up name is cut to, so a name always
// fits its column.
constexpr int kEmplNameChars = 20;
constexpr const char* kEmplCode3 = "800000000000";

// The job code is null because it depends on an option; GetRjeCode supplies it at run time. The 40
// has to agree with kRecordChars, by which BufToRec checks and steps.
constexpr sharp::ReportCodes kEmplSales{
    "Employee Sales",          92, nullptr, kEmplCode3, 40, "TfrmEcrRptOptSharp750NoArea1NoZNoZero",
    "TQrEcrRptSharp750EmplSls"};
constexpr sharp::ReportCodes kEmplTime{
    "Employee Time", 93, "55", kEmplCode3, 38, "TfrmEcrRptOptSharp750EmplTime", "TQrEcrRptSharp750EmplTim"};
// An employee's first record only opens its entries.
constexpr sharp::ClockRecordLayout kEmplClock{"tEcrPrgSharp750Employee", "tEcrPrgSharp750JobLocTbl", nullptr,
                                              true};

// Units are counted in the last decimal place: 125 with one place is 12.5, and 12500 with three
// places is also 12.5.
double emplScaled(qint64 units, int places)
{
    return base::Decimal(units, places).toDouble();
}

} // namespace

// --- Employee sales ----------------------------------------------------------------------------

tEcrRptSharp750EmplSls::tEcrRptSharp750EmplSls()
    : CodedReport(kEmplSales), m_employees("tEcrPrgSharp750Employee")
{
}

tEcrRptSharp750EmplSls::~tEcrRptSharp750EmplSls() = default;

QByteArray tEcrRptSharp750EmplSls::GetRjeCode() const
{
    // Any value but 0 in the option selects the resetting job "59", so an unexpected value would
    // reset the register's totals and not just read them.
    return GetIntOpt(kEmplModeOption) == 0 ? QByteArrayLiteral("58") : QByteArrayLiteral("59");
}

const db::TableDef& tEcrRptSharp750EmplSls::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::Number},
        {"Name", FieldKind::Alpha, kEmplNameChars},
        {"Quantity", FieldKind::Number},
        {"Amount", FieldKind::Money},
        {"Charge Amount", FieldKind::Money},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

bool tEcrRptSharp750EmplSls::RecordGivesRow(int RecIndex) const
{
    // Employee 1 has records 1 and 2, employee 2 has 3 and 4: only 2 and 4 give rows. The test
    // uses the record's number in the poll, not its place in the block, so a pair split between
    // two blocks still comes out right.
    return RecordNumber(RecIndex) % 2 == 0;
}

void tEcrRptSharp750EmplSls::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kRecordChars);
    db::Table* employees = m_employees.table(*this);
    const qint64 number = BcdNumFromBuf(Buf, Pos, 10, false);
    // Ten digits fit a double exactly, so the employee number loses nothing here.
    Table.setValue(QStringLiteral("Number"), double(number));
    // An employee missing from the table still gets a row, with an empty name.
    Table.setValue(QStringLiteral("Name"), sharp::LookUpText(employees, number, QStringLiteral("Name"))
                                               .value_or(QString())
                                               .left(kEmplNameChars));
    // Each figure is passed as a lambda, so its digits are read inside StoreReportField and not
    // before the call. Quantity has one decimal place, the two amounts three.
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return emplScaled(BcdNumFromBuf(Buf, Pos + 10, 10, false), 1); });
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return emplScaled(BcdNumFromBuf(Buf, Pos + 20, 10, false), 3); });
    StoreReportField(Table, QStringLiteral("Charge Amount"),
                     [&] { return emplScaled(BcdNumFromBuf(Buf, Pos + 30, 10, false), 3); });
    Pos += kRecordChars;
}

// --- Employee time -----------------------------------------------------------------------------

tEcrRptSharp750EmplTim::tEcrRptSharp750EmplTim() : DecodedReport(kEmplClock, kEmplTime) {}

const db::TableDef& tEcrRptSharp750EmplTim::tableDef() const
{
    static constexpr FieldSpec kMore[] = {{"Total Hrs", FieldKind::Alpha, 10},
                                          {"EditHrs", FieldKind::LongInt},
                                          {"EditMin", FieldKind::LongInt}};
    static const db::TableDef def = sharp::ClockTableDef(kMore);
    return def;
}

bool tEcrRptSharp750EmplTim::FirstRecordFillsHeaderRow() const
{
    return false;
}
