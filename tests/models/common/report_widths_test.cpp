// Every family's report tables keep their texts as wide as the registers and report layouts give
// them: one table of the widths, checked against the declaration of every report of every model;
// a stored table of wider texts is cut to them, its whole texts kept in a backup table.
#include "core/model/tecr_rpt.h"
#include "core/storage/stream_registry.h"
#include "models/families.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/db/table_def.h"
#include "tests/models/common/registered_models.h"
#include "tests/models/model_machine.h"
#include "tests/models/report_table_width.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace {

using ReportWidths = ModelMachine<tEcrSharp750RAC1A, &registerSharpFamilies>;

// The report tables' alpha fields and their letters, as each family's report layouts give them.
struct TableWidths
{
    // Matched against the name in the report's table declaration, not against a model: a table
    // that several models declare needs one row here.
    const char* table;
    // The letters list lives as long as the array below because it is initialized in place there.
    // A TableWidths built elsewhere and copied would be left pointing at a list that is gone.
    std::initializer_list<std::pair<const char*, int>> fields;
};

// Only text fields are listed; a text field without an entry fails the first test. Widths belong
// to one table and cannot be carried over by field name: "Date" is 10 letters in most tables but 8
// in the TLog ones, "Time" is 5 or 12, and "DataType" is 15 in tEcrRptSharp3300EmplTim but 10 in
// tEcrRptSharp3301EmplTim.
const TableWidths kTextWidths[] = {
    {"tEcrRptSharp3300Dept", {{"Description", 16}}},
    {"tEcrRptSharp3300DrvThru", {{"Date", 10}, {"PLU Desc", 30}, {"Time", 5}}},
    {"tEcrRptSharp3300EmplSls", {{"Date", 10}, {"Name", 20}}},
    {"tEcrRptSharp3300EmplTim",
     {{"DataType", 15},
      {"Date", 10},
      {"Edit Time", 12},
      {"Employee Name", 20},
      {"Job Name", 20},
      {"Time", 12}}},
    {"tEcrRptSharp3300Plu", {{"Description", 16}}},
    {"tEcrRptSharp3300PluByDept", {{"Description", 16}}},
    {"tEcrRptSharp3300PluStck", {{"Name", 20}}},
    {"tEcrRptSharp3300Trans", {{"Desc", 30}}},
    {"tEcrRptSharp3301Daily", {{"Date", 10}}},
    {"tEcrRptSharp3301Dept", {{"Description", 16}}},
    {"tEcrRptSharp3301DeptMrkdwn", {{"Markdown Desc", 20}}},
    {"tEcrRptSharp3301DrvCld", {{"Date", 10}, {"Time", 5}}},
    {"tEcrRptSharp3301DrvThru", {{"Date", 10}, {"PLU Desc", 30}, {"Time", 5}}},
    {"tEcrRptSharp3301EmplSls", {{"Date", 10}, {"Name", 20}}},
    {"tEcrRptSharp3301EmplTim",
     {{"DataType", 10},
      {"Date", 10},
      {"Edit Time", 12},
      {"Employee Name", 20},
      {"Job Name", 20},
      {"Time", 12},
      {"Total Hrs", 10}}},
    {"tEcrRptSharp3301Glu", {{"Date", 10}, {"Time", 5}}},
    {"tEcrRptSharp3301GluClsd", {{"Date", 10}, {"Time", 5}}},
    {"tEcrRptSharp3301HrGp", {{"Group Name", 16}}},
    {"tEcrRptSharp3301Plu", {{"Description", 16}}},
    {"tEcrRptSharp3301Plu2E", {{"Description", 16}}},
    {"tEcrRptSharp3301PluByDept", {{"Description", 16}}},
    {"tEcrRptSharp3301PluByDept2E", {{"Description", 16}}},
    {"tEcrRptSharp3301PluStck", {{"Name", 20}}},
    {"tEcrRptSharp3301Srvr", {{"Desc", 8}}},
    {"tEcrRptSharp3301TLog", {{"Date", 8}, {"Descriptor", 30}, {"PLU Desc", 30}, {"Time", 5}}},
    {"tEcrRptSharp3301Trans", {{"Desc", 30}}},
    {"tEcrRptSharp410Cashier", {{"Cashier Name", 8}, {"Descriptor", 16}}},
    {"tEcrRptSharp410Dpt", {{"Descriptor", 16}}},
    {"tEcrRptSharp410Dpt2A", {{"Descriptor", 16}}},
    {"tEcrRptSharp410Hourly", {{"Descriptor", 20}}},
    {"tEcrRptSharp410Hourly2A", {{"Descriptor", 20}}},
    {"tEcrRptSharp410PBLU", {{"Cashier Name", 8}, {"Descriptor", 16}}},
    {"tEcrRptSharp410PBLU2A", {{"Cashier Name", 8}, {"Descriptor", 16}}},
    {"tEcrRptSharp410PLU", {{"Descriptor", 16}}},
    {"tEcrRptSharp410PLU2A", {{"Descriptor", 16}}},
    {"tEcrRptSharp410PLUByDept", {{"Descriptor", 16}}},
    {"tEcrRptSharp410PLUByDept2A", {{"Descriptor", 16}}},
    {"tEcrRptSharp410Tran", {{"Descriptor", 16}}},
    {"tEcrRptSharp420Cashier", {{"Cashier Name", 8}, {"Descriptor", 16}}},
    {"tEcrRptSharp420Hourly", {{"Descriptor", 20}}},
    {"tEcrRptSharp420Hourly2A", {{"Descriptor", 20}}},
    {"tEcrRptSharp420PBLU", {{"Cashier Name", 8}, {"Descriptor", 16}}},
    {"tEcrRptSharp420PBLU2A", {{"Cashier Name", 8}, {"Descriptor", 16}}},
    {"tEcrRptSharp420PLU", {{"Descriptor", 16}}},
    {"tEcrRptSharp420PLU2A", {{"Descriptor", 16}}},
    {"tEcrRptSharp420PLUByDept", {{"Descriptor", 16}}},
    {"tEcrRptSharp420PLUByDept2A", {{"Descriptor", 16}}},
    {"tEcrRptSharp450Cashier", {{"Cashier Name", 8}, {"Descriptor", 16}}},
    {"tEcrRptSharp450Dpt", {{"Descriptor", 16}}},
    {"tEcrRptSharp450Hourly", {{"Descriptor", 20}}},
    {"tEcrRptSharp450PBLU", {{"Cashier Name", 8}, {"Descriptor", 16}}},
    {"tEcrRptSharp450PLU", {{"Descriptor", 16}}},
    {"tEcrRptSharp450PLUByDept", {{"Descriptor", 16}}},
    {"tEcrRptSharp450Tran", {{"Descriptor", 16}}},
    {"tEcrRptSharp450UPCByDept", {{"Descriptor", 16}}},
    {"tEcrRptSharp450UPCEAN", {{"Descriptor", 16}}},
    {"tEcrRptSharp520Daily", {{"Date", 10}}},
    {"tEcrRptSharp520Dept", {{"Description", 16}}},
    {"tEcrRptSharp520DynUPC", {{"Description", 16}, {"Type", 6}}},
    {"tEcrRptSharp520Plu", {{"Description", 16}, {"Type", 6}}},
    {"tEcrRptSharp520PluByDept", {{"DeptDesc", 16}, {"Description", 16}, {"Type", 6}}},
    {"tEcrRptSharp520PluStck", {{"Name", 20}, {"Type", 6}}},
    {"tEcrRptSharp520Srvr", {{"Desc", 8}}},
    {"tEcrRptSharp520Trans", {{"Desc", 24}}},
    {"tEcrRptSharp550CashrTotal", {{"Cashier Name", 16}, {"Descriptor", 16}}},
    {"tEcrRptSharp550Dept", {{"Dept Name", 16}}},
    {"tEcrRptSharp550DlyConTotal", {{"Date Label", 10}}},
    {"tEcrRptSharp550DlyTotal", {{"Date Label", 10}}},
    {"tEcrRptSharp550PLU", {{"Name", 16}}},
    {"tEcrRptSharp550PLUByDept", {{"Name", 16}}},
    {"tEcrRptSharp550TranactnTotal", {{"Descriptor", 16}}},
    {"tEcrRptSharp600CustSales",
     {{"Cust Desc", 16}, {"Date", 10}, {"Dept Desc", 16}, {"PLU UPC Desc", 16}, {"PLU UPC Type", 6}}},
    {"tEcrRptSharp600CustSales1",
     {{"Cust Desc", 16}, {"Date", 10}, {"Dept Desc", 16}, {"PLU UPC Desc", 16}, {"PLU UPC Type", 6}}},
    {"tEcrRptSharp600Daily", {{"Date", 10}}},
    {"tEcrRptSharp600Dept", {{"Description", 16}}},
    {"tEcrRptSharp600DeptGrp", {{"Dept Group Name", 32}}},
    {"tEcrRptSharp600DptMdn", {{"Markdown Desc", 20}}},
    {"tEcrRptSharp600Glu", {{"Date", 10}, {"Time", 5}}},
    {"tEcrRptSharp600GluClsd", {{"Date", 10}, {"Time", 5}}},
    {"tEcrRptSharp600KeyCapture", {{"Date", 10}, {"Text", 15}, {"Time", 5}, {"Type", 9}}},
    {"tEcrRptSharp600Plu", {{"Description", 16}, {"Type", 6}}},
    {"tEcrRptSharp600PluByDept", {{"Description", 16}, {"Type", 6}}},
    {"tEcrRptSharp600PluStck", {{"Name", 20}, {"Type", 6}}},
    {"tEcrRptSharp600Srvr", {{"Desc", 8}}},
    {"tEcrRptSharp600TLog", {{"Date", 8}, {"Descriptor", 45}, {"PLU Desc", 30}, {"Time", 5}}},
    {"tEcrRptSharp600Trans", {{"Desc", 24}}},
    {"tEcrRptSharp750Daily", {{"Date", 10}}},
    {"tEcrRptSharp750Dept", {{"Description", 16}}},
    {"tEcrRptSharp750DptMdn", {{"Markdown Desc", 20}}},
    {"tEcrRptSharp750DrvCld", {{"Date", 10}, {"PLU Desc", 30}, {"Time", 5}}},
    {"tEcrRptSharp750DrvThru", {{"Date", 10}, {"PLU Desc", 30}, {"Time", 5}}},
    {"tEcrRptSharp750EmplSls", {{"Name", 20}}},
    {"tEcrRptSharp750EmplTim",
     {{"DataType", 15},
      {"Date", 10},
      {"Edit Time", 12},
      {"Employee Name", 20},
      {"Job Name", 20},
      {"Time", 12},
      {"Total Hrs", 10}}},
    {"tEcrRptSharp750Glu", {{"Date", 10}, {"Time", 5}}},
    {"tEcrRptSharp750GluClsd", {{"Date", 10}, {"Time", 5}}},
    {"tEcrRptSharp750HrGp", {{"Group Name", 16}}},
    {"tEcrRptSharp750IgdStk", {{"Name", 20}}},
    {"tEcrRptSharp750Plu", {{"Description", 16}}},
    {"tEcrRptSharp750PluByDept", {{"Description", 16}}},
    {"tEcrRptSharp750PluStck", {{"Name", 20}}},
    {"tEcrRptSharp750Srvr", {{"Desc", 8}}},
    {"tEcrRptSharp750TLog", {{"Date", 8}, {"Descriptor", 30}, {"PLU Desc", 30}, {"Time", 5}}},
    {"tEcrRptSharp750Trans", {{"Desc", 30}}},
    {"tEcrRptSharp770DptMdn", {{"Markdown Desc", 20}}},
    {"tEcrRptSharp770DrvCld", {{"Date", 10}, {"Time", 5}}},
    {"tEcrRptSharp770DrvThru", {{"Date", 10}, {"Time", 5}}},
    {"tEcrRptSharp770EmplSls", {{"Date", 10}, {"Name", 20}}},
    {"tEcrRptSharp770EmplTim",
     {{"DataType", 15},
      {"Date", 10},
      {"Edit Time", 12},
      {"Employee Name", 20},
      {"Job Name", 20},
      {"Time", 12},
      {"Total Time", 10}}},
    {"tEcrRptSharp770Glu", {{"Date", 10}, {"Time", 5}}},
    {"tEcrRptSharp770HlyGp", {{"Group Name", 16}}},
    {"tEcrRptSharp770IgtStk", {{"Name", 20}}},
    {"tEcrRptSharp770Plu", {{"Description", 16}}},
    {"tEcrRptSharp770PluByDept", {{"Description", 16}}},
    {"tEcrRptSharp770Srvr", {{"Desc", 8}}},
    {"tEcrRptSharp770TLog", {{"Date", 8}, {"Descriptor", 30}, {"PLU Desc", 30}, {"Time", 5}}},
    {"tEcrRptSharp770Trans", {{"Desc", 16}}},
};

} // namespace

