// The 3300's departments: the three programs on one table, the widths the register gives the
// descriptor and key text, the stamps of a receive, the keyboard chain, and what "Dept. Changes
// Only" sends.
#include "models/sharp3300/dept_table.h"

#include "core/storage/stream_registry.h"
#include "tests/models/sharp3300/keyed_tables_rig.h"
#include "tests/support/names.h"

#include <QFile>

namespace {

using testsupport::s;

// The text as a record carries it: two uppercase hexadecimal characters a letter, filled with
// zeros on the right, so "HOT" in 8 characters is 484F5400. A text longer than `chars` is not cut,
// so the caller must choose a width that holds it.
QByteArray textHex(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

// Department 12 "COFFEE", key text "HOT": entry type preset, hash, item VP, tare 3, scale
// compulsory, taxes 1 and 3, negative, HALO 15, LALO 7, server group 3, group 9, kitchen
// printers 2, 5 and 4, CHIT and modified output, key colour 14, control character 1F, 12.34.
const QByteArray kCoffeeFixed = "12" "86" "23" "00" "00" "85" "15" "07" "03" "09" "25" "43" "0E" "1F" "001234";
// 34 characters of fixed fields and two texts of 32 make 98, the record size for descriptor and
// key text of 16 bytes each. It must stay below kCoffeeFixed, since objects in one source file are
// initialised in the order they are defined.
const QByteArray kCoffee = kCoffeeFixed + textHex("COFFEE", 32) + textHex("HOT", 32);

// The department file as a 3300 allocates it: descriptor (field 4) and key text (field 20).
std::vector<int> deptWidths(int descriptorBytes, int keyTextBytes)
{
    // Widths in bytes, indexed by field number. The list is filled with zeros up to field 20, so
    // the fields between the descriptor and the key text have no width.
    std::vector<int> widths = {1, 12, 0, 3, descriptorBytes};
    widths.resize(21, 0);
    widths[20] = keyTextBytes;
    return widths;
}

// Fixture for the department programs. m_dept is the plain department program; the append and
// changes-only programs are fetched by class name where needed and work on the same table.
class Sharp3300Dept : public Keyed3300Test
{
protected:
    void SetUp() override
    {
        Keyed3300Test::SetUp();
        m_dept = program("tEcrPrgSharp3300Dept");
    }

    // Receives an allocation block followed by one data block marked as the last. The allocation
    // comes first because its widths tell the program how long each record is, so `records` must
    // be built with the same two widths.
    void receiveDepts(const QByteArray& records, int count, int descriptorBytes = 16, int keyTextBytes = 16)
    {
        receive(*m_dept, {allocationBlock(1, 1, count, deptWidths(descriptorBytes, keyTextBytes)),
                          dataBlock(records, count, true)});
    }

    // Appends a department whose DtModified is set by hand, which lets a test place a change
    // before, at or after a transfer. An empty QVariant leaves the row without a date.
    void addDept(qint64 number, const QVariant& modified)
    {
        db::Table& table = m_dept->OpenTable();
        table.append();
        table.setValue(s("Dept Num"), number);
        table.setValue(s("Descriptor"), QStringLiteral("DEPT %1").arg(number));
        table.setValue(s("DtModified"), modified);
        table.post();
    }

    // The department numbers of every record sent.
    static std::vector<int> numbersIn(const std::vector<QByteArray>& blocks, int recordChars)
    {
        std::vector<int> numbers;
        // Block 0 is the header and holds no records, so the count starts at block 1. Each block's
        // record count is hexadecimal, in characters 4 and 5.
        for (std::size_t b = 1; b < blocks.size(); ++b) {
            const int count = blocks[b].mid(4, 2).toInt(nullptr, 16);
            for (int i = 0; i < count; ++i)
                numbers.push_back(blocks[b].mid(8 + i * recordChars, 2).toInt());
        }
        return numbers;
    }

    tEcrPrgSharp750* m_dept = nullptr;
};

} // namespace

TEST_F(Sharp3300Dept, ThreeProgramsShareOneTable)
{
    struct Expected
    {
        const char* className;
        const char* name;
        const char* rje;
        int caps;
    };
    // The append and changes-only programs share the code 5100, so it cannot tell them apart;
    // their class, name and capability bits do. 15 sets the four lowest bits, 1 only the first, 9
    // the first and the fourth.
    for (const Expected& e : {Expected{"tEcrPrgSharp3300Dept", "Department", "4100", 15},
                              Expected{"tEcrPrgSharp3300DeptAppend", "Dept Append", "5100", 1},
                              Expected{"tEcrPrgSharp3300DeptCO", "Dept. Changes Only", "5100", 9}}) {
        tEcrPrgSharp750* prg = program(e.className);
        ASSERT_NE(prg, nullptr);
        EXPECT_EQ(prg->GetPrgName(), s(e.name));
        EXPECT_EQ(prg->GetPrgRjeCode(), QByteArray(e.rje));
        EXPECT_EQ(prg->GetPrgCapSet().bits(), e.caps);
        EXPECT_EQ(prg->GetPrgCode(), 1);
        EXPECT_EQ(prg->GetTableName(), s("tEcrPrgSharp3300Dept"));
        EXPECT_EQ(prg->GetIntOpt(9), 0x0B000100);
        // 34 characters of fixed fields plus 32 each for descriptor and key text, before any
        // allocation has changed the widths.
        EXPECT_EQ(prg->GetPrgRecSize(), 98);
        EXPECT_EQ(prg->GetMaxRecsInBlk(), 10);
        EXPECT_TRUE(prg->HdrIncludesField20());
        EXPECT_EQ(prg->GetFormClass(), s("TFrmEcrPrgSharp3300DeptGrd"));
        EXPECT_EQ(prg->GetDetailForm(), s("TfrmEcrPrgSharp3300Dept"));
        EXPECT_EQ(prg->GetGrdRptForm(), s("TfrmEcrPrgSharp3300DeptQr"));
    }
    const db::TableDef& def = m_dept->tableDef();
    const char* const order[] = {"Dept Num", "Descriptor", "Price", "Sign", "Tare Table Num", "Scale Entry",
                                 "Dept Type", "Item VP", "Amt Entry Type", "Modified Output", "CHIT Receipt",
                                 "Output KP Num 1", "Output KP Num 2", "Output KP Num 3", "Key Attribute",
                                 "Key Text", "CVM CTRL CHAR", "HALO", "LALO", "Server Grp Num", "Group",
                                 "Taxable1", "Taxable2", "Taxable3", "Taxable4", "DtModified", "DtDeleted",
                                 "DtAdded"};
    // Checked first, since the loop indexes def.fields by the length of this list. Further fields
    // may follow, but the first 28 must keep this order.
    ASSERT_GE(def.fields.size(), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(def.fields[i].name, s(order[i])) << i;
}

TEST_F(Sharp3300Dept, ReceivedRecordFillsEveryFieldAndIsStampedAMinuteBefore)
{
    // Half a minute past midnight on 1 March of a leap year: going back a minute has to cross the
    // day and the month and arrive at 29 February. The clock is set before the receive, which
    // takes its stamps from it.
    m_clock.setNow(QDateTime(QDate(2024, 3, 1), QTime(0, 0, 30)));
    receiveDepts(kCoffee, 1);
    db::Table& table = m_dept->OpenTable();
    ASSERT_TRUE(table.findKey({12}));
    EXPECT_EQ(table.value(s("Descriptor")).toString(), s("COFFEE"));
    EXPECT_EQ(table.value(s("Key Text")).toString(), s("HOT"));
    // The last six digits of the fixed part, 001234, are the price in cents.
    EXPECT_DOUBLE_EQ(table.value(s("Price")).toDouble(), 12.34);
    EXPECT_EQ(table.value(s("Amt Entry Type")).toInt(), 2);
    EXPECT_EQ(table.value(s("Dept Type")).toInt(), 1);
    EXPECT_TRUE(table.value(s("Item VP")).toBool());
    EXPECT_EQ(table.value(s("Tare Table Num")).toInt(), 3);
    EXPECT_EQ(table.value(s("Scale Entry")).toInt(), 2);
    EXPECT_TRUE(table.value(s("Taxable1")).toBool());
    EXPECT_FALSE(table.value(s("Taxable2")).toBool());
    EXPECT_TRUE(table.value(s("Taxable3")).toBool());
    EXPECT_TRUE(table.value(s("Sign")).toBool());
    EXPECT_EQ(table.value(s("HALO")).toInt(), 15);
    EXPECT_EQ(table.value(s("LALO")).toInt(), 7);
    EXPECT_EQ(table.value(s("Server Grp Num")).toInt(), 3);
    EXPECT_EQ(table.value(s("Group")).toInt(), 9);
    // Printers 1 and 2 are the two digits of the byte 25. Printer 3 is the first digit of the byte
    // after it, 43, whose second digit holds the CHIT and modified output bits.
    EXPECT_EQ(table.value(s("Output KP Num 1")).toInt(), 2);
    EXPECT_EQ(table.value(s("Output KP Num 2")).toInt(), 5);
    EXPECT_EQ(table.value(s("Output KP Num 3")).toInt(), 4);
    EXPECT_TRUE(table.value(s("CHIT Receipt")).toBool());
    EXPECT_TRUE(table.value(s("Modified Output")).toBool());
    EXPECT_EQ(table.value(s("Key Attribute")).toInt(), 14);
    EXPECT_EQ(table.value(s("CVM CTRL CHAR")).toInt(), 0x1F);
    // The first minute of a day stamps the last minute of the day before.
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59));
    EXPECT_EQ(table.value(s("DtModified")).toDateTime(), stamp);
    EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), stamp);
    EXPECT_TRUE(table.value(s("DtDeleted")).isNull());
    m_dept->CloseTable();
}

