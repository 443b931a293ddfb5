/*
 * Checks the inventory export from the stored polls down to the bytes of the output file.
 * addPoll() writes a poll and its PLU rows, offered() opens a fresh TdmInvtUpdate and lists what
 * it would export, and the test then exports through that same module. offered() must therefore
 * come before any use of the module. An exported poll is noted in the "Updated" table and drops
 * out of the list, while a failed one stays, so most tests end by asking for the list again.
 */
#include "shell/inventory/invt_update.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/export_traits.h"
#include "models/families.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/table.h"
#include "shell/inventory/dta_file.h"
#include "tests/support/golden_file.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using invt::TdmInvtUpdate;
using Outcome = invt::TdmInvtUpdate::Outcome;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

// Serves both as the report class named in a poll and as the name of the table holding its rows.
const QString kPluClass = QStringLiteral("tEcrRptSharp750Plu");

// A file that cannot be opened reads as empty, so a missing output shows up as a wrong size or
// content in the caller's check.
QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The defaults describe a poll that is offered for export. A test changes just the field it is
// about, and two polls left at the defaults count as the same poll read twice.
struct Poll
{
    QString reportClass = kPluClass;
    QString reportName = QStringLiteral("PLU");
    QString pollType = QStringLiteral("Z");
    QString area = QStringLiteral("AREA 1");
    QString machineId = QStringLiteral("FRONT");
    qint32 store = 12;
    qint32 machine = 3;
    QDateTime pollDate = QDateTime(QDate(2026, 3, 15), QTime(17, 42, 9));
    QDateTime ecrDate = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
    qint32 zCounter = 421;
};

struct PluRow
{
    double plu;
    double quantity;
    double amount;
};

// Each test gets its own folder and database holding an empty AllPolls and an empty 750 PLU table.
// The export's own tables are not made here; they come with the first OpenTables().
class InvtUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        // The 750's PLU report states where its sales are.
        registerSharpFamilies();
        database = std::make_unique<db::Database>(dir.path());
        ASSERT_EQ(db::ensureTable(*database, AllPollsTableDef()), QString());
        db::TableDef report;
        report.name = kPluClass;
        report.fields = {{QStringLiteral("Poll Id"), db::FieldKind::LongInt, 0, true, {}},
                         {QStringLiteral("PLU NUM"), db::FieldKind::Number, 0, false, {}},
                         {QStringLiteral("Quantity"), db::FieldKind::Number, 0, false, {}},
                         {QStringLiteral("Amount"), db::FieldKind::Money, 0, false, {}}};
        db::IndexDef primary;
        primary.fields = QStringList{QStringLiteral("Poll Id"), QStringLiteral("PLU NUM")};
        primary.primary = true;
        report.indexes = {primary};
        ASSERT_EQ(db::ensureTable(*database, report), QString());
    }

    qint32 addPoll(const Poll& poll, const std::vector<PluRow>& rows)
    {
        db::Table polls(*database, QStringLiteral("AllPolls"));
        polls.open();
        polls.append();
        polls.setValue(QStringLiteral("EcrRptClass"), poll.reportClass);
        polls.setValue(QStringLiteral("Report Name"), poll.reportName);
        polls.setValue(QStringLiteral("Poll Type"), poll.pollType);
        polls.setValue(QStringLiteral("Polled Area"), poll.area);
        polls.setValue(QStringLiteral("Machine Id"), poll.machineId);
        polls.setValue(QStringLiteral("Store Number"), poll.store);
        polls.setValue(QStringLiteral("Machine Number"), poll.machine);
        polls.setValue(QStringLiteral("Poll Date"), poll.pollDate);
        polls.setValue(QStringLiteral("Ecr Date"), poll.ecrDate);
        polls.setValue(QStringLiteral("Z Counter"), poll.zCounter);
        polls.post();
        // The table assigns the ID, so it is read back after post() and then ties the report rows
        // to this poll.
        const auto pollId = qint32(polls.value(QStringLiteral("Poll Id")).toLongLong());
        // The rows go into the 750 table whatever class the poll names. A poll of another class
        // therefore has no table of its own in this database.
        db::Table report(*database, kPluClass);
        report.open();
        for (const PluRow& row : rows) {
            report.append();
            report.setValue(QStringLiteral("Poll Id"), pollId);
            report.setValue(QStringLiteral("PLU NUM"), row.plu);
            report.setValue(QStringLiteral("Quantity"), row.quantity);
            report.setValue(QStringLiteral("Amount"), row.amount);
            report.post();
        }
        return pollId;
    }

    // The polls offered, by "Poll Id", after opening the tables afresh.
    std::vector<qint32> offered()
    {
        // A new module sees only what is stored, so a poll missing from the list was really
        // recorded as exported and not just dropped from memory.
        module = std::make_unique<TdmInvtUpdate>(*database);
        module->OpenTables();
        std::vector<qint32> ids;
        db::Table& list = module->tblUpdatable();
        // first() is false for an empty list, which gives an empty result.
        for (bool more = list.first(); more; more = list.next())
            ids.push_back(qint32(list.value(QStringLiteral("Poll Id")).toLongLong()));
        return ids;
    }

    qint64 rowCount(const QString& table)
    {
        db::Table t(*database, table);
        t.open();
        return t.recordCount();
    }

    QString outFile() const { return dir.filePath(QStringLiteral("INVT.DTA")); }

    // Members are destroyed in reverse order: the module before the database it refers to, and the
    // database before the folder holding its files. Keep this order when adding members.
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<TdmInvtUpdate> module;
};