// Goes from the models to the table: every alpha field a model's reports declare is looked up in
// kTextWidths. A new report with a text field therefore fails until its width is entered, while an
// entry that no report declares is simply not looked up.
TEST_F(ReportWidths, EveryReportTableKeepsItsTextsAtTheirWidths)
{
    // Keyed by table and field together, as the field alone is ambiguous: "Desc" is 24 in
    // tEcrRptSharp600Trans and 30 in tEcrRptSharp750Trans. Were a pair listed twice, the later
    // entry would count.
    std::map<std::pair<QString, QString>, int> widths;
    for (const TableWidths& table : kTextWidths)
        for (const auto& [field, letters] : table.fields)
            widths[{QString::fromLatin1(table.table), QString::fromLatin1(field)}] = letters;
    // The list holds each ROM version as a model of its own, so a report that only one version
    // offers is checked too.
    for (const TClass* model : modeltest::completeModels()) {
        const char* modelClass = model->Name().constData();
        make(*model);
        // Reports are numbered from 1 up to and including RptCount; a model without reports passes
        // through with nothing to check.
        for (qint32 i = 1; i <= m_ecr->RptCount(); ++i) {
            // The declaration is what gets compared; no table is opened or filled here. It is held
            // in a local so that the fields walked below stay alive for the whole loop.
            const db::TableDef def = m_ecr->Rpt(i)->ReportTableDef();
            for (const db::FieldDef& field : def.fields) {
                // A date or time declared as text counts as alpha and needs its width; fields of
                // other kinds are passed over.
                if (field.kind != db::FieldKind::Alpha)
                    continue;
                const auto known = widths.find({def.name, field.name});
                // Fatal, because the entry is dereferenced next: the first unlisted field ends the
                // test, and the message gives the model, table and field to add.
                ASSERT_NE(known, widths.end())
                    << modelClass << ": " << def.name.toStdString() << " \"" << field.name.toStdString()
                    << "\" has no width in the table above";
                // Equality, so a field too narrow fails as well as one too wide. A mismatch does
                // not stop the walk, and one run reports all the wrong widths it reaches.
                EXPECT_EQ(field.size, known->second) << modelClass << ": " << def.name.toStdString() << " \""
                                                     << field.name.toStdString() << "\"";
            }
        }
    }
}

