// The 450's item tables and reports against the simulated register in whole sessions on "Direct
// to COM1": saved, edited and sent back, the changes-only senders after an edit and after a
// sale, and the item reports polled X and Z. The line runs at 9600 baud, so the clock moves on
// during a session as it would on a real line.
#include "comm/queue/actions.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "models/common/sale_pricing.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "tests/models/sharp450/session_450.h"
#include "tests/sim/line_speed.h"
#include "tests/sim/sharp450_tables.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;
using T450 = sim::Sharp450Tables;

// Fixture for whole sessions: m_tables describes the register's files, m_reg answers with them and
// m_line slows the answers to line speed. A test calls holdItems first, then receives the file
// allocation, then the item tables it needs.
class ItemSession450 : public Sharp450Session
{
protected:
    void SetUp() override
    {
        Sharp450Session::SetUp();
        // The simulation talks to m_line, which wraps m_reg; the tests still look at m_reg for
        // what arrived.
        m_sim.setResponder(&m_line);
    }

    // Departments, PLUs, UPC/EAN items (one or three prices) and links, as the register holds
    // them.
    void holdItems(bool threePrices)
    {
        m_tables.setFile({T450::kDeptCode450, 1, 2, {1, 1, 1, 6, 8}});
        m_tables.setRecords(T450::kDeptCode450, {T450::dept450(1, 1234, "GROCERY", 16, "9B810000"),
                                                 T450::dept450(2, 50, "DELI", 16)});
        m_tables.setFile({T450::kPluCode450, 2, 3, {3, 1, 1, 1, 8}});
        m_tables.setRecords(T450::kPluCode450, {T450::plu450(7, 1, 100, "BREAD", 16), T450::plu450(42, 1, 142, "ITEM 42", 16),
                                                T450::plu450(123, 2, 999, "TEA", 16)});
        const std::vector<qint64> milk = threePrices ? std::vector<qint64>{199, 299, 399} : std::vector<qint64>{199};
        const std::vector<qint64> gum = threePrices ? std::vector<qint64>{50, 45, 40} : std::vector<qint64>{50};
        // Three prices take 9 bytes and one takes 3, and field 2 is there only with three. These 8
        // extra bytes are 16 characters, which is why UPC/EAN records are cut at 70 characters
        // with three prices and at 54 with one.
        m_tables.setFile({T450::kUpcCode450, 3, 2, {7, 1, threePrices ? 2 : 0, threePrices ? 9 : 3, 8}});
        // In the order of their codes, as the PC keeps them.
        m_tables.setRecords(T450::kUpcCode450, {T450::upc450("50000000000654", 2, gum, "GUM", 16, threePrices),
                                                T450::upc450("04006381333931", 1, milk, "MILK", 16, threePrices)});
        m_tables.setFile({T450::kUpcLinkCode450, 4, 2, {7, 3, 3, 3, 3, 3}});
        m_tables.setRecords(T450::kUpcLinkCode450, {T450::upcLink450("40012345678905", {7}),
                                                    T450::upcLink450("04006381333931", {42, 123})},
                            T450::kUpcLinkPerBlock450);
        // Installing comes after all files are described. Taking the sends then makes m_tables
        // follow what the register receives, so records() shows its contents after a send.
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
    }
    // The data records of the last table the register was sent.
    std::vector<QByteArray> lastSentRecords(int recordChars) const
    {
        // Needs at least one received table. Block 0 is the header and is skipped; in the others
        // characters 4 and 5 hold the record count in hex and the records start at 8. With
        // 42-character records the second one starts at 50. The number of records returned comes
        // from that count, not from recordChars.
        std::vector<QByteArray> records;
        const std::vector<QByteArray>& blocks = m_reg.receivedTables().back();
        for (std::size_t b = 1; b < blocks.size(); ++b)
            for (int i = 0; i < blocks[b].mid(4, 2).toInt(nullptr, 16); ++i)
                records.push_back(blocks[b].mid(8 + i * recordChars, recordChars));
        return records;
    }
    // An ASSERT inside the edit leaves only the edit, not the test that called it.
    template <class Edit> void change(const char* className, Edit edit)
    {
        withTable(className, [&](db::Table& table) { edit(table); });
    }
    // A sale list of today, the day it ends being yesterday when `over`.
    static void putOnSale(db::Table& lists, qint64 code, const char* name, bool over = false)
    {
        // There is one list, number 1, so a later call moves the dates of the same sale instead of
        // adding another. It has begun in either case; `over` only puts its end a day before now.
        // The 25 cents are the sale price, as the sends after it show.
        const QDateTime now = base::clock().now();
        if (!lists.findKey({1})) {
            lists.append();
            lists.setValue(s("List Num"), 1);
        } else {
            lists.edit();
        }
        lists.setValue(s("List Begin Date"), now.addDays(-2));
        lists.setValue(s("List End Date"), over ? now.addDays(-1) : now.addDays(1));
        lists.setValue(s("List Items"),
                       sharp::SaleListText({{code, s(name), base::Decimal(100, 2), base::Decimal(25, 2)}}));
        lists.post();
    }

