// The 750's departments: their record, the stamps of a receive, the width the register's
// allocation gives the descriptor, and what "Dept. Changes Only" sends.
#include "models/sharp750/dept_table.h"

#include "core/model/sharp/file_alloc.h"
#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/sharp750/machine_750.h"
#include "tests/support/names.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// Department 12 "COFFEE" at 12.34: entry type preset, hash, item VP, tare 3, scale compulsory,
// items 1, 8, 9 and % disabled, taxes 1 and 3, negative, HALO 15, LALO 7, server group 3,
// group 9, kitchen printers 2 and 5, CHIT and modified output, control character 1F.
const QByteArray kCoffee = "12" "86" "23" "81" "03" "85" "15" "07" "03" "09" "25" "03" "1F" "001234"
                           "434F46464545" "00000000000000000000";

// Checks the department record in both directions and the choice of rows to send. Helpers write
// work files with a header and a data block, let the program read them into the table, and read
// the sent file back. The three department programs share one table, so rows added through one are
// sent by another. A send needs the register's allocation saved first, and the choice for "Dept.
// Changes Only" depends on the row stamps and on the transfer moments kept by all three programs.
class Sharp750Dept : public Machine750Test
{
protected:
    void SetUp() override
    {
        Machine750Test::SetUp();
        m_dept = program("tEcrPrgSharp750Dept");
    }

    QString path(const char* name) const { return QDir(m_root.path()).filePath(s(name)); }

    // The register's allocation of the department file: a descriptor of `descriptorBytes`.
    void allocate(int descriptorBytes)
    {
        // The widths count from field 0, so the fifth one is field 04, the descriptor; the first
        // gives the department number its one byte.
        workfile::write(path("ALLOC.ECR"), {allocationBlock(1, 1, 99, {1, 0, 0, 0, descriptorBytes})});
        auto* alloc = objectCast<tEcrPrgSharpFileAlloc>(m_ecr->FindPrgByClass("tEcrPrgSharp750FileAlloc"));
        ASSERT_TRUE(alloc->FileToTbl(path("ALLOC.ECR")).ok);
    }

    // Receives `records` (each of the header's record size) in one block.
    void receive(const QByteArray& records, int count, int descriptorBytes = 16)
    {
        // The header and the records must agree: a descriptor of 16 bytes takes 32 characters
        // beside 32 for the other fields, which makes records of 64.
        workfile::write(path("DEPT.ECR"),
                        {allocationBlock(1, 1, count, {1, 0, 0, 0, descriptorBytes}), dataBlock(records, count, true)});
        m_dept->CloseTable();
        const TransferResult result = m_dept->FileToTbl(path("DEPT.ECR"));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    void addDept(qint64 number, const QVariant& modified)
    {
        db::Table& table = m_dept->OpenTable();
        table.append();
        table.setValue(s("Dept Num"), number);
        table.setValue(s("Descriptor"), QStringLiteral("DEPT %1").arg(number));
        table.setValue(s("Price"), 1.0);
        // The stamp is stored as given, so a test can place a row before or after a transfer. An
        // empty QVariant leaves it null.
        table.setValue(s("DtModified"), modified);
        table.post();
    }

    TransferResult send(const char* className)
    {
        // addDept leaves the table open, so it is closed here before another program sends from
        // it.
        m_dept->CloseTable();
        return program(className)->FileFromTbl(path("SEND.ECR"), true);
    }

    // The department numbers of every record sent.
    std::vector<int> sentNumbers()
    {
        std::vector<int> numbers;
        const std::vector<QByteArray> blocks = workfile::read(path("SEND.ECR"));
        // Block 0 is the header and holds no records.
        for (std::size_t b = 1; b < blocks.size(); ++b) {
            // In a stored block the count stands after four zeros and is hexadecimal.
            const int count = blocks[b].mid(4, 2).toInt(nullptr, 16);
            for (int i = 0; i < count; ++i)
                numbers.push_back(blocks[b].mid(8 + i * 64, 2).toInt());
        }
        return numbers;
    }

    tEcrPrgSharp750* m_dept = nullptr;
};

} // namespace

