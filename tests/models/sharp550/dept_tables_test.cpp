// The 550's department tables through work files: records received into rows and sent back byte
// for byte under all 16 widths, the record's fields, the stamps of a receive, the changes-only
// send and the RAC1F's longer record.
#include "models/sharp550/dept_tables.h"

#include "platform/db/table.h"
#include "tests/models/sharp550/machine_550.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

namespace {

using testsupport::s;
using T550 = sim::Sharp550Tables;

// A fixture that drives the department programs through work files under a clock the tests
// control. receive() loads the allocation and the records and then marks the moment as the last
// save; edit() changes one row; recordsOf() cuts sent blocks back into records. The changes-only
// send depends on the order of three times: the stamp given to received rows, the last save, and
// the stamp of a later edit.
class Sharp550Dept : public Sharp550Machine
{
protected:
    void SetUp() override
    {
        Sharp550Machine::SetUp();
        // With the clock at 10:00:30 received rows are stamped 09:59, which is earlier than the
        // last save that receive() sets.
        m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0, 30)));
    }
    // The register's allocations and its department file saved from it.
    void receive(const std::vector<QByteArray>& records)
    {
        T550 reg;
        reg.setFile(T550::deptFile550(int(records.size())));
        reg.setRecords(T550::kDeptCode550, records);
        workfile::write(workFile("ALLOC.ECR"), storedBlocks(reg.fileAllocBlocks()));
        const TransferResult alloc = program("tEcrPrgSharpFileAlloc").FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(alloc.ok) << alloc.error.toStdString();
        workfile::write(workFile("RCV.ECR"), storedBlocks(reg.tableBlocks(T550::kDeptCode550)));
        const TransferResult saved = program("tEcrPrgSharp550Dept").FileToTbl(workFile("RCV.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        // Set after the records are in. Received rows carry a stamp a minute older than this, so
        // the changes-only program finds none of them changed.
        program("tEcrPrgSharp550Dept").SetLastSvd(m_clock.now());
    }
    static std::vector<QByteArray> recordsOf(const std::vector<QByteArray>& blocks)
    {
        std::vector<QByteArray> records;
        for (std::size_t b = 1; b < blocks.size(); ++b) {
            // Characters 4 and 5 of a data block hold its record count in hex. Reading by the
            // count, not by the block's length, makes a block with count 0 yield no records, which
            // the changes-only test relies on.
            const int count = blocks[b].mid(4, 2).toInt(nullptr, 16);
            for (int i = 0; i < count; ++i)
                records.push_back(blocks[b].mid(8 + i * T550::kDeptRecordChars550, T550::kDeptRecordChars550));
        }
        return records;
    }
    static std::vector<QByteArray> someDepartments(int count)
    {
        std::vector<QByteArray> records;
        // Department n costs 100 * n cents, has all its flags clear and carries the same tail, so
        // the bits and digits a test sets later stand out.
        for (int n = 1; n <= count; ++n)
            records.push_back(T550::deptRecord550(n, 100 * n, "DEPT" + QByteArray::number(n), "0000", "1234ABCD"));
        return records;
    }
    // The callback runs between edit() and post() and sets whatever fields it needs. No time stamp
    // is set here: a test that wants the row to count as changed sets DtModified itself.
    template <class Edit> void edit(int number, Edit change)
    {
        db::Table& table = program("tEcrPrgSharp550Dept").OpenTable();
        ASSERT_TRUE(table.findKey({number}));
        table.edit();
        change(table);
        table.post();
        program("tEcrPrgSharp550Dept").CloseTable();
    }
};

} // namespace

TEST_F(Sharp550Dept, TheProgramsShareOneTableAndSendAsTheirNamesSay)
{
    struct Case
    {
        const char* cls;
        const char* name;
        const char* rje;
        unsigned caps;
    };
    // The three share code 1 and one table. The append and the changes-only programs even send
    // under the same 5100, so what tells them apart here is the name and the capabilities.
    for (const Case& c : {Case{"tEcrPrgSharp550Dept", "Department", "4100", 15},
                          Case{"tEcrPrgSharp550DeptAppend", "Department Append", "5100", 1},
                          Case{"tEcrPrgSharp550DeptCO", "Dept. Changes Only", "5100", 9}}) {
        SCOPED_TRACE(c.cls);
        const tEcrPrg& prg = program(c.cls);
        EXPECT_EQ(prg.GetPrgCode(), 1);
        EXPECT_EQ(prg.PrgName(), s(c.name));
        EXPECT_EQ(prg.GetPrgRjeCode(), QByteArray(c.rje));
        EXPECT_EQ(prg.PrgCapSet(), tEcrPrgCapSet::fromBits(c.caps));
        EXPECT_EQ(prg.GetTableName(), s("tEcrPrgSharp550Dept"));
    }
}