TEST_F(InvtUpdateTest, NewTablesOfferTheResettingPluPollsOfTheFirstArea)
{
    // The one poll that fits. Each of the three below differs from it in a single field, so each
    // selection condition is tested by itself.
    const qint32 z = addPoll({}, {});
    Poll x;
    x.pollType = QStringLiteral("X");
    addPoll(x, {});
    Poll area2;
    area2.area = QStringLiteral("AREA 2");
    addPoll(area2, {});
    Poll dept;
    dept.reportName = QStringLiteral("DEPT");
    addPoll(dept, {});

    EXPECT_EQ(offered(), std::vector<qint32>{z});
    // The selection is itself stored data: opening the tables put in one row with the conditions
    // that chose the poll above.
    db::Table seed(*database, QStringLiteral("Q9InventoryUpdate"));
    seed.open();
    ASSERT_EQ(seed.recordCount(), 1);
    EXPECT_EQ(seed.value(QStringLiteral("Report Name")).toString(), QStringLiteral("PLU"));
    EXPECT_EQ(seed.value(QStringLiteral("Poll Type")).toString(), QStringLiteral("Z"));
    EXPECT_EQ(seed.value(QStringLiteral("Polled Area")).toString(), QStringLiteral("AREA 1"));
    EXPECT_EQ(rowCount(QStringLiteral("Updated")), 0);
    // A position of zero or more means that the index is there.
    EXPECT_TRUE(database->actualDef(QStringLiteral("AllPolls")).indexIndex(QStringLiteral("InventoryUpdate")) >= 0);
}

TEST_F(InvtUpdateTest, ExportedPollMatchesTheGoldenFileAndIsOfferedNoMore)
{
    // Quantity 2.5 and amount 12.34 go in as 2500 and 12340; the row that sold nothing is left out.
    const qint32 pollId = addPoll({}, {{1001, 2.5, 12.34}, {1002, 0, 0}, {1057, -1, -2.5}});
    ASSERT_EQ(offered(), std::vector<qint32>{pollId});
    ScriptedPrompter prompter;
    EXPECT_EQ(module->ExportCurrent(outFile()), Outcome::Exported);
    EXPECT_EQ(readWholeFile(outFile()),
              testsupport::readFixture(QStringLiteral(KERVALE_FIXTURES "/shell/inventory/one_poll.dta")));
    // The poll leaves the open list at once, and the offered() call below shows that this lasts
    // after reopening.
    EXPECT_TRUE(module->tblUpdatable().isEmpty());
    EXPECT_EQ(rowCount(QStringLiteral("Updated")), 1);
    EXPECT_TRUE(offered().empty());

    // The same poll read again under another ID is not offered.
    addPoll({}, {{1001, 1, 1}});
    // The new poll has another ID and other sales but the same machine, dates and Z counter, so it
    // is recognised by the poll's own data.
    EXPECT_TRUE(offered().empty());
    prompter.expect(MessageKind::Information, QStringLiteral("No more non-updated polls."), Button::Ok);
    EXPECT_EQ(module->ExportCurrent(outFile()), Outcome::NoPolls);
}

