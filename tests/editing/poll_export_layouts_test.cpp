// The poll export layouts. Exported files are compared byte for byte with golden files under
// tests/fixtures/editing/poll_export_layouts.
#include "editing/poll_export_layouts.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_backup.h"
#include "tests/platform/db/backup_fixture.h"
#include "tests/platform/db/db_fixture.h"
#include "tests/support/golden_file.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/test_files.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace editing {
namespace {

using db::FieldKind;
using db::FieldNotFound;
using db::Table;
using db::TableDef;
using db::TTableBackup;
using db::testing::alpha;
using db::testing::field;
using db::testing::primaryKey;
using testsupport::readFile;
using testsupport::writeFile;

// Rewrites the golden files from what the code writes. Never leave it on: the golden tests fail
// while it is.
constexpr bool kUpdateGolden = false;

// The folder is joined to the macro as adjacent string literals, so the macro must expand to a
// literal.
const testsupport::FixtureFolder kFixtures(QStringLiteral(KERVALE_EDITING_FIXTURES "/poll_export_layouts"));
// The DenView fields of a record that names "PLU NUM", and of a model the layout has none for.
const pollexport::DenViewFields kPluNumQuantity{QStringLiteral("PLU NUM"), QStringLiteral("Quantity")};
const pollexport::DenViewFields kNoFields{};

// Adds nothing to the base fixture but gives these tests their own suite name and makeSalesTables
// a type to take.
class PollExportLayoutsTest : public db::testing::BackupTest
{
};

const QString kSales = QStringLiteral("Sales");
const QString kFoodTrak2 = QStringLiteral("PluSales");
const QDate kPollDate(2007, 6, 1);

// Fills two tables that each hold rows by poll, keyed on the poll and an item number. Sales has
// two rows for poll 1 and one for poll 2, so an export that ignored the poll number would show the
// extra row.
void makeSalesTables(PollExportLayoutsTest& t)
{
    t.create(TableDef{kSales,
                      {field(QStringLiteral("Poll Id"), FieldKind::LongInt),
                       field(QStringLiteral("Number"), FieldKind::LongInt), alpha(QStringLiteral("Desc"), 20),
                       field(QStringLiteral("Amount"), FieldKind::Money),
                       field(QStringLiteral("Count"), FieldKind::Number),
                       field(QStringLiteral("Promo"), FieldKind::Number),
                       field(QStringLiteral("Waste"), FieldKind::Number)},
                      {primaryKey({QStringLiteral("Poll Id"), QStringLiteral("Number")})}},
             {{1, 5, QStringLiteral("Coffee"), 12.5, 3.0, 0.0, 1.0},
              {1, 6, QStringLiteral("Tea"), 4.0, 2.0, 1.0, 0.0},
              {2, 5, QStringLiteral("Coffee"), 1.25, 1.0, 0.0, 0.0}});
    // All four rows belong to poll 7 and cover the awkward values: negative quantity and amount, a
    // 26-character name, a five-digit number, and a missing amount in one row and a missing
    // quantity in another.
    t.create(
        TableDef{kFoodTrak2,
                 {field(QStringLiteral("Poll Id"), FieldKind::LongInt),
                  field(QStringLiteral("PLU Num"), FieldKind::LongInt), alpha(QStringLiteral("Name"), 30),
                  field(QStringLiteral("Quantity"), FieldKind::Number),
                  field(QStringLiteral("Amount"), FieldKind::Money)},
                 {primaryKey({QStringLiteral("Poll Id"), QStringLiteral("PLU Num")})}},
        {{7, 17, QStringLiteral("Coffee"), 3.0, 4.5},
         {7, 18, QStringLiteral("Refund"), -2.0, -12.5},
         {7, 19, QStringLiteral("A name longer than sixteen"), 1.5, QVariant()},
         {7, 12345, QStringLiteral("X"), QVariant(), 1234.5}});
}

// The name serves twice, as the golden file's base name and as the test name's suffix, so it must
// be unique and made of letters, digits and underscores. The function receives the backup and the
// path to write to.
struct PollCase
{
    std::string name;
    std::function<void(TTableBackup&, const QString& file)> run;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PollCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const PollCase& c, std::ostream* os)
{
    *os << c.name;
}

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PollExportGolden : public PollExportLayoutsTest, public ::testing::WithParamInterface<PollCase>
{
};

// Each case writes export.txt in the test's own folder, and the bytes are compared with the golden
// file of the case's name: poll_rows is checked against poll_rows.txt.
TEST_P(PollExportGolden, WritesTheGoldenLines)
{
    makeSalesTables(*this);
    const QString file = QDir(folder()).filePath(QStringLiteral("export.txt"));
    GetParam().run(backup(), file);
    EXPECT_TRUE(testsupport::matchesGoldenFile(
        kFixtures.file(QString::fromStdString(GetParam().name) + QStringLiteral(".txt")), readFile(file),
        kUpdateGolden));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PollExportGolden,
    ::testing::Values(PollCase{"poll_rows",
                               [](TTableBackup& b, const QString& f) { ExportPollRows(b, kSales, 1, f); }},
                      PollCase{"poll_by_location",
                               [](TTableBackup& b, const QString& f) {
                                   ExportPollByLocation(b, kSales, 1, 1, 2, 37, kPollDate, f);
                               }},
                      PollCase{"poll_by_report_type",
                               [](TTableBackup& b, const QString& f) {
                                   ExportPollByRptType(b, kSales, QStringLiteral("PLU Sales"), 1, 1, 2, 37,
                                                       kPollDate, f);
                               }},
                      PollCase{"poll_by_area",
                               [](TTableBackup& b, const QString& f) {
                                   ExportPollByArea(b, kSales, 1, 1, 2, 37, QStringLiteral("Z"),
                                                    QStringLiteral("Daily"), kPollDate, f);
                               }},
                      PollCase{"poll_food_trak",
                               [](TTableBackup& b, const QString& f) {
                                   ExportPollFoodTrak(b, kSales, 1, 1, 2, kPollDate, f);
                               }},
                      PollCase{"poll_food_trak_sam",
                               [](TTableBackup& b, const QString& f) {
                                   ExportPollFoodTrakSam(b, kSales, 1, 1, 2, kPollDate, f);
                               }},
                      PollCase{"poll_food_trak2",
                               [](TTableBackup& b, const QString& f) {
                                   // This layout needs "Name" and "Quantity", which Sales lacks,
                                   // so it runs on PluSales and that table's only poll, 7.
                                   ExportPollFoodTrak2(b, kFoodTrak2, 7, 1, 2, kPollDate, f);
                               }},
                      PollCase{"poll_den_view",
                               [](TTableBackup& b, const QString& f) {
                                   // The field is given as "PLU NUM" while the table calls it "PLU
                                   // Num", so this case also relies on field lookup ignoring case.
                                   ExportPollDenView(b, kFoodTrak2, 7, 1, 2, kPollDate, f, kPluNumQuantity);
                               }},
                      // Two polls into one file: the first poll's lines first.
                      PollCase{"poll_two_polls",
                               [](TTableBackup& b, const QString& f) {
                                   ExportPollByLocation(b, kSales, 1, 1, 2, 37, kPollDate, f);
                                   // The second call must append to the file the first one made.
                                   // It differs in poll, number and date (2 June 2007).
                                   ExportPollByLocation(b, kSales, 2, 1, 2, 38, kPollDate.addDays(1), f);
                               }}),
    [](const ::testing::TestParamInfo<PollCase>& info) { return info.param.name; });

TEST_F(PollExportLayoutsTest, APollWithoutRowsAddsNothingButMakesTheFile)
{
    makeSalesTables(*this);
    const QString file = QDir(folder()).filePath(QStringLiteral("empty.txt"));
    // Neither table has a poll 99, and the file does not exist before the call.
    ExportPollByLocation(backup(), kSales, 99, 1, 2, 37, kPollDate, file);
    EXPECT_EQ(readFile(file), QByteArray());
}

TEST_F(PollExportLayoutsTest, AFieldTheLayoutNamesAndTheTableLacksLeavesTheFileAsItWas)
{
    makeSalesTables(*this);
    const QString file = QDir(folder()).filePath(QStringLiteral("kept.txt"));
    // Earlier content is needed to tell an untouched file from one that was emptied or had part of
    // a line added.
    writeFile(file, "earlier\r\n");
    // The sales table has no "PLU Code", "Name" or "Quantity"; a model with no DenView fields names
    // nothing.
    EXPECT_THROW(ExportPollFoodTrakSam600(backup(), kSales, 1, 1, 2, kPollDate, file), FieldNotFound);
    EXPECT_THROW(ExportPollFoodTrak2(backup(), kSales, 1, 1, 2, kPollDate, file), FieldNotFound);
    EXPECT_THROW(ExportPollDenView(backup(), kFoodTrak2, 7, 1, 2, kPollDate, file, kNoFields), FieldNotFound);
    // Checked after three failed exports, so none of them may have truncated the file or written
    // to it before throwing.
    EXPECT_EQ(readFile(file), QByteArray("earlier\r\n"));
    // With no row in the poll, the missing fields are never looked at.
    ExportPollDenView(backup(), kFoodTrak2, 8, 1, 2, kPollDate, file, kNoFields);
    EXPECT_EQ(readFile(file), QByteArray("earlier\r\n"));
}

// A memo is exported as its length in the line, while its bytes are joined without separators in
// the table's .mem file. The lengths, in line order, are what divides them again: 3 and 2 split
// "abcde" into "abc" and "de".
TEST_F(PollExportLayoutsTest, PollBlobBytesGoToTheTablesBlobFile)
{
    create(TableDef{QStringLiteral("Notes"),
                    {field(QStringLiteral("Poll Id"), FieldKind::LongInt),
                     field(QStringLiteral("Line"), FieldKind::LongInt),
                     field(QStringLiteral("Text"), FieldKind::Memo)},
                    {primaryKey({QStringLiteral("Poll Id"), QStringLiteral("Line")})}},
           {{1, 1, QStringLiteral("abc")}, {1, 2, QStringLiteral("de")}, {2, 1, QStringLiteral("zz")}});
    const QString file = QDir(folder()).filePath(QStringLiteral("notes.txt"));
    ExportPollRows(backup(), QStringLiteral("Notes"), 1, file);
    EXPECT_EQ(readFile(file), QByteArray("1,1,3\r\n1,2,2\r\n"));
    // The "zz" of poll 2 must be absent here too: the poll number selects the blob bytes as well
    // as the lines.
    EXPECT_EQ(readFile(work(QStringLiteral("Notes.mem"))), QByteArray("abcde"));
}

} // namespace
} // namespace editing