TEST_F(Sharp3300Dept, KitchenPrinterThreeReachesTheRegisterInTheBitsItIsReadFrom)
{
    receiveDepts(kCoffee, 1);
    db::Table& table = m_dept->OpenTable();
    ASSERT_TRUE(table.findKey({12}));
    table.edit();
    table.setValue(s("Output KP Num 3"), 9);
    table.setValue(s("CHIT Receipt"), false);
    table.post();
    // The buffer starts as zeros and the record is written from character 8, leaving the place of
    // the block head free.
    QByteArray sent(tEcrFnct::kBlockBufferSize, '0');
    int at = 8;
    m_dept->BufFromRec(sent, table, at, 0);
    // Character 22 of the record is the twelfth byte, received as 43. Printer 9 takes the first
    // digit; with CHIT off and modified output still on, the 3 becomes 2. A printer written into
    // the wrong bits would disturb those two flags.
    EXPECT_EQ(sent.mid(8 + 22, 2), "92");
    m_dept->CloseTable();
}

TEST_F(Sharp3300Dept, TheRegistersWidthsSizeTheRecordsAndTheHeader)
{
    // A 20-character descriptor and no key text: records of 74 characters.
    const QByteArray wide = QByteArray("05") + QByteArray(32, '0') + textHex("ABCDEFGHIJKLMNOPQRST", 40);
    receiveDepts(wide, 1, 20, 0);
    // 34 fixed characters, 40 for the 20-letter descriptor and none for the key text.
    EXPECT_EQ(m_dept->GetPrgRecSize(), 74);
    db::Table& table = m_dept->OpenTable();
    ASSERT_TRUE(table.findKey({5}));
    // The table's field holds 16 letters, so QRST is dropped on receipt while the record is still
    // read at its full width.
    EXPECT_EQ(table.value(s("Descriptor")).toString(), s("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(table.value(s("Key Text")).toString(), QString());
    m_dept->CloseTable();

    // The send takes the widths from the allocation row, field 20 in the header at 64.
    allocate(1, 1, 1, deptWidths(20, 0));
    std::vector<QByteArray> blocks;
    ASSERT_TRUE(send(*m_dept, &blocks).ok);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].size(), 184);
    // The widths of fields 0 to 4 in hexadecimal: 1, 12, 0, 3 and 20, the last written 14.
    EXPECT_EQ(blocks[0].mid(24, 10), "010C000314");
    EXPECT_EQ(blocks[0].mid(64, 2), "00");
    // The table kept 16 of the 20 characters.
    EXPECT_EQ(blocks[1], "0000" "01" "01" + wide.left(34) + textHex("ABCDEFGHIJKLMNOP", 40));

    // A second allocation replaces the first, and the next send has to follow it: key text of 8
    // bytes gives 08 in the header and 16 characters in the record.
    allocate(1, 1, 1, deptWidths(16, 8));
    ASSERT_TRUE(send(*m_dept, &blocks).ok);
    EXPECT_EQ(blocks[0].mid(64, 2), "08");
    EXPECT_EQ(blocks[1].size(), 8 + 34 + 32 + 16);
}