TEST_F(Sharp550Dept, AReceivedFileGoesBackByteForByteAndAnEditedRowEncodesItsFields)
{
    const std::vector<QByteArray> records = someDepartments(7);
    receive(records);
    EXPECT_EQ(recordsOf(sendBlocks("tEcrPrgSharp550Dept")), records);

    edit(5, [](db::Table& table) {
        table.setValue(s("Group Num"), 2);
        table.setValue(s("Halo"), 7);
        table.setValue(s("Print"), 1);
        table.setValue(s("Amt Type"), 3);
        table.setValue(s("Dept Type"), 1);
        table.setValue(s("SIF"), 2);
        table.setValue(s("Scale Entry"), true);
        table.setValue(s("Taxable 1"), true);
        table.setValue(s("Sign"), true);
        table.setValue(s("Tare Tbl Num"), 4);
        table.setValue(s("Price"), 12.34);
    });
    const std::vector<QByteArray> sent = recordsOf(sendBlocks("tEcrPrgSharp550Dept"));
    ASSERT_EQ(sent.size(), 7u);
    // The characters are department 05, group 02, halo 07, print 01, flags 6781, 0004 for the tare
    // table and price 001234. In the first flag byte 67 is 0 1 10 01 11: Item VP clear, Scale
    // Entry set, SIF 2, Dept Type 1, Amt Type 3. The 81 after it carries Taxable 1 and Sign.
    EXPECT_EQ(sent[4].left(22), "0502070167810004001234");
    EXPECT_EQ(sent[4].mid(22), records[4].mid(22)) << "the descriptor and the register's tail";
}

TEST_F(Sharp550Dept, AReceiveDecodesTheFieldsAndStampsAMinuteBeforeItAcrossMidnight)
{
    // Half a minute past midnight, so going back one minute must change the date as well as the
    // time.
    m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 30)));
    // F3 is 1 1 11 00 11: Item VP and Scale Entry set, SIF 3, Dept Type 0, Amt Type 3. The 250 is
    // in cents and is read back as 2.50.
    receive({T550::deptRecord550(3, 250, "MEAT", "F381")});
    db::Table& table = program("tEcrPrgSharp550Dept").OpenTable();
    ASSERT_TRUE(table.findKey({3}));
    EXPECT_EQ(table.value(s("Descriptor")).toString(), s("MEAT"));
    EXPECT_DOUBLE_EQ(table.value(s("Price")).toDouble(), 2.50);
    EXPECT_EQ(table.value(s("Amt Type")).toInt(), 3);
    EXPECT_EQ(table.value(s("Dept Type")).toInt(), 0);
    EXPECT_EQ(table.value(s("SIF")).toInt(), 3);
    EXPECT_TRUE(table.value(s("Scale Entry")).toBool());
    EXPECT_TRUE(table.value(s("Item VP")).toBool());
    EXPECT_TRUE(table.value(s("Sign")).toBool());
    // 00:00:30 less a minute is 23:59:30 on the day before, and the seconds are dropped.
    const QDateTime stamp(QDate(2026, 12, 14), QTime(23, 59));
    EXPECT_EQ(table.value(s("DtModified")).toDateTime(), stamp);
    EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), stamp);
    program("tEcrPrgSharp550Dept").CloseTable();
}

TEST_F(Sharp550Dept, ChangesOnlySendsNothingAfterAReceiveThenExactlyTheEditedRow)
{
    receive(someDepartments(9));
    std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550DeptCO");
    // Having nothing to send is not a failure: a data block still goes out, with a record count of
    // 0.
    ASSERT_EQ(blocks.size(), 2u) << "a header and one data block";
    EXPECT_TRUE(recordsOf(blocks).empty());

    // Moves the clock to 10:01:30, past the last save at 10:00:30, so the stamp written below
    // makes row 6 the only changed one.
    m_clock.advanceMs(60 * 1000);
    edit(6, [&](db::Table& table) {
        table.setValue(s("Price"), 9.99);
        table.setValue(s("DtModified"), m_clock.now());
    });
    const std::vector<QByteArray> sent = recordsOf(sendBlocks("tEcrPrgSharp550DeptCO"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].left(2), "06");
    // The price lies at characters 16 to 21 in cents, so 9.99 is 000999.
    EXPECT_EQ(sent[0].mid(16, 6), "000999");
}

TEST_F(Sharp550Dept, APriceTheDigitsCannotHoldIsRefusedNotCut)
{
    receive(someDepartments(1));
    // The price has six digits of cents, so 9999.99 is the highest it holds; 10000.00 would need
    // the seven digits of 1000000.
    edit(1, [](db::Table& table) { table.setValue(s("Price"), 10000.00); });
    TransferResult result;
    EXPECT_TRUE(sendBlocks("tEcrPrgSharp550Dept", &result).empty());
    EXPECT_FALSE(result.ok);
}

TEST_F(Sharp550Dept, TheRac1fRecordIsTheDescriptorAndAHundredAndTwelveCharacters)
{
    tEcrPrgSharp550DeptRAC1F dept;
    // The record size follows the field's length: 24 characters for field 4 and 112 for the rest
    // make 136.
    dept.SetFieldLen(4, 24);
    EXPECT_EQ(dept.GetPrgRecSize(), 24 + 112);
    EXPECT_EQ(dept.GetTableName(), s("tEcrPrgSharp550DeptRAC1F"));
}
