// The 450's item tables without a line: received from the simulated register's blocks, encoded
// back, and the senders' choice of rows, on a fake clock.
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "models/common/sale_pricing.h"
#include "models/sharp450/item_code.h"
#include "platform/db/table.h"
#include "tests/models/sharp450/machine_450.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp450_tables.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using testsupport::s;
using T450 = sim::Sharp450Tables;

// Runs the item programs on work files instead of a line. m_tables builds the blocks a register
// would send, workfile::write stores them, and FileToTbl loads them into the program's table. A
// test then reads or changes rows through edit, and send has FileFromTbl encode the table into
// blocks that records cuts up for comparison. Rows set in m_tables reach the programs only when
// saveAllocations or receive is called, so setFile and setRecords must come first.
class ItemTables450 : public Sharp450Machine
{
protected:
    void SetUp() override
    {
        Sharp450Machine::SetUp();
        // The odd 30 seconds matter: the stamps expected below fall on whole minutes, so a stamp
        // that kept its seconds would show up.
        m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0, 30)));
    }

    QString workFile(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }
    tEcrPrg& prg(const char* className)
    {
        tEcrPrg* found = m_ecr->FindPrgByClass(className);
        EXPECT_NE(found, nullptr) << className;
        return *found;
    }
    void saveAllocations()
    {
        // The work file holds whatever setFile has declared so far; a file declared after this
        // call is unknown to the senders.
        workfile::write(workFile("ALLOC.ECR"), storedBlocks(m_tables.fileAllocBlocks()));
        const TransferResult alloc = prg("tEcrPrgSharp450FileAlloc").FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(alloc.ok) << alloc.error.toStdString();
    }
    // The register's allocations and the table of `className` saved from it.
    void receive(const char* className, int code)
    {
        // The allocations go first because a later send of the table needs its file's row, and
        // UpcAllocation450 shows the send failing without it.
        saveAllocations();
        workfile::write(workFile("TABLE.ECR"), storedBlocks(m_tables.tableBlocks(code)));
        const TransferResult saved = prg(className).FileToTbl(workFile("TABLE.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        // Changes-only sends measure rows against this time. Received rows are stamped a minute
        // before the save, so straight after a receive none of them counts as changed.
        prg(className).SetLastSvd(m_clock.now());
    }
    // What a send of `className` writes: the blocks, or the error.
    TransferResult send(const char* className, std::vector<QByteArray>* blocks = nullptr)
    {
        const TransferResult sent = prg(className).FileFromTbl(workFile("SEND.ECR"), true);
        // On failure the caller's vector keeps what an earlier send left in it, so tests check
        // `ok` before they look at the blocks.
        if (sent.ok && blocks != nullptr)
            *blocks = workfile::read(workFile("SEND.ECR"));
        return sent;
    }
    // The records of data blocks as a send wrote them.
    static std::vector<QByteArray> records(const std::vector<QByteArray>& blocks, int recordChars)
    {
        std::vector<QByteArray> found;
        // Block 0 is the header and holds no records. In the others, characters 4 and 5 give the
        // record count in hex, so "18" means 24 records and the empty block "00000001" yields
        // none.
        for (std::size_t b = 1; b < blocks.size(); ++b)
            for (int i = 0; i < blocks[b].mid(4, 2).toInt(nullptr, 16); ++i)
                found.push_back(blocks[b].mid(8 + i * recordChars, recordChars));
        return found;
    }
    // Opens the program's table, lets `change` work on it and closes it again. A failed ASSERT
    // inside `change` leaves just the lambda, so the table is still closed and the test body
    // carries on.
    template <class Edit> void edit(const char* className, Edit change)
    {
        db::Table& table = prg(className).OpenTable();
        change(table);
        prg(className).CloseTable();
    }

    T450 m_tables;
};

} // namespace

// --- Item codes --------------------------------------------------------------------------------------

