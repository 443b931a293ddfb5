// Every "Changes Only" program, in whole sessions against the simulated register at 9600 baud (the
// clock moves as the bytes go): right after the table's receive nothing goes (the rows it stored
// are the register's); a row edited a minute later goes alone in the next send, and only once; a
// send of the whole table counts as a transfer; rows an import of an edited export changes or
// adds go, and only they.
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr_prg.h"
#include "core/storage/stream_registry.h"
#include "editing/program_exports.h"
#include "models/common/date_stamps.h"
#include "models/families.h"
#include "platform/db/table.h"
#include "platform/db/table_backup.h"
#include "platform/db/table_def.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/line_speed.h"
#include "tests/sim/sharp3300_keyed_tables.h"
#include "tests/sim/sharp3300_plus.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/sim/sharp450_tables.h"
#include "tests/sim/sharp520_plus.h"
#include "tests/sim/sharp520_tables.h"
#include "tests/sim/sharp550_tables.h"
#include "tests/sim/sharp600_plu.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp770_plus.h"
#include "tests/support/table_text_file.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <string>

namespace changes_only {
namespace {

// The register's tables for one case: they take what the PC sends, so they live as long as the
// session.
using Held = std::shared_ptr<void>;

// One machine family's case: which model to run, which program fills the table, which program
// sends only the changes, and how the simulated register is filled beforehand.
struct ChangesOnlyCase
{
    // Also used as the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    // The class name as the stream registry knows it; modelClass() looks it up.
    const char* model;
    const char* whole;       // the program whose receive fills the table
    const char* changesOnly; // the program under test
    std::function<Held(sim::SharpRegisterResponder&)> hold; // three rows or more
};

// GoogleTest finds this through the parameter's namespace and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const ChangesOnlyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Puts the tables into the register and then lets them take what the PC sends. The pointer is
// handed back so the caller can keep the tables alive; converted to Held, it still deletes them as
// their real type.
template <class Tables> std::shared_ptr<Tables> installed(std::shared_ptr<Tables> tables, sim::SharpRegisterResponder& reg)
{
    tables->installInto(reg);
    tables->takeSendsOf(reg);
    return tables;
}

// Three rows, as in the other builders: the test edits places 0, 1 and 2 and later copies the
// third row.
Held plus750(sim::SharpRegisterResponder& reg)
{
    auto tables = std::make_shared<sim::Sharp750Tables>();
    tables->setPlus({{1, 1, 150, "COLA"}, {2, 1, 275, "TEA"}, {3, 2, 90, "GUM"}});
    return installed(tables, reg);
}

Held depts750(sim::SharpRegisterResponder& reg)
{
    auto tables = std::make_shared<sim::Sharp750Tables>();
    tables->setDepartments({{1, 100, "ONE"}, {2, 200, "TWO"}, {3, 300, "THREE"}});
    return installed(tables, reg);
}

// The system parameters record is set up beside the PLU file, and the PLU file's setup also works
// on the register itself, so it needs reg before the tables are installed.
Held plus3300(sim::SharpRegisterResponder& reg)
{
    auto tables = std::make_shared<sim::Sharp3300Tables>();
    tables->setRecords(sim::Sharp3300Tables::kSrvCode, {sim::Sharp3300Tables::systemParameters3300()});
    sim::setPlu3300File(*tables, reg, sim::plu3300Records(3));
    return installed(tables, reg);
}

Held depts3300(sim::SharpRegisterResponder& reg)
{
    auto tables = std::make_shared<sim::Sharp3300Tables>();
    sim::keyed3300::setDepartments(*tables, {{1, 100, "ONE", "K1", 1, 0}, {2, 200, "TWO", "K2", 2, 0},
                                             {3, 300, "THREE", "K3", 3, 0}},
                                   12, 8);
    // The steps of installed() written out, because the register's way of answering for
    // departments has to be set between installing the tables and taking the sends.
    tables->installInto(reg);
    sim::keyed3300::askDepartmentsAs3300(reg);
    tables->takeSendsOf(reg);
    return tables;
}

// Serves both 410 cases. The flag has to reach the PLU records, the PLU file and the system
// parameters alike, so that the three agree. With its second parameter it does not fit the hold
// signature, so the case table wraps it in lambdas.
Held plus410(sim::SharpRegisterResponder& reg, bool rcc2A)
{
    using T = sim::Sharp410Tables;
    auto tables = std::make_shared<T>();
    tables->setPlus410(T::pluRecords410(3, rcc2A), rcc2A);
    tables->setRecords(T::kSrvCode, {T::systemParameters410(rcc2A)});
    return installed(tables, reg);
}

// One register for three cases: departments, PLUs and UPCs each have a file of three records, and
// each case receives the one its program names. The PLU numbers 7, 42 and 123 have gaps, which
// does no harm because the test reaches rows by place, not by number.
Held items450(sim::SharpRegisterResponder& reg)
{
    using T = sim::Sharp450Tables;
    auto tables = std::make_shared<T>();
    tables->setFile({T::kDeptCode450, 1, 3, {1, 1, 1, 6, 8}});
    tables->setRecords(T::kDeptCode450, {T::dept450(1, 1234, "GROCERY", 16), T::dept450(2, 50, "DELI", 16),
                                         T::dept450(3, 75, "BAKERY", 16)});
    tables->setFile({T::kPluCode450, 2, 3, {3, 1, 1, 1, 8}});
    tables->setRecords(T::kPluCode450, {T::plu450(7, 1, 100, "BREAD", 16), T::plu450(42, 1, 142, "ITEM 42", 16),
                                        T::plu450(123, 2, 999, "TEA", 16)});
    tables->setFile({T::kUpcCode450, 3, 3, {7, 1, 0, 3, 8}});
    tables->setRecords(T::kUpcCode450, {T::upc450("04006381333931", 1, {199}, "MILK", 16, false),
                                        T::upc450("40012345678905", 1, {75}, "BREAD", 16, false),
                                        T::upc450("50000000000654", 2, {50}, "GUM", 16, false)});
    return installed(tables, reg);
}

Held plus520(sim::SharpRegisterResponder& reg)
{
    auto tables = std::make_shared<sim::Sharp520Tables>();
    sim::setPlu520File(*tables, sim::kPlu520Code, sim::plu520Records(3));
    tables->setRecords(sim::Sharp520Tables::kSrvCode, {sim::Sharp520Tables::systemParameters520()});
    return installed(tables, reg);
}

// The 520's departments: number, 22 characters of cleared options and the price, a descriptor of
// 8 bytes.
Held depts520(sim::SharpRegisterResponder& reg)
{
    auto tables = std::make_shared<sim::Sharp520Tables>();
    tables->setFile({sim::Sharp520Tables::kDeptCode, 1, 3, {1, 0, 0, 0, 8}});
    std::vector<QByteArray> records;
    // Record 1 is "01", 16 zeros, "000100", and "DEPT 1" in hex (444550542031) filled up with
    // zeros to 16 characters: 2 + 16 + 6 + 16 = 40 characters.
    for (const int n : {1, 2, 3})
        records.push_back(QByteArray::number(n).rightJustified(2, '0') + QByteArray(16, '0') + "000100" +
                          QByteArray("DEPT " + QByteArray::number(n)).toHex().toUpper().leftJustified(16, '0'));
    tables->setRecords(sim::Sharp520Tables::kDeptCode, records);
    return installed(tables, reg);
}

// The number of key characters is set after the PLUs, on the file that setPlus550 has described.
Held plus550(sim::SharpRegisterResponder& reg)
{
    auto tables = std::make_shared<sim::Sharp550Tables>();
    tables->setPlus550(3);
    tables->setKeyChars(sim::Sharp550Tables::kPluCode550, 4);
    return installed(tables, reg);
}

Held depts550(sim::SharpRegisterResponder& reg)
{
    using T = sim::Sharp550Tables;
    auto tables = std::make_shared<T>();
    tables->setFile(T::deptFile550(3));
    tables->setRecords(T::kDeptCode550, {T::deptRecord550(1, 100, "ONE"), T::deptRecord550(2, 200, "TWO"),
                                         T::deptRecord550(3, 300, "THREE")});
    return installed(tables, reg);
}

Held plus600(sim::SharpRegisterResponder& reg)
{
    auto tables = std::make_shared<sim::Sharp600Tables>();
    tables->setRecords(sim::Sharp600Tables::kSrvCode, {sim::Sharp600Tables::systemParameters600()});
    sim::setPlu600File(*tables, sim::kPlu600Code, sim::plu600Records(3));
    return installed(tables, reg);
}

// Departments 1 to 3 carry 100, 200 and 300 and the names DEPT 1 to DEPT 3. As for the 3300, the
// department answers are set up between the two steps of installed(), so those steps stand here
// one by one.
Held depts600(sim::SharpRegisterResponder& reg)
{
    using T = sim::Sharp600Tables;
    auto tables = std::make_shared<T>();
    std::vector<QByteArray> records;
    for (const int n : {1, 2, 3})
        records.push_back(T::dept600(n, "", 100 * n, "DEPT " + QByteArray::number(n), 20));
    tables->setDepartments600(records, 10);
    tables->installInto(reg);
    T::askDepartmentsAs600(reg);
    tables->takeSendsOf(reg);
    return tables;
}

Held plus770(sim::SharpRegisterResponder& reg)
{
    auto tables = std::make_shared<sim::Sharp770Tables>();
    tables->setRecords(sim::Sharp770Tables::kSrvCode, {sim::Sharp770Tables::systemParameters770()});
    sim::setPlu770File(*tables, reg, sim::plu770Records(3));
    return installed(tables, reg);
}

// Each row gives name, model, whole-table program, changes-only program and builder. The program
// and model names are looked up as text at run time, so a misspelling compiles and shows only when
// the test runs. The three 450 rows share one builder.
const ChangesOnlyCase kCases[] = {
    {"Sharp750Plu", "tEcrSharp750RAC1A", "tEcrPrgSharp750PLU002", "tEcrPrgSharp750PluCO", plus750},
    {"Sharp750Dept", "tEcrSharp750RAC1A", "tEcrPrgSharp750Dept", "tEcrPrgSharp750DeptCO", depts750},
    {"Sharp3300Plu", "tEcrSharp33002A", "tEcrPrgSharp3300PLU", "tEcrPrgSharp3300PluCO", plus3300},
    {"Sharp3300Dept", "tEcrSharp33002A", "tEcrPrgSharp3300Dept", "tEcrPrgSharp3300DeptCO", depts3300},
    {"Sharp410Plu", "tEcrSharp4101A", "tEcrPrgSharp410PLU", "tEcrPrgSharp410PluCO",
     [](sim::SharpRegisterResponder& reg) { return plus410(reg, false); }},
    {"Sharp410Plu2A", "tEcrSharp4102A", "tEcrPrgSharp410PLU2A", "tEcrPrgSharp410PluCO2A",
     [](sim::SharpRegisterResponder& reg) { return plus410(reg, true); }},
    {"Sharp450Dept", "tEcrSharp450", "tEcrPrgSharp450Dept", "tEcrPrgSharp450DeptCO", items450},
    {"Sharp450Plu", "tEcrSharp450", "tEcrPrgSharp450PLU", "tEcrPrgSharp450PluCO", items450},
    {"Sharp450Upc", "tEcrSharp450", "tEcrPrgSharp450UPCEAN", "tEcrPrgSharp450UPCCO", items450},
    {"Sharp520Plu", "tEcrSharp520", "tEcrPrgSharp520PLU", "tEcrPrgSharp520PluCO", plus520},
    {"Sharp520Dept", "tEcrSharp520", "tEcrPrgSharp520Dept", "tEcrPrgSharp520DeptCO", depts520},
    {"Sharp550Plu", "tEcrSharp550RAC1E", "tEcrPrgSharp550PLU", "tEcrPrgSharp550PluCO", plus550},
    {"Sharp550Dept", "tEcrSharp550RAC1E", "tEcrPrgSharp550Dept", "tEcrPrgSharp550DeptCO", depts550},
    {"Sharp600Plu", "tEcrSharp600_1F", "tEcrPrgSharp600PLU", "tEcrPrgSharp600PluCO", plus600},
    {"Sharp600Dept", "tEcrSharp600_1F", "tEcrPrgSharp600Dept", "tEcrPrgSharp600DeptCO", depts600},
    {"Sharp770Plu", "tEcrSharp770", "tEcrPrgSharp770PLU", "tEcrPrgSharp770PluCO", plus770},
};

// Runs each case as sessions between the PC side and the simulated register m_reg. The helpers
// change the table through the grid's or the import's path and count what the next send brings to
// the register.
class ChangesOnlySends : public SharpMachineSession, public ::testing::WithParamInterface<ChangesOnlyCase>
{
protected:
    ChangesOnlySends() : SharpMachineSession(QStringLiteral("CHANGES")) {}