    // Polls a report of the machine, X or Z, for area 1; whether the event succeeded.
    bool pollArea1(const char* reportClass, bool z)
    {
        return pollReport(reportClass, {{1, 0}, {5, z ? 1 : 0}}).has_value();
    }
    // The last poll's "AllPolls.DB" row: its "Poll Id", "Poll Type" and "Z Counter".
    std::tuple<qint32, QString, int> lastPoll()
    {
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        // Clearing the index name returns to the table's default order, on which last() relies to
        // find the newest poll whatever index was used before.
        polls.setIndexName(QString());
        EXPECT_TRUE(polls.last());
        return {polls.value(s("Poll Id")).toInt(), polls.value(s("Poll Type")).toString(),
                polls.value(s("Z Counter")).toInt()};
    }
    qint64 rowsOfPoll(const char* reportClass, qint32 pollId)
    {
        // The machine is declared before the rows so that it is destroyed after them, as they were
        // opened through one of its reports.
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        std::unique_ptr<db::Table> rows = OpenRptTable(*machine->Ecr()->FindRptByClass(reportClass));
        rows->setRange({pollId}, {pollId});
        return rows->recordCount();
    }
    // A report's header block stating widths `widths` (bytes, from field 0), as the register
    // sends it.
    static QByteArray reportHeader(int code, const std::vector<int>& widths)
    {
        // The fixed part is 24 characters and the whole block 56, which leaves room for 16 widths
        // of two hex digits. Widths not given become 00: {3, 0, 0, 0, 8} for report 17 writes 11
        // as the code, then 0300000008 and zeros. More than 16 widths would lengthen the block, as
        // padding does not cut.
        QByteArray header = "/HDR1/" + QByteArray::number(code, 16).toUpper().rightJustified(2, '0') + "01" "0000" "000000" "01" "01";
        for (int width : widths)
            header += QByteArray::number(width, 16).toUpper().rightJustified(2, '0');
        return header.leftJustified(56, '0');
    }
    // The count has two hex digits, so a block takes at most 255 records; a third digit would push
    // the records off position 8. Eight records give 00000801 and then the data. lastSentRecords
    // reads the same layout.
    static QByteArray dataBlock(const std::vector<QByteArray>& records)
    {
        QByteArray block = "0000" + QByteArray::number(qint64(records.size()), 16).toUpper().rightJustified(2, '0') + "01";
        for (const QByteArray& record : records)
            block += record;
        return block;
    }

    // m_reg belongs to a base class and so exists before this member is built on it.
    sim::LineSpeedResponder m_line{m_reg, 9600};
};

// One case of the round trip: the program class that receives and sends the table, and the code
// under which m_tables keeps the same file. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits or underscores.
struct ItemRoundTrip
{
    std::string name;
    const char* program;
    int code;
    bool threePrices;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of
// ItemRoundTrip; without it a failure would print the struct's raw bytes.
void PrintTo(const ItemRoundTrip& c, std::ostream* os)
{
    *os << c.name;
}

class ItemRoundTrip450 : public ItemSession450, public ::testing::WithParamInterface<ItemRoundTrip>
{
};

} // namespace