struct ItemCodeCase
{
    std::string name;
    // The number as the table holds it, without prefix or padding.
    qint64 code;
    // The cases pair 0 with UPC-E, 1 with UPC-A, 2 with EAN-8 and 3 with EAN-13.
    int type;
    // The 14 characters of the register's form: one prefix digit, then the code filled up with
    // zeros to 13 digits.
    const char* digits;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of the bytes of the struct.
void PrintTo(const ItemCodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ItemCode450 : public ::testing::TestWithParam<ItemCodeCase>
{
};

TEST_P(ItemCode450, TravelsWithItsPrefixAndComesBack)
{
    const ItemCodeCase& c = GetParam();
    EXPECT_EQ(sharp450::ItemCodeDigits(c.code, c.type, "UPCEAN Code"), QByteArray(c.digits));
    // The digits go in as a number, so a leading zero is lost: "04006381333931" arrives as
    // 4006381333931. An EAN-13 must therefore be recognised by having no fourteenth digit.
    const sharp450::ItemCode back = sharp450::ItemCodeOf(QByteArray(c.digits).toLongLong());
    EXPECT_EQ(back.code, c.code);
    EXPECT_EQ(back.type, c.type);
}

// The prefixes are 0 for EAN-13, 1 for EAN-8, 5 for UPC-E and 4 for UPC-A. Ean13LeadingZeros has
// only 12 significant digits and must still come back as type 3, so the kind cannot be told from
// the length of the number.
INSTANTIATE_TEST_SUITE_P(Kinds, ItemCode450,
                         ::testing::Values(ItemCodeCase{"Ean13", 4006381333931, 3, "04006381333931"},
                                           ItemCodeCase{"Ean13LeadingZeros", 490123456789, 3, "00490123456789"},
                                           ItemCodeCase{"Ean8", 1234567, 2, "10000001234567"},
                                           ItemCodeCase{"UpcE", 654, 0, "50000000000654"},
                                           ItemCodeCase{"UpcA", 12345678905, 1, "40012345678905"}),
                         [](const ::testing::TestParamInfo<ItemCodeCase>& info) { return info.param.name; });

TEST(ItemCode450Limits, ACodeTooLongForItsKindIsRefusedAndAnUnknownPrefixKeepsItsDigits)
{
    // The limit belongs to the kind, not to the 14-character form: 13 digits would fit behind the
    // prefix, yet UPC-A refuses them.
    EXPECT_THROW(sharp450::ItemCodeDigits(1234567890123, 1, "UPCEAN Code"), EValueOutOfRange) << "13 digits as UPC-A";
    // The same 1234567 is accepted as EAN-8 in the cases above, so it is type 0 that makes it too
    // long.
    EXPECT_THROW(sharp450::ItemCodeDigits(1234567, 0, "UPCEAN Code"), EValueOutOfRange) << "7 digits as UPC-E";
    EXPECT_THROW(sharp450::ItemCodeDigits(5, 4, "UPCEAN Code"), EValueOutOfRange) << "no type 4";

    // This starts with 4 as a UPC-A does, but goes on with a 1 where the UPC-A case has zeros. The
    // first digit alone does not settle the kind, and the code stays whole with no type.
    const sharp450::ItemCode unknown = sharp450::ItemCodeOf(41234567890123);
    EXPECT_EQ(unknown.code, 41234567890123);
    EXPECT_FALSE(unknown.type.has_value());
    EXPECT_EQ(sharp450::ItemCodeDigits(unknown.code, unknown.type, "UPCEAN Code"), "41234567890123")
        << "sent back as it came";
    // A missing type has two outcomes: a full 14-digit code passes through unchanged, while a
    // short one such as 654 gets the UPC-E prefix.
    EXPECT_EQ(sharp450::ItemCodeDigits(654, std::nullopt, "UPCEAN Code"), "50000000000654") << "no type: UPC-E";
}

// --- Departments ---------------------------------------------------------------------------------

TEST_F(ItemTables450, DepartmentsComeStampedAMinuteBeforeTheSaveAndGoBackByteForByte)
{
    // The widths are in bytes and a byte is two hex characters, so the final 8 gives the
    // descriptor the 16 characters passed to dept450.
    m_tables.setFile({T450::kDeptCode450, 1, 2, {1, 1, 1, 6, 8}});
    // Entry type 3, HASH 2, SIF 1, item VP; taxable 1, sign.
    const std::vector<QByteArray> held = {T450::dept450(1, 1234, "GROCERY", 16, "9B810000"),
                                          T450::dept450(2, 0, "DELICATESSEN", 16)};
    m_tables.setRecords(T450::kDeptCode450, held);
    receive("tEcrPrgSharp450Dept", T450::kDeptCode450);
    edit("tEcrPrgSharp450Dept", [](db::Table& depts) {
        ASSERT_TRUE(depts.findKey({1}));
        EXPECT_DOUBLE_EQ(depts.value(s("Price")).toDouble(), 12.34);
        EXPECT_EQ(depts.value(s("Descriptor")).toString(), s("GROCERY"));
        EXPECT_EQ(depts.value(s("Amount Entry Type")).toInt(), 3);
        EXPECT_EQ(depts.value(s("HASH Type")).toInt(), 2);
        EXPECT_EQ(depts.value(s("SIF Type")).toInt(), 1);
        EXPECT_TRUE(depts.value(s("Item VP")).toBool());
        EXPECT_TRUE(depts.value(s("Sign")).toBool());
        // 10:00:30 less a minute is 9:59:30, and the seconds are dropped. Lying before the last
        // save keeps the row out of a changes-only send.
        EXPECT_EQ(depts.value(s("DtModified")).toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(9, 59)));
        ASSERT_TRUE(depts.findKey({2}));
        EXPECT_EQ(depts.value(s("Descriptor")).toString(), s("DELICATE")) << "eight characters of 16 hex digits";
    });

    std::vector<QByteArray> blocks;
    const TransferResult sent = send("tEcrPrgSharp450Dept", &blocks);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    EXPECT_EQ(records(blocks, 38), held);
    // The header lists the widths from character 24, two hex characters each: 1, 1, 1, 6, 8, then
    // 00 for the sixth, which the allocation leaves unset.
    EXPECT_EQ(blocks[0].mid(24, 12), "010101060800") << "the widths of the allocation";
}

TEST_F(ItemTables450, ChangesOnlySendsTheEditedDepartmentsAndAnEmptyLastBlockWithoutThem)
{
    m_tables.setFile({T450::kDeptCode450, 1, 2, {1, 1, 1, 6, 8}});
    m_tables.setRecords(T450::kDeptCode450, {T450::dept450(1, 100, "A", 16), T450::dept450(2, 200, "B", 16)});
    receive("tEcrPrgSharp450Dept", T450::kDeptCode450);

    std::vector<QByteArray> blocks;
    // No row is newer than the save, but the send still succeeds and writes blocks rather than
    // failing for lack of data.
    ASSERT_TRUE(send("tEcrPrgSharp450DeptCO", &blocks).ok);
    ASSERT_EQ(blocks.size(), 2u) << "the header and one empty block";
    EXPECT_EQ(blocks[1], "00000001");

    // The new stamp has to be later than the last save at 10:00:30; the clock now stands at
    // 10:01:30.
    m_clock.advanceMs(60000);
    edit("tEcrPrgSharp450Dept", [this](db::Table& depts) {
        ASSERT_TRUE(depts.findKey({2}));
        depts.edit();
        depts.setValue(s("Price"), 2.5);
        depts.setValue(s("DtModified"), m_clock.now());
        depts.post();
    });
    ASSERT_TRUE(send("tEcrPrgSharp450DeptCO", &blocks).ok);
    ASSERT_EQ(records(blocks, 38).size(), 1u);
    EXPECT_EQ(records(blocks, 38)[0].left(2), "02");
    // The price starts at character 16 and is written in cents over six digits, so 2.5 becomes
    // 000250.
    EXPECT_EQ(records(blocks, 38)[0].mid(16, 6), "000250");
}

TEST_F(ItemTables450, AChangesOnlyBlockHolds992CharactersOfRecords)
{
    // 40-character records: 24 a changes-only block, 25 an append block.
    m_tables.setFile({T450::kDeptCode450, 1, 30, {1, 1, 1, 6, 9}});
    // Thirty rows overfill a first block of either kind, leaving six over at 24 a block and five
    // at 25, so the counts below are true maximums.
    std::vector<QByteArray> held;
    for (int n = 1; n <= 30; ++n)
        held.push_back(T450::dept450(n, n, "D", 18));
    m_tables.setRecords(T450::kDeptCode450, held);
    receive("tEcrPrgSharp450Dept", T450::kDeptCode450);
    // With no time of a last save, all 30 departments count as changed and the changes-only send
    // has enough rows to fill a block.
    prg("tEcrPrgSharp450Dept").SetLastSvd(QDateTime());

    std::vector<QByteArray> blocks;
    ASSERT_TRUE(send("tEcrPrgSharp450DeptCO", &blocks).ok);
    // Hex 18 is 24 records, or 960 characters; a twenty-fifth would make 1000 and pass 992.
    EXPECT_EQ(blocks[1].mid(4, 2), "18");
    ASSERT_TRUE(send("tEcrPrgSharp450DeptAppend", &blocks).ok);
    // Hex 19 is 25 records, so the append sender accepts the 1000 characters that the changes-only
    // sender does not.
    EXPECT_EQ(blocks[1].mid(4, 2), "19");
}

// --- PLUs ----------------------------------------------------------------------------------------------

TEST_F(ItemTables450, APluGoesOutFieldByField)
{
    m_tables.setFile({T450::kPluCode450, 2, 1, {3, 1, 1, 1, 4}});
    // The row is typed in below rather than received, so the allocations have to be saved on their
    // own for the send to work.
    saveAllocations();
    edit("tEcrPrgSharp450PLU", [](db::Table& plus) {
        plus.append();
        plus.setValue(s("PLU Code"), 123);
        plus.setValue(s("Dept Num"), 5);
        plus.setValue(s("Base Quantity"), 1);
        plus.setValue(s("Amount Entry Type"), 3);
        plus.setValue(s("Link PLU"), true);
        plus.setValue(s("Taxable 1"), true);
        plus.setValue(s("Sign"), true);
        plus.setValue(s("Tare Table Num"), 2);
        plus.setValue(s("Scale Entry"), 1);
        plus.setValue(s("Age Limitation"), 21);
        plus.setValue(s("Price"), 1.99);
        plus.setValue(s("Descriptor"), s("ABC"));
        plus.post();
    });
    std::vector<QByteArray> blocks;
    const TransferResult sent = send("tEcrPrgSharp450PLU", &blocks);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    // The pieces follow the record's order. "12" joins scale entry 1 with tare table 2, the age 21
    // is written in decimal digits and not as hex 15, the price is in cents, and "ABC" is filled
    // with a zero byte to the four bytes of the allocation.
    EXPECT_EQ(records(blocks, 34), std::vector<QByteArray>{"000123" "05" "01" "0B" "81" "00" "12" "21" "000199" "41424300"});
}

TEST_F(ItemTables450, ABaseQuantityGoesOutRoundedHalfToEven)
{
    m_tables.setFile({T450::kPluCode450, 2, 1, {3, 1, 1, 1, 4}});
    m_tables.setFile({T450::kUpcCode450, 3, 1, {7, 1, 0, 3, 12}});
    saveAllocations();
    // The halves are exact in binary, so they test the rule itself: 0.5 goes to 0 and 2.5 to 2,
    // where rounding half up would give 1 and 3. The 1.5 shows that halves are not simply cut, and
    // 2.6 that other fractions go to the nearest number.
    const std::pair<double, const char*> cases[] = {
        {0.5, "00"}, {1.5, "02"}, {2.5, "02"}, {2.6, "03"}, {7.0, "07"}};
    for (const auto& [quantity, digits] : cases) {
        SCOPED_TRACE(quantity);
        edit("tEcrPrgSharp450PLU", [&](db::Table& plus) {
            // The tables outlive a pass of the loop, so the previous quantity's row has to go
            // before the same code is added again. Asking for first() each time lets the loop end
            // once the table is empty.
            while (plus.first())
                plus.deleteRecord();
            plus.append();
            plus.setValue(s("PLU Code"), 1);
            plus.setValue(s("Base Quantity"), quantity);
            plus.post();
        });
        edit("tEcrPrgSharp450UPCEAN", [&](db::Table& upcs) {
            while (upcs.first())
                upcs.deleteRecord();
            upcs.append();
            // The code is handed over as a double, which holds 13 digits exactly because they stay
            // below 2 to the power 53.
            upcs.setValue(s("UPCEAN Code"), 4006381333931.0);
            upcs.setValue(s("Type"), 3);
            upcs.setValue(s("Base Quantity"), quantity);
            upcs.post();
        });
        std::vector<QByteArray> blocks;
        const TransferResult plu = send("tEcrPrgSharp450PLU", &blocks);
        ASSERT_TRUE(plu.ok) << plu.error.toStdString();
        EXPECT_EQ(records(blocks, 34).at(0).mid(8, 2), digits) << "PLU";
        const TransferResult upc = send("tEcrPrgSharp450UPCEAN", &blocks);
        ASSERT_TRUE(upc.ok) << upc.error.toStdString();
        // The quantity follows the code and department in both records: at character 8 after a
        // six-digit PLU code, and at 16 after a 14-digit UPC/EAN code.
        EXPECT_EQ(records(blocks, 62).at(0).mid(16, 2), digits) << "UPC/EAN";
    }
}

TEST_F(ItemTables450, APriceTooLargeSendsNothingAndNamesThePlu)
{
    m_tables.setFile({T450::kPluCode450, 2, 2, {3, 1, 1, 1, 8}});
    m_tables.setRecords(T450::kPluCode450, {T450::plu450(1, 1, 100, "A", 16), T450::plu450(77, 1, 100, "B", 16)});
    receive("tEcrPrgSharp450PLU", T450::kPluCode450);
    edit("tEcrPrgSharp450PLU", [](db::Table& plus) {
        ASSERT_TRUE(plus.findKey({77}));
        plus.edit();
        // 12345.67 is 1234567 cents, seven digits for a field of six. PLU 1 before it converts
        // without trouble, so the failure must stop the whole send and not just skip a row.
        plus.setValue(s("Price"), 12345.67);
        plus.post();
    });
    const TransferResult sent = send("tEcrPrgSharp450PLU");
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.contains(s("PLU Code 77"))) << sent.error.toStdString();
    EXPECT_TRUE(sent.error.contains(s("Got Exception Converting Data, Aborting"))) << sent.error.toStdString();
}