    // A static function hides the base's instead of overriding it, so the base has to be called by
    // hand. The families are registered here because modelClass() needs to find the model by name.
    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharpFamilies();
    }
    // Done after the base's SetUp, so that the line-speed wrapper is the responder in force. The
    // wrapper stands in front of m_reg and moves the clock as bytes pass.
    void SetUp() override
    {
        SharpMachineSession::SetUp();
        m_sim.setResponder(&m_line);
    }
    // The result is dereferenced unchecked, so the model named by the case must already be
    // registered.
    const TClass& modelClass() const override { return *FindStreamableClass(GetParam().model); }

    // The records of the last table the register was sent: the counts of its data blocks.
    int lastSentCount() const
    {
        // The first block is no data block and is skipped. Each later one holds its record count
        // as two hex digits at positions 4 and 5, so counts of "0A" and "02" add up to 12. It
        // needs at least one table received, with at least one block.
        const std::vector<QByteArray>& blocks = m_reg.receivedTables().back();
        return std::accumulate(blocks.begin() + 1, blocks.end(), 0,
                               [](int n, const QByteArray& block) { return n + block.mid(4, 2).toInt(nullptr, 16); });
    }
    // The records a changes-only send gives the register now.
    int changesSent()
    {
        // Gives -1 when the send fails or the register did not get exactly one more table. A
        // result of 0 therefore means a table did arrive and held no records, which is different
        // from a session that did nothing.
        const std::size_t before = m_reg.receivedTables().size();
        if (!send(GetParam().changesOnly) || m_reg.receivedTables().size() != before + 1)
            return -1;
        return lastSentCount();
    }
    // A minute on, the rows at `places` (from 0) are edited in the grid, which stamps them.
    void editRows(std::initializer_list<int> places)
    {
        // The minute puts the new stamps clearly after the last transfer; without it an edit could
        // carry the same time as the transfer and not count as a change.
        time.advance(60 * 1000);
        withTable(GetParam().whole, [&](db::Table& table) {
            for (const int place : places) {
                // Each place is counted afresh from the first row, so the places can be given in
                // any order and do not depend on where the previous edit left the table.
                ASSERT_TRUE(table.first());
                for (int k = 0; k < place; ++k)
                    ASSERT_TRUE(table.next());
                table.edit();
                // Stamped between edit() and post(), so the new time is stored together with the
                // row.
                sharp::DateStamps::StampModified(table);
                table.post();
            }
        });
    }