TEST_F(Sharp750Dept, ThreeProgramsShareOneTable)
{
    struct Expected
    {
        const char* className;
        const char* name;
        const char* rje;
        int caps;
    };
    for (const Expected& e : {Expected{"tEcrPrgSharp750Dept", "Department", "4100", 15},
                              Expected{"tEcrPrgSharp750DeptAppend", "Dept Append", "5100", 1},
                              Expected{"tEcrPrgSharp750DeptCO", "Dept. Changes Only", "5100", 9}}) {
        const tEcrPrgSharp750* prg = program(e.className);
        ASSERT_NE(prg, nullptr);
        EXPECT_EQ(prg->GetPrgName(), s(e.name));
        EXPECT_EQ(prg->GetPrgRjeCode(), QByteArray(e.rje));
        EXPECT_EQ(prg->GetPrgCapSet().bits(), e.caps);
        EXPECT_EQ(prg->GetPrgCode(), 1);
        // The one table name is what lets a row edited under "Department" go out through either of
        // the other two.
        EXPECT_EQ(prg->GetTableName(), s("tEcrPrgSharp750Dept"));
        EXPECT_EQ(prg->GetIntOpt(9), 176);
        // No allocation has been received here, so this is the size with the standard descriptor.
        EXPECT_EQ(prg->GetPrgRecSize(), 64);
        EXPECT_EQ(prg->GetMaxRecsInBlk(), 6);
        EXPECT_EQ(prg->GetFormClass(), s("TFrmEcrPrgSharp750DeptGrd"));
        EXPECT_EQ(prg->GetDetailForm(), s("TfrmEcrPrgSharp750Dept"));
        EXPECT_EQ(prg->GetGrdRptForm(), s("TfrmEcrPrgSharp750DeptQr"));
    }
    const db::TableDef& def = m_dept->tableDef();
    EXPECT_EQ(def.fields[0].name, s("Dept Num"));
    // Positions are checked as well as names, so a field inserted ahead of the stamps fails here.
    EXPECT_EQ(def.fields[33].name, s("DtModified"));
    EXPECT_EQ(def.fields[35].name, s("DtAdded"));
}

TEST_F(Sharp750Dept, ReceivedRecordGoesBackUnchangedAndIsStampedAMinuteBefore)
{
    // One minute before 00:00:30 is 23:59:30 of the previous day. The seconds are dropped, and
    // 2024 being a leap year, that day is 29 February.
    m_clock.setNow(QDateTime(QDate(2024, 3, 1), QTime(0, 0, 30)));
    receive(kCoffee, 1);
    db::Table& table = m_dept->OpenTable();
    ASSERT_TRUE(table.findKey({12}));
    EXPECT_EQ(table.value(s("Descriptor")).toString(), s("COFFEE"));
    // The record holds the price as six digits of cents: 001234 is 12.34.
    EXPECT_DOUBLE_EQ(table.value(s("Price")).toDouble(), 12.34);
    EXPECT_EQ(table.value(s("Amt Entry Type")).toInt(), 2);
    EXPECT_EQ(table.value(s("Dept Type")).toInt(), 1);
    EXPECT_TRUE(table.value(s("Item VP")).toBool());
    EXPECT_EQ(table.value(s("Tare Table Num")).toInt(), 3);
    EXPECT_EQ(table.value(s("Scale Entry")).toInt(), 2);
    EXPECT_TRUE(table.value(s("Enabled Item1")).toBool());
    EXPECT_FALSE(table.value(s("Enabled Item2")).toBool());
    EXPECT_TRUE(table.value(s("Enabled Item Percent")).toBool());
    EXPECT_TRUE(table.value(s("Taxable3")).toBool());
    EXPECT_TRUE(table.value(s("Sign")).toBool());
    EXPECT_EQ(table.value(s("HALO")).toInt(), 15);
    // Two printers share one byte of the record, a digit for each: 25 gives 2 and 5.
    EXPECT_EQ(table.value(s("Output KP Num 1")).toInt(), 2);
    EXPECT_EQ(table.value(s("Output KP Num 2")).toInt(), 5);
    EXPECT_TRUE(table.value(s("CHIT Receipt")).toBool());
    EXPECT_EQ(table.value(s("CVM CTRL CHAR")).toInt(), 0x1F);
    // The first minute of a day stamps the last minute of the day before.
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59));
    EXPECT_EQ(table.value(s("DtModified")).toDateTime(), stamp);
    EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), stamp);
    EXPECT_TRUE(table.value(s("DtDeleted")).isNull());

    QByteArray sent(tEcrFnct::kBlockBufferSize, '0');
    // A block to be sent has eight characters before the records; the STX and sequence digit that
    // make it ten on receipt are not part of it.
    int at = 8;
    m_dept->BufFromRec(sent, table, at, 0);
    EXPECT_EQ(sent.mid(8, 64), kCoffee);
    m_dept->CloseTable();
}

TEST_F(Sharp750Dept, TheRegistersDescriptorWidthSizesTheRecords)
{
    // Field 04 of 20 characters: records of 72 characters.
    const QByteArray wide = QByteArray("05") + QByteArray(30, '0') + QByteArray("ABCDEFGHIJKLMNOPQRST").toHex().toUpper();
    receive(wide, 1, 20);
    // The header of the received file set the width: 32 characters for the other fields and 2 x 20
    // for the descriptor make 72.
    EXPECT_EQ(m_dept->GetPrgRecSize(), 72);
    db::Table& table = m_dept->OpenTable();
    ASSERT_TRUE(table.findKey({5}));
    // The table keeps 16 characters of it.
    EXPECT_EQ(table.value(s("Descriptor")).toString(), s("ABCDEFGHIJKLMNOP"));
    m_dept->CloseTable();
}