TEST_F(InvtUpdateTest, QuantitiesAndAmountsRoundHalfEvenAsDecimals)
{
    // 0.0025 is halfway between 2 and 3 thousandths, 0.125 between 12 and 13 cents, 0.135
    // between 13 and 14: each goes to the even one. 0.285 and 1.15 scaled as doubles and cut
    // would lose their last digit.
    const qint32 pollId = addPoll({}, {{1, 0.0025, 0.125}, {2, 0.0035, 0.135}, {3, 0.285, 1.15}});
    ASSERT_EQ(offered(), std::vector<qint32>{pollId});
    ScriptedPrompter prompter;
    ASSERT_EQ(module->ExportPoll(pollId, outFile()), Outcome::Exported);
    const QByteArray bytes = readWholeFile(outFile());
    // Three items make five records. The items are records 1 to 3, with one record before them and
    // one after.
    ASSERT_EQ(bytes.size(), 5 * invt::kDtaRecordSize);
    const auto field = [&](int record, int offset) {
        // Reads a 64-bit little-endian number. Offset 28 is not a multiple of eight, which
        // qFromLittleEndian() allows when it reads from a pointer.
        return qFromLittleEndian<qint64>(bytes.constData() + record * invt::kDtaRecordSize + offset);
    };
    EXPECT_EQ(field(1, 28), 2);
    // Amounts are rounded to cents but stored in thousandths: 0.125 is 12.5 cents, goes to 12 and
    // is written as 120. Quantities round directly to thousandths, so 0.0025 becomes 2.
    EXPECT_EQ(field(1, 36), 120);
    EXPECT_EQ(field(2, 28), 4);
    EXPECT_EQ(field(2, 36), 140);
    EXPECT_EQ(field(3, 28), 285);
    EXPECT_EQ(field(3, 36), 1150);
}

TEST_F(InvtUpdateTest, PollOfAnotherClassShowsTableErrorAndStaysListed)
{
    Poll other;
    // The fixture makes no table for this class. The poll is still offered, since the class is no
    // part of the selection, and fails only on export.
    other.reportClass = QStringLiteral("tEcrRptSharp770Plu");
    const qint32 pollId = addPoll(other, {{1, 1, 1}});
    ASSERT_EQ(offered(), std::vector<qint32>{pollId});
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Information, QStringLiteral("Table Error"), Button::Ok);
    EXPECT_EQ(module->ExportCurrent(outFile()), Outcome::TableError);
    // The source table is looked for before the output is created, so a failure leaves no empty
    // file behind.
    EXPECT_FALSE(QFile::exists(outFile()));
    EXPECT_EQ(offered(), std::vector<qint32>{pollId});
    EXPECT_EQ(rowCount(QStringLiteral("Updated")), 0);
}

TEST_F(InvtUpdateTest, ValueOutOfRangeIsRefusedBeforeTheFile)
{
    Poll big;
    // The store number must fit in 16 unsigned bits, so 70000 is more than the 65535 allowed.
    big.store = 70000;
    const qint32 pollId = addPoll(big, {{1, 1, 1}});
    ASSERT_EQ(offered(), std::vector<qint32>{pollId});
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Error, QStringLiteral("Value for Store Number must be between 0 and 65535."),
                    Button::Ok);
    EXPECT_EQ(module->ExportCurrent(outFile()), Outcome::Refused);
    EXPECT_FALSE(QFile::exists(outFile()));
    EXPECT_EQ(offered(), std::vector<qint32>{pollId});
}