    // A minute on, the table exported to its text file, as the grid's Export writes it: the path.
    QString exportTable()
    {
        // The clock moves on here, not in importExport(), so rows changed by the import that
        // follows are stamped later than the previous transfer.
        time.advance(60 * 1000);
        const std::unique_ptr<db::TTableBackup> backup = editing::ProgramTableBackup(*tEcrPrg::ProgDatabase());
        QString name;
        withTable(GetParam().whole, [&](tEcrPrg& prg, db::Table&) { name = prg.ProgramTableName(); });
        backup->ExportTable(name, name);
        return QDir(backup->WorkDir()).filePath(name + QStringLiteral(".txt"));
    }
    // The text file imported over the table as the grid's "Append/Update" does; what the user is
    // told.
    QString importExport()
    {
        QString summary;
        withTable(GetParam().whole, [&](tEcrPrg& prg, db::Table& table) {
            const std::unique_ptr<db::TTableBackup> backup = editing::ProgramTableBackup(*tEcrPrg::ProgDatabase());
            // Keep the rows the table holds and update those whose key is already there. Emptying
            // the table first would make every row look added and lose the stamps that tell which
            // rows have changed.
            backup->SetEmptyTables(false);
            backup->SetUpdate(true);
            const QString name = prg.ProgramTableName();
            // The import itself is passed as a callback, so importProgramRows can work around it
            // with the program and the open table at hand, and its summary is what the test
            // compares.
            summary = editing::importProgramRows(*tEcrPrg::ProgDatabase(), &prg, table,
                                                 QDir(backup->WorkDir()).filePath(name + QStringLiteral(".txt")),
                                                 [&] { backup->ImportTable(name, name); });
        });
        return summary;
    }
    // Exports the table, then in the file changes the name of the first two rows and adds a copy
    // of the third under a number the table does not hold, and imports it.
    QString importEditedExport()
    {
        db::TableDef def;
        withTable(GetParam().whole, [&](db::Table& table) { def = table.def(); });
        // The key is the first field of the primary index. The loop then takes the first text
        // field other than the key whose name contains Name or Descr, since the families name that
        // column differently.
        const QString key = def.indexes[std::size_t(def.primaryIndex())].fields.front();
        QString name;
        for (const db::FieldDef& field : def.fields)
            if (name.isEmpty() && field.kind == db::FieldKind::Alpha && !db::sameName(field.name, key) &&
                (field.name.contains(QStringLiteral("Name")) || field.name.contains(QStringLiteral("Descr"))))
                name = field.name;
        EXPECT_FALSE(name.isEmpty()) << "no name field";
        testsupport::TableTextFile file(exportTable(), def);
        EXPECT_GE(file.rows(), 3);
        // "EDITED 0" and "EDITED 1" differ from each name the builders here spell out, so both
        // rows really change. They are 8 characters long, which fits the 520's 8-byte descriptor.
        for (int row : {0, 1})
            file.setValue(row, name, "EDITED " + QByteArray::number(row));
        const QByteArray number = file.value(2, key).trimmed();
        // Adding 40 gives a number none of the three rows has, filled with zeros to the old width:
        // "003" becomes "043", and 50000000000654 becomes 50000000000694. The 14-digit numbers
        // need the 64-bit conversion.
        file.addCopy(2, key, QByteArray::number(number.toLongLong() + 40).rightJustified(number.size(), '0'));
        file.save();
        return importExport();
    }

