// A total a printout works out itself (the department report's amount total, the group totals of
// the by-department and closed-check printouts) prints to the cent however large, and goes to a
// spreadsheet as the number.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/stream_registry.h"
#include "models/families.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/exporters.h"
#include "tests/models/model_machine.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <QDir>
#include <QProcess>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::s;

// Stores rows with a known sum under a fresh poll, lays out the report's printout and checks its
// total twice: as printed text and as a number, both in the laid-out item and in a written
// spreadsheet. Each TotalCase names a model, a report, the rows to store and the item that must
// show their sum, so a new printout needs only a new case. The order matters: model, poll, rows,
// then the printout, which can be laid out only once the poll opens as Ready. The spreadsheet is
// written from that same document.
struct TotalCase
{
    const char* model;
    const char* report;
    // Keys are the field names of that report's own table, so the spelling follows the family:
    // "PLU NUM" in one, "PLU Num" in another.
    std::vector<QVariantMap> rows; // two rows of one group, 1,000,000.00 and 234,570.97
    const char* item;              // the total's item
    const char* printed;
};

// GoogleTest finds this by argument lookup and shows the report's name for a failing case; without
// it the struct would print as raw bytes.
void PrintTo(const TotalCase& c, std::ostream* os)
{
    *os << c.report;
}

QVariantMap row(std::initializer_list<std::pair<const char*, QVariant>> fields)
{
    QVariantMap map;
    for (const auto& [name, value] : fields)
        map.insert(s(name), value);
    return map;
}

// The sum, 1234570.97, has nine significant digits: a conversion that kept the usual six would
// give 1.23457e+06 and lose the cents.
const double kMillion = 1000000.00;
const double kRest = 234570.97;

class PrintoutTotals : public ModelMachine<tEcrSharp750RAC1A, &registerSharpFamilies>,
                       public ::testing::WithParamInterface<TotalCase>
{
protected:
    void SetUp() override
    {
        ModelMachine::SetUp();
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        RptZeroSkip = false;
    }
};

// The first match in page order, or null. The pointer leads into the document, which must outlive
// it.
const report::PlacedItem* placed(const report::Document& document, const QString& name)
{
    for (const report::Page& page : document.pages)
        for (const report::PlacedItem& item : page.items)
            if (item.name == name)
                return &item;
    return nullptr;
}

TEST_P(PrintoutTotals, PrintToTheCentAndExportAsNumbers)
{
    const TotalCase& c = GetParam();
    const TClass* model = FindStreamableClass(QByteArray(c.model));
    ASSERT_NE(model, nullptr);
    make(*model);
    tEcrRpt* report = m_ecr->FindRptByClass(QByteArray(c.report));
    ASSERT_NE(report, nullptr);
    dmAllPolls().OpenAllPolls();
    const qint32 pollId = AddAllPoll(*report);
    {
        // The block closes the table, with both rows posted, before the printout opens the poll.
        std::unique_ptr<db::Table> table = OpenRptTable(*report);
        for (const QVariantMap& fields : c.rows) {
            table->append();
            table->setValue(s("Poll Id"), pollId);
            for (auto it = fields.begin(); it != fields.end(); ++it)
                table->setValue(it.key(), it.value());
            table->post();
        }
    }
    std::unique_ptr<TQrEcrRpt> printout = MakePrintout(report->GetRptFormClass(), *report);
    ASSERT_NE(printout, nullptr);
    ASSERT_EQ(printout->OpenPoll(pollId), TQrEcrRpt::PollState::Ready);
    const report::Document document = printout->Layout();
    const report::PlacedItem* total = placed(document, s(c.item));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), s(c.printed));
    ASSERT_TRUE(total->number.has_value());
    // Compared as doubles within a few units in the last place, since the total comes from adding
    // fractions that binary cannot hold exactly.
    EXPECT_DOUBLE_EQ(*total->number, kMillion + kRest);

    const QString sheet = QDir(m_root.path()).filePath(s("totals.xlsx"));
    report::writeXlsx(document, sheet);
    QProcess python;
    // An xlsx file is a zip archive; Python unpacks the sheet's XML to standard output, with the
    // file's path as sys.argv[1].
    python.start(s("python3"), {s("-c"),
                                s("import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1])"
                                  ".read('xl/worksheets/sheet1.xml').decode())"),
                                sheet});
    // False when Python cannot be started or runs past a minute. A script that fails still
    // finishes, but leaves no cells to match below.
    ASSERT_TRUE(python.waitForFinished(60000));
    const QString cells = QString::fromUtf8(python.readAllStandardOutput());
    // The bare value proves a numeric cell: the text "$1,234,570.97" would not contain it.
    EXPECT_TRUE(cells.contains(s("<v>1234570.97</v>"))) << cells.toStdString();
}

// The last argument names each case by its report class, so a report can stand here only once:
// GoogleTest wants unique names of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Families, PrintoutTotals,
    ::testing::Values(
        TotalCase{
            "tEcrSharp750RAC1A",
            "tEcrRptSharp750Dept",
            {row({{"Department", 1}, {"Description", s("GROCERY")}, {"Amount", kMillion}, {"Quantity", 1}}),
             row({{"Department", 2}, {"Description", s("DELI")}, {"Amount", kRest}, {"Quantity", 2}})},
            "lblTotal",
            "$1,234,570.97"},
        TotalCase{
            "tEcrSharp750RAC1A",
            "tEcrRptSharp750PluByDept",
            {row({{"Dept Number", 1}, {"PLU NUM", 10}, {"Level", 1}, {"Amount", kMillion}, {"Quantity", 1}}),
             row({{"Dept Number", 1}, {"PLU NUM", 11}, {"Level", 1}, {"Amount", kRest}, {"Quantity", 2}})},
            "lblGroupAmount",
            "$1,234,570.97"},
        TotalCase{
            "tEcrSharp33002A",
            "tEcrRptSharp3300PluByDept",
            {row({{"Department", 1}, {"PLU NUM", 10}, {"Level", 1}, {"Amount", kMillion}, {"Quantity", 1}}),
             row({{"Department", 1}, {"PLU NUM", 11}, {"Level", 1}, {"Amount", kRest}, {"Quantity", 2}})},
            "lblGroupAmount",
            "1234570.97"},
        TotalCase{"tEcrSharp550RAC1E",
                  "tEcrRptSharp550PLUByDept",
                  {row({{"Department", 1}, {"PLU Num", 10}, {"Amount", kMillion}, {"Quantity", 1}}),
                   row({{"Department", 1}, {"PLU Num", 11}, {"Amount", kRest}, {"Quantity", 2}})},
                  "qlblSubAmt",
                  "1234570.97"},
        TotalCase{"tEcrSharp3301_1E",
                  "tEcrRptSharp3301GluClsd",
                  {row({{"Rec Num", 1}, {"Server", 5}, {"Amount", kMillion}}),
                   row({{"Rec Num", 2}, {"Server", 5}, {"Amount", kRest}})},
                  "lblGroupTotal",
                  "$1,234,570.97"}),
    [](const ::testing::TestParamInfo<TotalCase>& info) { return std::string(info.param.report); });

} // namespace