TEST_F(InvtUpdateTest, UnopenableFileLeavesThePollListed)
{
    const qint32 pollId = addPoll({}, {{1, 1, 1}});
    ASSERT_EQ(offered(), std::vector<qint32>{pollId});
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Information, QStringLiteral("File Was Not Opened Correctly"), Button::Ok);
    // The folders do not exist and the export does not make them, so opening the file fails and
    // the poll is not marked as exported.
    EXPECT_EQ(module->ExportCurrent(dir.filePath(QStringLiteral("no/such/folder/INVT.DTA"))), Outcome::FileFailed);
    EXPECT_EQ(offered(), std::vector<qint32>{pollId});
}

TEST_F(InvtUpdateTest, UpdateAllMakesOnePassAndLeavesFailuresListed)
{
    const qint32 first = addPoll({}, {{1001, 2.5, 12.34}, {1002, 0, 0}, {1057, -1, -2.5}});
    Poll other;
    other.reportClass = QStringLiteral("tEcrRptSharp770Plu");
    other.machineId = QStringLiteral("OTHER");
    const qint32 failing = addPoll(other, {{1, 1, 1}});
    Poll later;
    later.machine = 4;
    // The other machine number and date make this a different poll from the first; with equal data
    // it would be taken as the same one.
    later.pollDate = later.pollDate.addDays(1);
    const qint32 last = addPoll(later, {{5, 1, 1}});
    // The failing poll stands in the middle, so exporting the last one proves that the pass goes
    // on after a failure. The parentheses keep the macro from splitting its arguments at the
    // commas.
    ASSERT_EQ(offered(), (std::vector<qint32>{first, failing, last}));

    ScriptedPrompter prompter;
    // Scripted once, because a single pass tries the failing poll once.
    prompter.expect(MessageKind::Information, QStringLiteral("Table Error"), Button::Ok);
    module->UpdateAll(outFile());
    EXPECT_EQ(offered(), std::vector<qint32>{failing});
    EXPECT_EQ(rowCount(QStringLiteral("Updated")), 2);
    // The first poll gives four records, two items and two around them. The later one adds only
    // two, not the three it would fill in a file of its own, so both polls share one file.
    EXPECT_EQ(readWholeFile(outFile()).size(), 6 * invt::kDtaRecordSize);
}

TEST(InvtUpdateSources, PluReportTablesByClass)
{
    registerSharpFamilies();
    using pollexport::InventorySourceOf;
    // The column holding the item number differs by model: "PLU" here, "PLU NUM" for the 750.
    EXPECT_EQ(InventorySourceOf(QStringLiteral("tEcrRptSharp450PLU"))->pluNumberField, QStringLiteral("PLU"));
    EXPECT_EQ(InventorySourceOf(QStringLiteral("tEcrRptSharp750Plu"))->table,
              QStringLiteral("tEcrRptSharp750Plu"));
    // Only the case of the last letters differs from the class that is found below and above.
    EXPECT_FALSE(InventorySourceOf(QStringLiteral("tEcrRptSharp750PLU")).has_value())
        << "classes match exactly";
    EXPECT_FALSE(InventorySourceOf(QStringLiteral("tEcrRptSharp750PluByDept")).has_value())
        << "derived classes too";
    // The table is spelled differently from its class here, so a table name cannot be taken from
    // the class name.
    EXPECT_EQ(InventorySourceOf(QStringLiteral("tEcrRptCrs3000PLU"))->table,
              QStringLiteral("tEcrRptCRS3000Plu"));
    EXPECT_EQ(InventorySourceOf(QStringLiteral("tEcrRptSamPLU"))->quantityField, QStringLiteral("Count"));
}

} // namespace