TEST_P(ItemRoundTrip450, ComesFromTheRegisterAndGoesBackByteForByte)
{
    const ItemRoundTrip& c = GetParam();
    holdItems(c.threePrices);
    // A copy, since the records in m_tables are cleared before the table goes back.
    const std::vector<QByteArray> held = m_tables.records(c.code);
    // The allocation is received before the table because it states the field widths, among them
    // the price bytes that tell one price from three.
    ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    ASSERT_TRUE(receive(c.program));
    withTable(c.program, [&](db::Table& table) { EXPECT_EQ(table.recordCount(), qint64(held.size())); });

    // With the register emptied, the final comparison can only succeed on records that the send
    // brought back.
    m_tables.setRecords(c.code, {});
    ASSERT_TRUE(send(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(c.code), held);
}

// UPC/EAN runs twice because its record changes with the number of prices; the other tables keep
// one layout.
INSTANTIATE_TEST_SUITE_P(
    Tables, ItemRoundTrip450,
    ::testing::Values(ItemRoundTrip{"Department", "tEcrPrgSharp450Dept", T450::kDeptCode450, false},
                      ItemRoundTrip{"Plu", "tEcrPrgSharp450PLU", T450::kPluCode450, false},
                      ItemRoundTrip{"UpcEanOnePrice", "tEcrPrgSharp450UPCEAN", T450::kUpcCode450, false},
                      ItemRoundTrip{"UpcEanThreePrices", "tEcrPrgSharp450UPCEAN", T450::kUpcCode450, true},
                      ItemRoundTrip{"UpcEanLink", "tEcrPrgSharp450UPCEANLink", T450::kUpcLinkCode450, false}),
    [](const ::testing::TestParamInfo<ItemRoundTrip>& info) { return info.param.name; });

TEST_F(ItemSession450, ChangesOnlySendsExactlyTheEditedRows)
{
    holdItems(true);
    ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    for (const char* program : {"tEcrPrgSharp450Dept", "tEcrPrgSharp450PLU", "tEcrPrgSharp450UPCEAN"})
        ASSERT_TRUE(receive(program));

    // The clock moves a minute on so that the DtModified set by the edits is later than the time
    // at which the tables were received.
    time.advance(60 * 1000);
    change("tEcrPrgSharp450Dept", [](db::Table& depts) {
        ASSERT_TRUE(depts.findKey({2}));
        depts.edit();
        depts.setValue(s("Price"), 0.75);
        depts.setValue(s("DtModified"), base::clock().now());
        depts.post();
    });
    change("tEcrPrgSharp450PLU", [](db::Table& plus) {
        ASSERT_TRUE(plus.findKey({123}));
        plus.edit();
        plus.setValue(s("Price"), 10.5);
        plus.setValue(s("DtModified"), base::clock().now());
        plus.post();
    });
    change("tEcrPrgSharp450UPCEAN", [](db::Table& upcs) {
        // The key is the number and the type, not the 14 digits: 50000000000654 is number 654 of
        // type 0.
        ASSERT_TRUE(upcs.findKey({654.0, 0}));
        upcs.edit();
        upcs.setValue(s("Price 2"), 0.44);
        upcs.setValue(s("DtModified"), base::clock().now());
        upcs.post();
    });

    ASSERT_TRUE(send("tEcrPrgSharp450DeptCO"));
    ASSERT_EQ(lastSentRecords(38).size(), 1u);
    // Records are found by position, so this also shows that a changes-only send updates
    // department 2 in place and doesn't replace the file with the one record sent.
    EXPECT_EQ(m_tables.records(T450::kDeptCode450)[1], T450::dept450(2, 75, "DELI", 16));

    ASSERT_TRUE(send("tEcrPrgSharp450PluCO"));
    ASSERT_EQ(lastSentRecords(42).size(), 1u);
    EXPECT_EQ(m_tables.records(T450::kPluCode450)[2], T450::plu450(123, 2, 1050, "TEA", 16));

    ASSERT_TRUE(send("tEcrPrgSharp450UPCCO"));
    ASSERT_EQ(lastSentRecords(70).size(), 1u);
    EXPECT_EQ(m_tables.records(T450::kUpcCode450)[0], T450::upc450("50000000000654", 2, {50, 44, 40}, "GUM", 16, true));

    // Sent: nothing is a change any more.
    ASSERT_TRUE(send("tEcrPrgSharp450PluCO"));
    // The empty result means that a new table arrived without data records. Had no table been
    // sent, the last one would still be the UPC/EAN table with its one record.
    EXPECT_TRUE(lastSentRecords(42).empty());
}

TEST_F(ItemSession450, AfterASaleTheNextChangesOnlySendRestoresTheRegularPrices)
{
    holdItems(false);
    // The records with their regular prices are copied before any sale, to be compared with the
    // register once the sale has ended.
    const std::vector<QByteArray> plus = m_tables.records(T450::kPluCode450);
    const std::vector<QByteArray> upcs = m_tables.records(T450::kUpcCode450);
    ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp450PLU"));
    ASSERT_TRUE(receive("tEcrPrgSharp450UPCEAN"));

    change("tEcrPrgSharp450PLUSale", [](db::Table& lists) { putOnSale(lists, 42, "ITEM 42"); });
    change("tEcrPrgSharp450UPCSale", [](db::Table& lists) { putOnSale(lists, 654, "GUM"); });
    // The full senders put the sale price into the record while the list is running: PLU 42 goes
    // out at 000025 instead of 000142. The price in the item table itself is not edited.
    ASSERT_TRUE(send("tEcrPrgSharp450PLU"));
    EXPECT_EQ(m_tables.records(T450::kPluCode450)[1].mid(20, 6), "000025");
    ASSERT_TRUE(send("tEcrPrgSharp450UPCEAN"));
    EXPECT_EQ(m_tables.records(T450::kUpcCode450)[0].mid(32, 6), "000025");

    // The sale is over the next day: each changes-only send gives its item its price back.
    time.advance(24 * 3600 * 1000);
    // Seen from the new day the list ended a day ago, so the same list number 1 is now past its
    // end.
    change("tEcrPrgSharp450PLUSale", [](db::Table& lists) { putOnSale(lists, 42, "ITEM 42", true); });
    change("tEcrPrgSharp450UPCSale", [](db::Table& lists) { putOnSale(lists, 654, "GUM", true); });
    ASSERT_TRUE(send("tEcrPrgSharp450PluCO"));
    // Nobody edited the PLU row in this test, yet one record goes: an ended sale alone makes its
    // item a change. The next check shows 1.42 back and the other PLUs as they were.
    EXPECT_EQ(lastSentRecords(42).size(), 1u);
    EXPECT_EQ(m_tables.records(T450::kPluCode450), plus);
    ASSERT_TRUE(send("tEcrPrgSharp450UPCCO"));
    EXPECT_EQ(lastSentRecords(54).size(), 1u);
    EXPECT_EQ(m_tables.records(T450::kUpcCode450), upcs);
}

TEST_F(ItemSession450, AnOutOfRangePriceSendsNothing)
{
    holdItems(false);
    const std::vector<QByteArray> plus = m_tables.records(T450::kPluCode450);
    ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp450PLU"));
    change("tEcrPrgSharp450PLU", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({42}));
        table.edit();
        // The record has six digits for a price, so 9999.99 is the highest that fits; 12345.67
        // would need the seven digits 1234567.
        table.setValue(s("Price"), 12345.67);
        table.post();
    });
    EXPECT_FALSE(send("tEcrPrgSharp450PLU"));
    // Receiving leaves this list empty, so it shows that the price is refused before the first
    // block and not halfway through the table.
    EXPECT_TRUE(m_reg.receivedTables().empty()) << "no block of the table went";
    EXPECT_EQ(m_tables.records(T450::kPluCode450), plus);
}