// The tables an earlier release stored wider than their texts: restructured when opened, a text
// longer than the field is cut, the whole one kept in the backup table.
TEST_F(ReportWidths, AStoredTableOfWiderTextsIsCutToTheirWidths)
{
    // Each old width exceeds the declared one and holds the whole text, so any cut comes from the
    // restructure. The first text has 24 letters and goes from 24 to 16; the second has 17 and
    // goes from 30 to 16; the third has 24 and goes from 30 to 24, which it fills exactly and so
    // stays whole.
    const struct
    {
        const char* model;
        const char* report;
        const char* field;
        int oldWidth;
        const char* text;
        // The text is cut at the end and nothing is trimmed: "Consolidated GT 1" loses only its
        // last letter, and the space before it stays as the sixteenth.
        const char* kept;
    } cases[] = {
        {"tEcrSharp550RAC1E", "tEcrRptSharp550TranactnTotal", "Descriptor", 24, "Consolidated Training GT",
         "Consolidated Tra"},
        {"tEcrSharp770", "tEcrRptSharp770Trans", "Desc", 30, "Consolidated GT 1", "Consolidated GT "},
        {"tEcrSharp600_1F", "tEcrRptSharp600Trans", "Desc", 30, "Consolidated Training GT",
         "Consolidated Training GT"},
    };
    for (const auto& c : cases) {
        // Adds the report's name to any failure in this round, including one raised inside
        // textAfterRestructure.
        SCOPED_TRACE(c.report);
        // The lookup is dereferenced at once, so a model named in the cases must be one that
        // registerSharpFamilies registers.
        make(*FindStreamableClass(c.model));
        tEcrRpt* report = m_ecr->FindRptByClass(c.report);
        // A report the model does not offer ends the whole test here, and the cases after it do
        // not run; a wrong text below lets them go on.
        ASSERT_NE(report, nullptr);
        // Only the old width is passed in. The new one comes from the report's own declaration, so
        // a width changed there and in kTextWidths may need a new kept text here too.
        EXPECT_EQ(textAfterRestructure(*report, QString::fromLatin1(c.field), c.oldWidth,
                                       QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.kept));
    }
}