    // Refers to m_reg, which belongs to the base class and is therefore built before this member
    // and destroyed after it.
    sim::LineSpeedResponder m_line{m_reg, 9600};
};

} // namespace

// Walks one table through its transfers in order: receive, edits, a whole send and an import. Each
// step starts from the previous one leaving nothing to send, so a step cannot be moved or dropped
// without changing the counts after it.
TEST_P(ChangesOnlySends, TheRowsChangedSinceTheLastTransferGoOnce)
{
    const ChangesOnlyCase& c = GetParam();
    // Held to the end of the test, because the register goes on using these tables in each session
    // below.
    const Held held = c.hold(m_reg);
    {
        // Models that name a file allocation program receive it first, before the table itself.
        // The machine object is needed only to ask for that name, so the block releases it before
        // the table's receive.
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        const auto* model = objectCast<tEcrSharp>(machine->Ecr());
        ASSERT_NE(model, nullptr);
        const QByteArray allocations = model->GetFileAllocPrgName();
        if (!allocations.isEmpty()) {
            ASSERT_TRUE(receive(allocations.constData()));
        }
    }
    ASSERT_TRUE(receive(c.whole));
    int rows = 0;
    withTable(c.whole, [&](db::Table& table) { rows = int(table.recordCount()); });
    // Places 0 to 2 are edited and the third row is copied below, so fewer rows would make the
    // later steps meaningless.
    ASSERT_GE(rows, 3);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // Right after the receive: nothing.
    EXPECT_EQ(changesSent(), 0);
    EXPECT_EQ(changesSent(), 0) << "a second send right after the first";

    // Only the middle row is edited, so a send that picks the first or last row by position
    // instead of by stamp would not be hidden by a neighbouring change.
    editRows({1});
    EXPECT_EQ(changesSent(), 1);
    // The changes-only send itself has to count as a transfer, or the same row would go again.
    EXPECT_EQ(changesSent(), 0);

    editRows({0, 2});
    EXPECT_EQ(changesSent(), 2);

    // A send of the whole table leaves nothing changed.
    editRows({0});
    // The row edited just before goes out with the whole table, so the changes-only send after it
    // must find nothing.
    ASSERT_TRUE(send(c.whole));
    EXPECT_EQ(changesSent(), 0);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // Exported, two rows edited and one added in the file, imported over the table: those three.
    const QString summary = importEditedExport();
    // The two edited rows are taken from the total: 3 rows leave "1 row", 5 leave "3 rows". The
    // added row is not part of rows, which was counted before the import.
    EXPECT_TRUE(summary.endsWith(QStringLiteral(": 1 row added, 2 rows changed, %1 left as they were.")
                                     .arg(rows - 2 == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows - 2))))
        << summary.toStdString();
    // Two changed rows and one added make three. Untouched rows were in the imported file too, so
    // this also shows that being imported without a difference does not stamp a row.
    EXPECT_EQ(changesSent(), 3);
    EXPECT_EQ(changesSent(), 0);
    // The same file imported again changes nothing.
    EXPECT_TRUE(importExport().contains(QStringLiteral(": 0 rows added, 0 rows changed, "))) << "nothing new";
    // Importing equal rows must leave their stamps alone, otherwise the whole table would go out
    // here.
    EXPECT_EQ(changesSent(), 0);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
}

// Makes one test for each row of kCases, named after the row, so a failure points to the family
// and table concerned.
INSTANTIATE_TEST_SUITE_P(Families, ChangesOnlySends, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ChangesOnlyCase>& info) { return info.param.name; });

} // namespace changes_only