TEST_F(ItemTables450, ASaleListOfTodayPricesThePluAllDayAndMarksItForTheNextChangesOnlySend)
{
    m_tables.setFile({T450::kPluCode450, 2, 2, {3, 1, 1, 1, 8}});
    m_tables.setRecords(T450::kPluCode450, {T450::plu450(42, 1, 142, "ITEM 42", 16), T450::plu450(43, 1, 143, "X", 16)});
    receive("tEcrPrgSharp450PLU", T450::kPluCode450);
    // A list that began and ends today, at midnight both: in force all day.
    const QDateTime today(m_clock.now().date(), QTime(0, 0));
    edit("tEcrPrgSharp450PLUSale", [&](db::Table& lists) {
        lists.append();
        lists.setValue(s("List Num"), 1);
        lists.setValue(s("List Begin Date"), today);
        lists.setValue(s("List End Date"), today);
        // After the leading 1, the lines give the PLU code, its text, the regular price and the
        // sale price. The sale price has a third decimal to show how it is brought to cents.
        lists.setValue(s("List Items"), QByteArray("1\r\n42\r\nITEM 42\r\n$1.42\r\n$1.999\r\n"));
        lists.post();
    });
    std::vector<QByteArray> blocks;
    ASSERT_TRUE(send("tEcrPrgSharp450PLU", &blocks).ok);
    // Cutting gives 000199, whereas rounding would give 000200.
    EXPECT_EQ(records(blocks, 42)[0].mid(20, 6), "000199") << "1.999 cut to cents";
    EXPECT_EQ(records(blocks, 42)[1].mid(20, 6), "000143");
    edit("tEcrPrgSharp450PLU", [this](db::Table& plus) {
        ASSERT_TRUE(plus.findKey({42}));
        EXPECT_DOUBLE_EQ(plus.value(s("Price")).toDouble(), 1.42) << "the table keeps its price";
        // The mark lies ahead of the clock: 10:00:30 plus five minutes, with the seconds dropped.
        // It is what brings the PLU into the next changes-only send.
        EXPECT_EQ(plus.value(s("DtModified")).toDateTime(), QDateTime(m_clock.now().date(), QTime(10, 5)));
    });
    // The send time is recorded as 10:00:30. The mark of 10:05 on PLU 42 is later than that, while
    // PLU 43 still carries its stamp of 9:59 and stays behind.
    prg("tEcrPrgSharp450PLU").SetLastSnt(m_clock.now());

    // Changes only: the PLU on sale today, nothing else.
    ASSERT_TRUE(send("tEcrPrgSharp450PluCO", &blocks).ok);
    ASSERT_EQ(records(blocks, 42).size(), 1u);
    EXPECT_EQ(records(blocks, 42)[0].left(6), "000042");
}

