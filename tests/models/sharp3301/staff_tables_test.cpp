// The 3301's time-keeping and server tables: their records in both directions, the job
// locations' two record forms by the register's allocation, and the server tables' own table.
#include "models/sharp3301/employee_table.h"
#include "models/sharp3301/job_loc_table.h"
#include "models/sharp3301/server_tables.h"

#include "core/model/polls/all_polls.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "platform/db/database.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using namespace settingrecord;

namespace {

// The program code of the job locations, which is also the file number that keys their row in the
// allocation table.
constexpr int kJobLocCode = 178;

// Drives the programs without forms. A test either passes single records through the send and
// receive helpers of settingrecord, or writes a whole work file with sendBlocks when the header,
// the block split or the allocation check matters. Tables live in databases shared by the
// programs, so one program can see what another has posted.
class Sharp3301StaffTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp3301Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp3301_1E>();
    }
    void TearDown() override
    {
        // Same order as the set-up reversed: the model first, then the databases, while the
        // temporary directory still exists.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }
    // The default type serves the server and employee tables; job locations and the file
    // allocation name their own class to reach its methods.
    template <class T = tEcrPrgSharp750> T* program(const char* className) const
    {
        auto* prg = objectCast<T>(m_ecr->FindPrgByClass(className));
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions compile only in functions
        // that return void.
        EXPECT_NE(prg, nullptr) << className;
        return prg;
    }
    // The allocation row of the job-location file, "Field 01" as given.
    void allocateJobLocations(int field01)
    {
        db::Table& alloc = program<tEcrPrgSharp>("tEcrPrgSharp3301FileAlloc")->OpenTable();
        alloc.append();
        alloc.setValue(QString::fromLatin1(tEcrPrgSharpFileAlloc::kFileNumber), kJobLocCode);
        alloc.setValue(QString::fromLatin1(tEcrPrgSharpFileAlloc::kTableNumber), 9);
        alloc.setValue(QString::fromLatin1(tEcrPrgSharpFileAlloc::kRecords), 20);
        alloc.setValue(tEcrPrgSharpFileAlloc::FieldName(0), 1);
        // Counted in bytes, 6 for the wide form and 5 for the narrow one, whereas SetFieldLen
        // takes characters, 12 and 10. The index starts at 0, so 1 is the second field, the one
        // after the key.
        alloc.setValue(tEcrPrgSharpFileAlloc::FieldName(1), field01);
        alloc.post();
    }
    // The blocks of a send of the program, header first.
    std::vector<QByteArray> sendBlocks(tEcrPrg& prg, QString* error = nullptr)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = prg.FileFromTbl(path, true);
        // Written on success as well, so a text from an earlier refused send does not linger in
        // the caller's variable.
        if (error != nullptr)
            *error = result.error;
        // A refused send gives no blocks at all, not even a header, so an empty result means
        // refusal and the reason is in error.
        return result.ok ? workfile::read(path) : std::vector<QByteArray>{};
    }
    // Amounts are given in whole units with decimals; the program scales them when it builds the
    // record, so a salary of 12.34 is sent as 1234.
    static void putJob(db::Table& table, int number, const QString& text, double salary, double rate1, double rate2)
    {
        table.append();
        table.setValue(QStringLiteral("Tbl Num"), number);
        table.setValue(QStringLiteral("Text"), text);
        table.setValue(QStringLiteral("Salary Amount"), salary);
        table.setValue(QStringLiteral("Overtime Rate 1"), rate1);
        table.setValue(QStringLiteral("Overtime Rate 2"), rate2);
        table.post();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

// chars is the width in hex digits, two to a letter: "EVA" with 16 gives 455641 followed by ten
// zeros.
QByteArray textChars(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

} // namespace

TEST_F(Sharp3301StaffTables, JobLocationsStateTheirTableAndTheRecordFormTheAllocationGives)
{
    auto* jobs = program<tEcrPrgSharp3301JobLocTbl>("tEcrPrgSharp3301JobLocTbl");
    EXPECT_EQ(jobs->GetPrgCode(), kJobLocCode);
    EXPECT_EQ(jobs->GetPrgName(), QStringLiteral("Job Location Table"));
    EXPECT_TRUE(jobs->GetPrgRjeCode().isEmpty());
    // 7 is 1 + 2 + 4, the three lowest capabilities. The server program below has 15, one more,
    // and its append program just the lowest.
    EXPECT_EQ(jobs->GetPrgCapSet().bits(), 7);
    // An upper bound that full records do not reach: the send test below gets eight 30-character
    // records into a block.
    EXPECT_EQ(jobs->GetMaxRecsInBlk(), 100);
    EXPECT_EQ(jobs->GetFormClass(), QStringLiteral("TFrmEcrPrgMntGrd"));
    EXPECT_EQ(jobs->GetDetailForm(), QStringLiteral("TFrmEcrPrgSharp3301JobLocTbl"));
    EXPECT_TRUE(jobs->GetGrdRptForm().isEmpty());
    EXPECT_EQ(jobs->ProgramTableName(), QStringLiteral("Default.tEcrPrgSharp3301JobLocTbl"));
    QStringList names;
    for (const db::FieldDef& field : jobs->tableDef().fields)
        names << field.name;
    // Compares the leading five names, so fields further back in the definition do not matter
    // here.
    EXPECT_EQ(names.mid(0, 5),
              QStringList({"Tbl Num", "Text", "Salary Amount", "Overtime Rate 1", "Overtime Rate 2"}));

    // No allocation read yet: the 28-character form.
    EXPECT_EQ(jobs->GetPrgRecSize(), 28);
    // The twelve characters are salary, first rate and second rate at four each; with the number
    // (2) and the text (16) that makes 30.
    jobs->SetFieldLen(1, 12);
    EXPECT_EQ(jobs->GetPrgRecSize(), 30);
    // Going back to 10 shows that the size follows the current length and is not fixed by the
    // first one set.
    jobs->SetFieldLen(1, 10);
    EXPECT_EQ(jobs->GetPrgRecSize(), 28);
}

struct JobLocCase
{
    std::string name;
    int field01Chars; // the allocation's "Field 01" in characters
    // Serves in both directions: as the digits a send must produce and as the input of the
    // receive.
    QByteArray record;
};

void PrintTo(const JobLocCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp3301JobLocRecord : public Sharp3301StaffTables, public ::testing::WithParamInterface<JobLocCase>
{
};

// Job 7 "COOK", salary 12.34, first rate 1.25, second rate 1.5: in hundredths at 10 in the wide
// form, as the whole number 2 in the narrow one, the text two characters earlier.
INSTANTIATE_TEST_SUITE_P(
    Forms, Sharp3301JobLocRecord,
    ::testing::Values(JobLocCase{"Wide", 12, "07" "1234" "0125" "0150" + textChars("COOK", 16)},
                      JobLocCase{"Narrow", 10, "07" "1234" "0125" "02" + textChars("COOK", 16)}),
    [](const auto& info) { return info.param.name; });

TEST_P(Sharp3301JobLocRecord, WritesAndReadsTheRecordOfItsForm)
{
    auto* jobs = program<tEcrPrgSharp3301JobLocTbl>("tEcrPrgSharp3301JobLocTbl");
    // Sets the form directly on the program, so this test needs no allocation row.
    jobs->SetFieldLen(1, GetParam().field01Chars);
    db::Table& table = emptied(*jobs);
    putJob(table, 7, QStringLiteral("COOK"), 12.34, 1.25, 1.5);
    // Fatal on purpose: reading the record back says little if writing it already went wrong.
    ASSERT_EQ(send(*jobs, table), GetParam().record);

    db::Table& back = receive(*jobs, GetParam().record);
    EXPECT_EQ(back.value(QStringLiteral("Tbl Num")).toInt(), 7);
    EXPECT_EQ(back.value(QStringLiteral("Text")).toString(), QStringLiteral("COOK"));
    EXPECT_DOUBLE_EQ(back.value(QStringLiteral("Salary Amount")).toDouble(), 12.34);
    EXPECT_DOUBLE_EQ(back.value(QStringLiteral("Overtime Rate 1")).toDouble(), 1.25);
    // The narrow form loses the fraction: 1.5 was sent as 02 and comes back as 2.
    EXPECT_DOUBLE_EQ(back.value(QStringLiteral("Overtime Rate 2")).toDouble(), GetParam().field01Chars == 12 ? 1.5 : 2);
    // Sending what was read gives the same digits in both forms, so the rounding happens once and
    // does not drift: 2 is written as 02 again.
    EXPECT_EQ(send(*jobs, back), GetParam().record);
}

TEST_F(Sharp3301StaffTables, JobLocationsAreSentInTheFormOfTheirAllocationRowAndNeverWithoutIt)
{
    auto* jobs = program<tEcrPrgSharp3301JobLocTbl>("tEcrPrgSharp3301JobLocTbl");
    db::Table& table = emptied(*jobs);
    // Nine jobs because a block holds eight, which forces a second block. The number doubles as
    // the salary, so job 9 is sent with 0900.
    for (int n = 1; n <= 9; ++n)
        putJob(table, n, QStringLiteral("JOB%1").arg(n), n, 1.5, 2.5);

    QString error;
    // No allocation row exists yet, and the send is refused instead of guessing a record form.
    EXPECT_TRUE(sendBlocks(*jobs, &error).empty());
    EXPECT_EQ(error, QStringLiteral("Save the file allocations from the register first"));

    allocateJobLocations(6);
    const std::vector<QByteArray> wide = sendBlocks(*jobs, &error);
    ASSERT_EQ(wide.size(), 3u) << error.toStdString();
    // The header carries the program code in hex: 178 is 11 * 16 + 2, hence B2.
    EXPECT_EQ(wide[0].left(8), "/HDR1/" "B2");
    // 242 characters a block on a 3301: eight 30-character records, then the ninth.
    EXPECT_EQ(wide[1].size(), 8 + 8 * 30);
    EXPECT_EQ(wide[1].left(8), "0000" "08" "00");
    // The fifth and sixth characters count the records in the block, 08 in the first and 01 here.
    EXPECT_EQ(wide[2].left(8), "0000" "01" "01");
    EXPECT_EQ(wide[2].mid(8, 14), "09" "0900" "0150" "0250");

    db::Table& alloc = program<tEcrPrgSharp>("tEcrPrgSharp3301FileAlloc")->OpenTable();
    // The row posted above is changed in place, and the next send picks up the new length without
    // a call to SetFieldLen.
    ASSERT_TRUE(alloc.findKey({kJobLocCode}));
    alloc.edit();
    alloc.setValue(tEcrPrgSharpFileAlloc::FieldName(1), 5);
    alloc.post();
    const std::vector<QByteArray> narrow = sendBlocks(*jobs, &error);
    ASSERT_EQ(narrow.size(), 3u) << error.toStdString();
    // Shorter records do not change the split: eight take 224 characters, and a ninth would need
    // 252, over the limit of 242.
    EXPECT_EQ(narrow[1].size(), 8 + 8 * 28);
    // 2.5 goes to the even whole number.
    EXPECT_EQ(narrow[2].mid(8, 12), "09" "0900" "0150" "02");
}

TEST_F(Sharp3301StaffTables, ServersKeepATableOfTheirOwnSharedByTheAppendProgram)
{
    auto* servers = program("tEcrPrgSharp3301Server");
    auto* append = program("tEcrPrgSharp3301ServerAppend");
    EXPECT_EQ(servers->GetPrgCode(), 81);
    EXPECT_EQ(append->GetPrgCode(), 81);
    EXPECT_EQ(servers->GetPrgName(), QStringLiteral("Server"));
    EXPECT_EQ(append->GetPrgName(), QStringLiteral("Server Append"));
    EXPECT_EQ(servers->GetPrgCapSet().bits(), 15);
    EXPECT_EQ(append->GetPrgCapSet().bits(), 1);
    // Hex digits of one server record, the last 16 of them the name, which is why the name is
    // checked at offset 56 below.
    EXPECT_EQ(servers->GetPrgRecSize(), 72);
    EXPECT_EQ(servers->GetDetailForm(), QStringLiteral("TFrmEcrPrgSharp750Server"));
    EXPECT_EQ(append->GetGrdRptForm(), QStringLiteral("TFrmEcrPrgSharp750ServerQr"));
    EXPECT_EQ(servers->ProgramTableName(), QStringLiteral("Default.tEcrPrgSharp3301Server"));
    EXPECT_EQ(append->ProgramTableName(), QStringLiteral("Default.tEcrPrgSharp3301Server"));
    // Three records take 216 of the 242 characters; a fourth would need 288.
    EXPECT_EQ(servers->RecordsPerSendBlock(), 3);

    // A server edited on the 3301 is what its append program sends, and no 750 table is made.
    db::Table& table = emptied(*servers);
    table.append();
    table.setValue(QStringLiteral("Server Code"), 12);
    table.setValue(QStringLiteral("Server Name"), QStringLiteral("ANNA"));
    table.setValue(QStringLiteral("Compulsory"), 2);
    table.post();
    // The row is posted and the table closed before the append program opens it, so the append
    // program has to find the row in the shared table.
    servers->CloseTable();
    db::Table& appended = append->OpenTable();
    ASSERT_EQ(appended.recordCount(), 1);
    const QByteArray record = send(*append, appended);
    EXPECT_EQ(record.left(4), "0012");
    EXPECT_EQ(record.mid(10, 2), "40");
    EXPECT_EQ(record.mid(56, 8), "414E4E41");
    EXPECT_FALSE(tEcrPrg::ProgDatabase()->tableExists(QStringLiteral("Default.tEcrPrgSharp750Server")));
}

TEST_F(Sharp3301StaffTables, EmployeesCarryDailyAndWeeklyHoursInTheirLongerRecord)
{
    auto* employees = program("tEcrPrgSharp3301Employee");
    EXPECT_EQ(employees->GetPrgCode(), 91);
    EXPECT_EQ(employees->GetPrgName(), QStringLiteral("Employee"));
    EXPECT_TRUE(employees->GetPrgRjeCode().isEmpty());
    // The sum is 10 for the code, 4 + 4 + 2 for secret, server and manager, 16 for the four hour
    // fields, 14 for seven locations, 2 for the limit and 16 for the name.
    EXPECT_EQ(employees->GetPrgRecSize(), 68);
    EXPECT_EQ(employees->GetMaxRecsInBlk(), 14);
    EXPECT_EQ(employees->GetPrgCapSet().bits(), 7);
    EXPECT_EQ(employees->GetFormClass(), QStringLiteral("TFrmEcrPrgMntGrd"));
    EXPECT_EQ(employees->GetDetailForm(), QStringLiteral("TFrmEcrPrgSharp3301Employee"));
    EXPECT_EQ(employees->GetGrdRptForm(), QStringLiteral("TfrmEcrPrgSharp3300EmployeeQr"));
    EXPECT_EQ(employees->ProgramTableName(), QStringLiteral("Default.tEcrPrgSharp3301Employee"));
    QStringList names;
    for (const db::FieldDef& field : employees->tableDef().fields)
        names << field.name;
    // The column order is not the record order: the table has both standard hours before both
    // overtime hours and the name in second place, while the record pairs the hours by day and
    // week and ends with the name.
    EXPECT_EQ(names.mid(0, 17),
              QStringList({"Employee Code", "Name", "Secret Code", "Server Code", "Manager Code", "Daily STD Hours",
                           "Weekly STD Hours", "Daily OT Hours", "Weekly OT Hours", "Location 1", "Location 2",
                           "Location 3", "Location 4", "Location 5", "Location 6", "Location 7", "Empl Sal Limit"}));

    // Every field at its own place: daily standard and overtime hours before the weekly ones.
    const QByteArray record = "0000004711" "1234" "0042" "07" "0800" "0150" "4000" "0600" "01020304050607" "33" +
                              textChars("EVA", 16);
    db::Table& table = receive(*employees, record);
    // Read as a 64-bit number because ten digits can exceed the range of a 32-bit int.
    EXPECT_EQ(table.value(QStringLiteral("Employee Code")).toLongLong(), 4711);
    EXPECT_EQ(table.value(QStringLiteral("Secret Code")).toInt(), 1234);
    EXPECT_EQ(table.value(QStringLiteral("Server Code")).toInt(), 42);
    EXPECT_EQ(table.value(QStringLiteral("Manager Code")).toInt(), 7);
    EXPECT_EQ(table.value(QStringLiteral("Daily STD Hours")).toInt(), 800);
    EXPECT_EQ(table.value(QStringLiteral("Daily OT Hours")).toInt(), 150);
    EXPECT_EQ(table.value(QStringLiteral("Weekly STD Hours")).toInt(), 4000);
    EXPECT_EQ(table.value(QStringLiteral("Weekly OT Hours")).toInt(), 600);
    EXPECT_EQ(table.value(QStringLiteral("Location 1")).toInt(), 1);
    EXPECT_EQ(table.value(QStringLiteral("Location 7")).toInt(), 7);
    EXPECT_EQ(table.value(QStringLiteral("Empl Sal Limit")).toInt(), 33);
    EXPECT_EQ(table.value(QStringLiteral("Name")).toString(), QStringLiteral("EVA"));
    // Also covers locations 2 to 6, which are not read one by one above: a misplaced one would
    // change the digits sent.
    EXPECT_EQ(send(*employees, table, true), record);
}