TEST_F(Sharp3300Dept, SendRefusesWhatTheRegisterCannotHold)
{
    struct Refusal
    {
        const char* field;
        QVariant value;
        const char* message;
    };
    allocate(1, 1, 1, deptWidths(16, 16));
    // Both values are one step past what the record can hold: 100 does not fit two digits, and
    // 10000.00 is 1000000 cents, one digit more than the six of a price.
    for (const Refusal& r : {Refusal{"Dept Num", 100, "Value for Dept Num must be between 0 and 99."},
                             Refusal{"Price", 10000.0, "Value for Price must be between 0.00 and 9999.99."}}) {
        db::Table& table = emptied(*m_dept);
        table.append();
        // A valid number first, so that the price case fails for its price alone; in the first
        // case the next line overwrites it with 100.
        table.setValue(s("Dept Num"), 1);
        table.setValue(s(r.field), r.value);
        table.post();
        const TransferResult result = send(*m_dept);
        EXPECT_FALSE(result.ok) << r.field;
        EXPECT_TRUE(result.error.contains(s(r.message))) << result.error.toStdString();
        // A refused send must leave no file behind that could be taken for a complete one.
        EXPECT_FALSE(QFile::exists(path("SEND.ECR")));
    }
}

TEST_F(Sharp3300Dept, ChangesOnlySendsRowsChangedAfterEveryDepartmentTransfer)
{
    allocate(1, 1, 5, deptWidths(16, 16));
    emptied(*m_dept);
    const QDateTime t = m_clock.now();
    // Four transfers are recorded, and the latest one decides what counts as changed. Here that is
    // the plain program's receive at t; the sends at -500, -300 and -100 seconds are older.
    program("tEcrPrgSharp3300Dept")->SetLastSnt(t.addSecs(-500));
    program("tEcrPrgSharp3300Dept")->SetLastSvd(t);
    program("tEcrPrgSharp3300DeptAppend")->SetLastSnt(t.addSecs(-300));
    program("tEcrPrgSharp3300DeptCO")->SetLastSnt(t.addSecs(-100));
    // Department 1 changed before t and 3 exactly at t, so neither counts as changed since; 5 has
    // no date and is left out too. Only 2 and 4, dated after t, are sent.
    addDept(1, t.addSecs(-400));
    addDept(2, t.addSecs(60));
    addDept(3, t);
    addDept(4, t.addSecs(120));
    addDept(5, QVariant());
    std::vector<QByteArray> blocks;
    ASSERT_TRUE(send(*program("tEcrPrgSharp3300DeptCO"), &blocks).ok);
    EXPECT_EQ(numbersIn(blocks, 98), (std::vector<int>{2, 4}));

    // A later append send leaves nothing changed: the header and one empty last block.
    program("tEcrPrgSharp3300DeptAppend")->SetLastSnt(t.addSecs(600));
    ASSERT_TRUE(send(*program("tEcrPrgSharp3300DeptCO"), &blocks).ok);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(blocks[0].startsWith("/HDR1/0101"));
    // Record count 00 with the last-block flag set: an empty selection is still a successful send
    // with a proper end.
    EXPECT_EQ(blocks[1], "0000" "00" "01");
}