// --- UPC/EAN -------------------------------------------------------------------------------------------

struct UpcLayoutCase
{
    std::string name;
    std::vector<int> widths; // of the allocation, bytes
    // The length of the whole record in hex characters, two for each byte.
    int recordChars;
    // Counted in characters from the start of the record, as is descriptorAt.
    int priceAt;
    int descriptorAt;
};

void PrintTo(const UpcLayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture already derives from the GoogleTest Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class UpcLayout450 : public ItemTables450, public ::testing::WithParamInterface<UpcLayoutCase>
{
};

TEST_P(UpcLayout450, TheAreasLieWhereTheWidthsOfTheTransferPutThem)
{
    const UpcLayoutCase& c = GetParam();
    m_tables.setFile({T450::kUpcCode450, 3, 1, c.widths});
    // One price takes three bytes, so a width of 9 means three prices and 3 means one.
    const bool threePrices = c.widths[3] == 9;
    const QByteArray record =
        T450::upc450("04006381333931", 7, threePrices ? std::vector<qint64>{199, 299, 399} : std::vector<qint64>{199},
                     "MILK", 2 * c.widths[4], c.widths[2] > 0);
    // Checks the hand-counted length of the case first, since a wrong one would make records() cut
    // the sent blocks badly.
    ASSERT_EQ(record.size(), c.recordChars);
    m_tables.setRecords(T450::kUpcCode450, {record});
    receive("tEcrPrgSharp450UPCEAN", T450::kUpcCode450);
    edit("tEcrPrgSharp450UPCEAN", [&](db::Table& upcs) {
        ASSERT_TRUE(upcs.first());
        EXPECT_EQ(qint64(upcs.value(s("UPCEAN Code")).toDouble()), 4006381333931);
        EXPECT_EQ(upcs.value(s("Type")).toInt(), 3);
        EXPECT_DOUBLE_EQ(upcs.value(s("Price")).toDouble(), 1.99);
        // Prices the transfer has no room for read as 0 rather than failing, and so does the
        // purchase day when the date has no width.
        EXPECT_DOUBLE_EQ(upcs.value(s("Price 3")).toDouble(), threePrices ? 3.99 : 0.0);
        EXPECT_EQ(upcs.value(s("Descriptor")).toString(), s("MILK"));
        EXPECT_EQ(upcs.value(s("Last Purch Date Day")).toInt(), c.widths[2] > 0 ? 15 : 0);
    });
    std::vector<QByteArray> blocks;
    ASSERT_TRUE(send("tEcrPrgSharp450UPCEAN", &blocks).ok);
    ASSERT_EQ(records(blocks, c.recordChars), std::vector<QByteArray>{record});
    // The offsets are checked on the built record, which the ASSERT above has just shown to equal
    // the one sent.
    EXPECT_EQ(record.mid(c.priceAt, 6), "000199");
    EXPECT_EQ(record.mid(c.descriptorAt, 8), "4D494C4B");
}

// The date's two bytes move the price from 32 to 36. The descriptor follows the prices, at 32 + 6
// = 38 with one price and at 36 + 18 = 54 with three.
INSTANTIATE_TEST_SUITE_P(Widths, UpcLayout450,
                         ::testing::Values(UpcLayoutCase{"DateAndThreePrices", {7, 1, 2, 9, 12}, 78, 36, 54},
                                           UpcLayoutCase{"OnePriceNoDate", {7, 1, 0, 3, 12}, 62, 32, 38}),
                         [](const ::testing::TestParamInfo<UpcLayoutCase>& info) { return info.param.name; });

// A send without the file's allocation row is refused; what the user reads depends on whether
// the allocations were ever saved, since saving them again mends only that case.
enum class UpcRefusal { None, SaveAllocations, NoFileAllocated };

struct UpcAllocationCase
{
    std::string name;
    bool saved;        // the allocations were saved from the register
    bool upcAllocated; // ... and the register allocates the UPC/EAN file
    // What both UPC/EAN senders must answer in this state.
    UpcRefusal refusal;
};

void PrintTo(const UpcAllocationCase& c, std::ostream* os)
{
    *os << c.name;
}

class UpcAllocation450 : public ItemTables450, public ::testing::WithParamInterface<UpcAllocationCase>
{
};

TEST_P(UpcAllocation450, ASendWithoutTheFilesRowSaysWhatIsMissing)
{
    const UpcAllocationCase& c = GetParam();
    // The PLU file is allocated in each case, so saved allocations are not empty even when the
    // UPC/EAN row is missing. That separates "never saved" from "saved without this file".
    m_tables.setFile({T450::kPluCode450, 2, 1, {3, 1, 1, 1, 4}});
    if (c.upcAllocated)
        m_tables.setFile({T450::kUpcCode450, 3, 1, {7, 1, 0, 3, 12}});
    if (c.saved)
        saveAllocations();
    edit("tEcrPrgSharp450UPCEAN", [](db::Table& upcs) {
        upcs.append();
        upcs.setValue(s("UPCEAN Code"), 4006381333931.0);
        upcs.setValue(s("Type"), 3);
        upcs.setValue(s("Descriptor"), s("MILK"));
        upcs.post();
    });
    // The full send and the changes-only send must give the same answer.
    for (const char* className : {"tEcrPrgSharp450UPCEAN", "tEcrPrgSharp450UPCCO"}) {
        SCOPED_TRACE(className);
        const TransferResult sent = send(className);
        switch (c.refusal) {
        case UpcRefusal::None:
            EXPECT_TRUE(sent.ok) << sent.error.toStdString();
            break;
        case UpcRefusal::SaveAllocations:
            EXPECT_FALSE(sent.ok);
            EXPECT_EQ(sent.error, s("Save the file allocations from the register first"));
            break;
        case UpcRefusal::NoFileAllocated:
            EXPECT_FALSE(sent.ok);
            // The message carries the program's own name, so the expected text is built from the
            // program under test and differs between the two senders.
            EXPECT_EQ(sent.error,
                      s("The register has no file allocated for %1: the file allocations saved from it "
                        "have no row for file 49")
                          .arg(prg(className).PrgName()));
            break;
        }
    }
}

// A file allocated but never saved needs no case of its own: without saveAllocations the PC learns
// nothing of it, which leaves the same state as NeverSaved.
INSTANTIATE_TEST_SUITE_P(
    Allocations, UpcAllocation450,
    ::testing::Values(UpcAllocationCase{"NeverSaved", false, false, UpcRefusal::SaveAllocations},
                      UpcAllocationCase{"SavedWithoutTheFile", true, false, UpcRefusal::NoFileAllocated},
                      UpcAllocationCase{"SavedWithTheFile", true, true, UpcRefusal::None}),
    [](const ::testing::TestParamInfo<UpcAllocationCase>& info) { return info.param.name; });

TEST_F(ItemTables450, PriceWidthsOtherThanOneOrThreePricesAreRefused)
{
    // A price width of 4 bytes is neither the 3 of one price nor the 9 of three, so the layout
    // cannot be told.
    m_tables.setFile({T450::kUpcCode450, 3, 1, {7, 1, 0, 4, 8}});
    m_tables.setRecords(T450::kUpcCode450, {QByteArray(32 + 8 + 16, '0')});
    // No allocations are saved here, so the refusal has to come from the widths that travel with
    // the table's own blocks. The error states them in characters, 8 for the 4 bytes.
    workfile::write(workFile("TABLE.ECR"), storedBlocks(m_tables.tableBlocks(T450::kUpcCode450)));
    const TransferResult saved = prg("tEcrPrgSharp450UPCEAN").FileToTbl(workFile("TABLE.ECR"));
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(s("prices 8 characters"))) << saved.error.toStdString();
}