// One row that a send must refuse, with the exact message. `name` also becomes the end of the
// test's name, so it may hold only letters, digits and underscores and must be unique.
struct DeptRefusal
{
    std::string name;
    std::vector<std::pair<const char*, QVariant>> row;
    bool allocated;
    const char* message;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// DeptRefusal; otherwise a failure would print the parameter as raw bytes.
void PrintTo(const DeptRefusal& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp750DeptRefusal : public Sharp750Dept, public ::testing::WithParamInterface<DeptRefusal>
{
};

TEST_P(Sharp750DeptRefusal, SendWritesNothingAndSaysWhy)
{
    const DeptRefusal& c = GetParam();
    if (c.allocated)
        allocate(16);
    db::Table& table = emptyTable(*m_dept);
    table.append();
    for (const auto& [field, value] : c.row)
        table.setValue(QString::fromLatin1(field), value);
    table.post();
    const TransferResult result = send("tEcrPrgSharp750Dept");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QString::fromLatin1(c.message));
    // The refusal must come before the file is written; no earlier step of this test creates it.
    EXPECT_FALSE(QFile::exists(path("SEND.ECR")));
}

// Department 100 does not fit two digits, and 10000.00 is 1000000 cents, one digit more than the
// price field has. The last row is valid in itself, so the absent allocation is the only reason
// left to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Dept, Sharp750DeptRefusal,
    ::testing::Values(DeptRefusal{"DeptNum100", {{"Dept Num", 100}}, true,
                                  "Value for Dept Num must be between 0 and 99."},
                      DeptRefusal{"PricePastSixDigits", {{"Dept Num", 1}, {"Price", 10000.0}}, true,
                                  "Value for Price must be between 0.00 and 9999.99."},
                      DeptRefusal{"WithoutAllocation", {{"Dept Num", 1}}, false,
                                  "Save the file allocations from the register first"}),
    [](const ::testing::TestParamInfo<DeptRefusal>& info) { return info.param.name; });

TEST_F(Sharp750Dept, ChangesOnlySendsRowsChangedAfterEveryDepartmentTransfer)
{
    allocate(16);
    emptyTable(*m_dept);
    const QDateTime t = m_clock.now();
    // Each program's moment; a row is sent only when changed after the latest of them.
    program("tEcrPrgSharp750Dept")->SetLastSnt(t.addSecs(-500));
    // The receive at t is the latest of the four moments and so sets the limit. Department 1, at t
    // - 400, is later than the first send but still before t, and department 3, exactly at t, is
    // not counted as changed.
    program("tEcrPrgSharp750Dept")->SetLastSvd(t);
    program("tEcrPrgSharp750DeptAppend")->SetLastSnt(t.addSecs(-300));
    program("tEcrPrgSharp750DeptCO")->SetLastSnt(t.addSecs(-100));
    addDept(1, t.addSecs(-400)); // before the receive
    addDept(2, t.addSecs(60));
    addDept(3, t);               // at the receive itself
    addDept(4, t.addSecs(120));
    addDept(5, QVariant()); // never changed here
    ASSERT_TRUE(send("tEcrPrgSharp750DeptCO").ok);
    EXPECT_EQ(sentNumbers(), (std::vector<int>{2, 4}));

    // A later append send leaves nothing changed: the header and one empty last block.
    program("tEcrPrgSharp750DeptAppend")->SetLastSnt(t.addSecs(600));
    // The append's moment, t + 600, now lies after the changes at t + 60 and t + 120, although a
    // different program does the sending.
    ASSERT_TRUE(send("tEcrPrgSharp750DeptCO").ok);
    const std::vector<QByteArray> blocks = workfile::read(path("SEND.ECR"));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(blocks[0].startsWith("/HDR1/0101"));
    EXPECT_EQ(blocks[1], "0000" "00" "01");
}

TEST_F(Sharp750Dept, ChangesOnlyBeforeAnyTransferSendsEveryRow)
{
    allocate(16);
    emptyTable(*m_dept);
    addDept(1, m_clock.now());
    addDept(2, m_clock.now().addDays(-30));
    ASSERT_TRUE(send("tEcrPrgSharp750DeptCO").ok);
    // Without a transfer moment there is no limit, so even the row changed 30 days ago is sent.
    EXPECT_EQ(sentNumbers(), (std::vector<int>{1, 2}));
}