TEST_F(ItemSession450, ThePluReportsArePolledXAndZ)
{
    holdItems(false);
    m_tables.setRecords(T450::kZCountsCode, {T450::zCounters450({41, 0, 3, 4, 5, 6, 7, 8, 0})});
    // Installed a second time because holdItems ran before the file of Z counters was added.
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp450PLU"));
    // The register answers report 17 from here on: PLU 42 and 123 with 8-character texts.
    m_reg.setReport(17, {reportHeader(0x11, {3, 0, 0, 0, 8}),
                         dataBlock({"000042" + T450::text450("COFFEE", 16) + "0000001990" "00000020",
                                    "000123" + T450::text450("TEA", 16) + "0000005000" "00000010"})});

    ASSERT_TRUE(pollArea1("tEcrRptSharp450PLU", false));
    const auto [xPoll, xType, xCounter] = lastPoll();
    EXPECT_EQ(xType, s("X"));
    EXPECT_EQ(xCounter, 0);
    EXPECT_EQ(rowsOfPoll("tEcrRptSharp450PLU", xPoll), 2);

    // The report by department reads the same register report 17; only the class that stores the
    // rows differs.
    ASSERT_TRUE(pollArea1("tEcrRptSharp450PLUByDept", true));
    const auto [zPoll, zType, zCounter] = lastPoll();
    EXPECT_EQ(zType, s("Z"));
    // The counter was read as 4 and is stored one higher for this Z; an X poll stores 0.
    EXPECT_EQ(zCounter, 5) << "\"PLU Z\" 4, plus 1";
    EXPECT_EQ(rowsOfPoll("tEcrRptSharp450PLUByDept", zPoll), 2);
    // One reset after two polls: the Z poll clears the register's totals and the X poll leaves
    // them.
    EXPECT_EQ(m_reg.resets(), 1);
}