TEST_F(Sharp3300Dept, ChangesOnlySendsNothingWhenTheMachineLacksADepartmentProgram)
{
    allocate(1, 1, 1, deptWidths(16, 16));
    emptied(*m_dept);
    // A row dated now, so the refusal below cannot come from a table without rows.
    addDept(1, m_clock.now());
    // A Ver.1.E lists no changes-only program: one made for it has no transfers to go by.
    std::unique_ptr<tEcr> older = tEcr::CreateModel<tEcrSharp33001E>();
    ASSERT_EQ(older->FindPrgByClass("tEcrPrgSharp3300DeptCO"), nullptr);
    // Declared after `older`, so it is destroyed first and its owner outlives it.
    tEcrPrgSharp3300DeptCO stray;
    // The owner is where the program looks for the other department programs; this one does not
    // list them all, so the send fails instead of sending a selection made without their dates.
    stray.SetOwner(older.get());
    const TransferResult result = send(stray);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(s("Got Exception Converting Data, Aborting"))) << result.error.toStdString();
    EXPECT_FALSE(QFile::exists(path("SEND.ECR")));
}

TEST_F(Sharp3300Dept, KeyboardChainGoesOnToThePluAppendOnlyOnA3300)
{
    const TClass* pluAppend = FindStreamableClass("tEcrPrgSharp3300PluAppend");
    // Needed before the comparisons below: were the class not registered, a null answer would
    // match it and the test would prove nothing.
    ASSERT_NE(pluAppend, nullptr);
    for (const char* className : {"tEcrPrgSharp3300Dept", "tEcrPrgSharp3300DeptAppend", "tEcrPrgSharp3300DeptCO"}) {
        tEcrPrgSharp750* prg = program(className);
        // The chain is switched on the model, not on the program, so the same program has to give
        // a different answer once the model's setting changes.
        model().SetSendChain(false);
        EXPECT_EQ(prg->NextPrgClass(), nullptr) << className;
        model().SetSendChain(true);
        EXPECT_EQ(prg->NextPrgClass(), pluAppend) << className;
        // Asked again, the same answer.
        EXPECT_EQ(prg->NextPrgClass(), pluAppend) << className;
    }
    model().SetSendChain(false);
    // A program without an owner has no model to ask, so it must answer that nothing follows
    // instead of reaching through a null owner.
    tEcrPrgSharp3300Dept alone;
    EXPECT_EQ(alone.NextPrgClass(), nullptr);
}