TEST_F(ItemTables450, AppendStatesWidthsEightAndNineAsZeroAndAnItemOnSaleIsMarkedToo)
{
    // Counting from 0, widths 8 and 9 are the two final ones of two bytes each. They add the eight
    // characters of `tail` to a received record.
    m_tables.setFile({T450::kUpcCode450, 3, 2, {7, 1, 0, 3, 8, 0, 0, 0, 2, 2}});
    const QByteArray tail(8, '0');
    m_tables.setRecords(T450::kUpcCode450, {T450::upc450("50000000000654", 1, {50}, "GUM", 16) + tail,
                                            T450::upc450("10000001234567", 1, {75}, "TEA", 16) + tail});
    receive("tEcrPrgSharp450UPCEAN", T450::kUpcCode450);
    edit("tEcrPrgSharp450UPCSale", [&](db::Table& lists) {
        lists.append();
        lists.setValue(s("List Num"), 1);
        lists.setValue(s("List Begin Date"), m_clock.now().addDays(-1));
        lists.setValue(s("List End Date"), m_clock.now().addDays(1));
        // The decimals are given as digits and scale: 75 with two places is 0.75, the regular
        // price, and 60 is the sale price of 0.60.
        lists.setValue(s("List Items"), sharp::SaleListText({{1234567, s("TEA"), base::Decimal(75, 2), base::Decimal(60, 2)}}));
        lists.post();
    });
    std::vector<QByteArray> blocks;
    ASSERT_TRUE(send("tEcrPrgSharp450UPCAppend", &blocks).ok);
    // Widths start at character 24 with two characters each, so number 8 stands at 24 + 16. The
    // price and descriptor widths checked next, 03 and 08, stay as allocated.
    EXPECT_EQ(blocks[0].mid(24 + 16, 4), "0000") << "widths 8 and 9";
    EXPECT_EQ(blocks[0].mid(24 + 6, 4), "0308");
    // The received records were 62 characters long; without the two areas stated as zero they go
    // out at 54.
    const std::vector<QByteArray> sent = records(blocks, 54);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].mid(32, 6), "000060");
    edit("tEcrPrgSharp450UPCEAN", [this](db::Table& upcs) {
        // The key is the code together with its type, here 2 for EAN-8, so the code alone would
        // not find the row.
        ASSERT_TRUE(upcs.findKey({1234567.0, 2}));
        EXPECT_EQ(upcs.value(s("DtModified")).toDateTime(), QDateTime(m_clock.now().date(), QTime(10, 5)))
            << "an item sent at a sale price is marked as a PLU is";
    });
}