TEST_F(ItemSession450, TheUpcReportsAskForLevelsAndAFourthPassIsNotedWithThePollKept)
{
    holdItems(true);
    m_tables.setRecords(T450::kZCountsCode, {T450::zCounters450({41, 0, 3, 4, 5, 6, 7, 8, 0})});
    m_tables.installInto(m_reg);
    // Level mode: codes without texts, each pass in rising order; a fourth pass at the end.
    std::vector<QByteArray> records;
    // The codes rise when all 14 digits are compared, first digit included. By their split numbers
    // 654 would come below 4006381333931 and start a new level in the middle of a pass.
    for (int pass = 1; pass <= 4; ++pass)
        for (const char* code : {"04006381333931", "50000000000654"})
            records.push_back(code + QByteArray::number(pass * 100).rightJustified(9, '0') + "0" "00000010");
    ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp450UPCEAN"));
    m_reg.setReport(49, {reportHeader(0x31, {7, 0, 0, 0, 0, 0, 0, 0, 5, 4}), dataBlock(records)});

    // The same report is served to both polls. Of its eight records the last two belong to a
    // fourth pass and are dropped, which leaves six rows for each poll.
    for (const bool z : {false, true}) {
        ASSERT_TRUE(pollArea1("tEcrRptSharp450UPCByDept", z)) << "the poll is kept";
        const auto [pollId, type, counter] = lastPoll();
        EXPECT_EQ(type, z ? s("Z") : s("X"));
        EXPECT_EQ(counter, 0) << "no counter of its own";
        EXPECT_EQ(rowsOfPoll("tEcrRptSharp450UPCByDept", pollId), 6) << "three levels of two codes";
    }
    const auto& commands = m_reg.commands();
    // "0100" is what GetCode3 gives in level mode, brought about here by the 9 price bytes of
    // holdItems(true).
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [](const sim::SharpRegisterResponder::Command& c) {
        return c.params.contains("0100");
    })) << "the request asked for levels";
}
