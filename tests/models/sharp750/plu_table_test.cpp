/*
 * Checks how PLU rows become register records: which price is sent, which rows a changes-only send
 * picks, and when a send is refused. The tests post rows and sale lists into the PC's tables, run
 * a program's send into a work file and cut the file's blocks back into records. The fixture loads
 * a file allocation first, because the field widths of a record come from it. Change times and
 * last-sent times are measured on the fake clock, and a row sent at a sale price is given a later
 * change time so that it goes out again.
 */
#include "models/sharp750/plu_table.h"

#include "core/model/sharp/file_alloc.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/work_file.h"
#include "models/sharp750/dept_table.h"
#include "platform/db/table.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/sharp750/machine_750.h"
#include "tests/support/names.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::s;

// The register's usual PLU file: field 1 of 36 bytes, one price of 3, one name of 16, stock 8.
constexpr int kRecordChars = 132;

// Holds a machine with a received allocation and an empty PLU table. Tests add rows with addPlu
// and addSaleList, call send, and look at the result through sentRecords or by opening the table
// again.
class Sharp750Plu : public Machine750Test
{
protected:
    void SetUp() override
    {
        Machine750Test::SetUp();
        // The widths add up to 3 + 36 + 3 + 16 + 8 = 66 bytes, two characters each, which gives
        // kRecordChars. In characters the number is at 0, field 1 at 6, the price at 78, the name
        // at 84 and the stock at 116; the tests cut records at these offsets.
        workfile::write(path("ALLOC.ECR"), {allocationBlock(0x11, 1, 2000, {3, 36, 0, 3, 16, 0, 8})});
        auto* alloc = objectCast<tEcrPrgSharpFileAlloc>(m_ecr->FindPrgByClass("tEcrPrgSharp750FileAlloc"));
        ASSERT_TRUE(alloc->FileToTbl(path("ALLOC.ECR")).ok);
        m_plus = &emptyTable(*program("tEcrPrgSharp750PLU002"));
    }

    QString path(const char* name) const { return QDir(m_root.path()).filePath(s(name)); }

    // Without a valid change time the row counts as changed now on the fake clock. The new row
    // stays current after the post, and a test can go on to edit it.
    void addPlu(qint64 number, double price, const QDateTime& modified = {})
    {
        m_plus->append();
        m_plus->setValue(s("PLU Num"), number);
        m_plus->setValue(s("Price Name 1"), QStringLiteral("ITEM %1").arg(number));
        m_plus->setValue(s("Price 1"), price);
        m_plus->setValue(s("DtModified"), modified.isValid() ? modified : m_clock.now());
        m_plus->post();
    }

    // Opens and closes the sale table around the one row, so the table is not left open when a
    // send follows.
    void addSaleList(qint64 number, const QDateTime& begin, const QDateTime& end, const QByteArray& items)
    {
        db::Table& lists = program("tEcrPrgSharp750PLUSale")->OpenTable();
        lists.append();
        lists.setValue(s("List Num"), number);
        lists.setValue(s("List Begin Date"), begin);
        lists.setValue(s("List End Date"), end);
        lists.setValue(s("List Items"), items);
        lists.post();
        program("tEcrPrgSharp750PLUSale")->CloseTable();
    }

    // Closes the PLU table before sending, whichever program sends, since the programs share its
    // rows. Tests reach the rows afterwards through OpenTable and not through m_plus.
    TransferResult send(const char* className)
    {
        program("tEcrPrgSharp750PLU002")->CloseTable();
        return program(className)->FileFromTbl(path("SEND.ECR"), true);
    }

    // The records of every data block sent, by PLU number.
    std::map<qint64, QByteArray> sentRecords()
    {
        std::map<qint64, QByteArray> records;
        const std::vector<QByteArray> blocks = workfile::read(path("SEND.ECR"));
        // Block 0 is the header and holds no records.
        for (std::size_t b = 1; b < blocks.size(); ++b) {
            // Two hexadecimal digits after the four-character offset give the number of records in
            // the block.
            const int count = blocks[b].mid(4, 2).toInt(nullptr, 16);
            for (int i = 0; i < count; ++i) {
                // Records follow the eight-character block head without gaps.
                const QByteArray record = blocks[b].mid(8 + i * kRecordChars, kRecordChars);
                // The number is the record's first six digits, read as decimal. A PLU sent twice
                // would leave one entry, so the size of the map counts distinct PLUs.
                records[record.left(6).toLongLong()] = record;
            }
        }
        return records;
    }

    db::Table* m_plus = nullptr;
};

// Both prices must be valid decimals, as the parse results are dereferenced unchecked.
sharp::SaleItem item(qint64 plu, const char* regular, const char* sale)
{
    return {plu, QStringLiteral("ITEM %1").arg(plu), *base::Decimal::parse(s(regular)),
            *base::Decimal::parse(s(sale))};
}

} // namespace

TEST_F(Sharp750Plu, SendsTheRunningSalePriceAndSendsThePluAgainAfterTheSale)
{
    // Late enough that the five minutes added after a sale-price send cross midnight, and with
    // seconds to drop: 23:57:30 becomes 23:57, then 00:02 on the next day.
    m_clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(23, 57, 30)));
    const QDateTime now = m_clock.now();
    addPlu(10, 2.49);
    addPlu(11, 0.29); // 0.29 x 100 is 28.999... as a double
    addPlu(12, 12.34);
    // The list with the lower number wins; an ended list and a blank list count for nothing.
    addSaleList(1, now.addDays(-3), now.addDays(-1), sharp::SaleListText({item(10, "2.49", "0.99")}));
    // PLU 10 is also in list 5 at 1.50, but list 2 comes first and gives 1.99. PLU 12 gets its
    // 9.00 from the same list, and PLU 11 is in no list.
    addSaleList(2, now.addDays(-1), now.addDays(1), sharp::SaleListText({item(12, "12.34", "9.00"), item(10, "2.49", "1.99")}));
    addSaleList(3, now.addDays(-1), now.addDays(1), {});
    addSaleList(5, now.addDays(-1), now.addDays(1), sharp::SaleListText({item(10, "2.49", "1.50")}));

    const TransferResult result = send("tEcrPrgSharp750PLU002");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const std::map<qint64, QByteArray> records = sentRecords();
    ASSERT_EQ(records.size(), 3u);
    // The price is six digits of cents: 1.99 is sent as 000199.
    EXPECT_EQ(records.at(10).mid(78, 6), "000199");
    EXPECT_EQ(records.at(11).mid(78, 6), "000029");
    EXPECT_EQ(records.at(12).mid(78, 6), "000900");

    // Sent at a sale price: changed again five minutes on (seconds dropped), so the changes-only
    // send after the sale carries the regular price.
    db::Table& table = program("tEcrPrgSharp750PLU002")->OpenTable();
    ASSERT_TRUE(table.findKey({10}));
    EXPECT_EQ(table.value(s("DtModified")).toDateTime(), QDateTime(QDate(2024, 3, 16), QTime(0, 2)));
    EXPECT_DOUBLE_EQ(table.value(s("Price 1")).toDouble(), 2.49) << "the regular price stays";
    ASSERT_TRUE(table.findKey({11}));
    // PLU 11 went out at its own price, so its change time is left alone.
    EXPECT_EQ(table.value(s("DtModified")).toDateTime(), now);
}

TEST_F(Sharp750Plu, ASalePricedPluIsStampedAgainFromTheEndOfItsSend)
{
    addPlu(10, 2.49);
    addPlu(11, 0.29);
    const QDateTime now = m_clock.now();
    addSaleList(1, now.addDays(-1), now.addDays(1), sharp::SaleListText({item(10, "2.49", "1.99")}));
    // This already stamps PLU 10 five minutes ahead, which is too early once the transfer takes
    // longer than that.
    ASSERT_TRUE(send("tEcrPrgSharp750PLU002").ok);

    // The register takes the last block seven and a half minutes later; the send's last-sent
    // time is then, and the PLU's change must lie after it.
    m_clock.advanceMs((7 * 60 + 30) * 1000);
    // Repeats the stamp from the time the transfer ended. With a start at 09:30:00 the first stamp
    // is 09:35, the end is 09:37:30 and the new stamp is 09:42.
    program("tEcrPrgSharp750PLU002")->SendEnded();
    const QDateTime ended = m_clock.now();
    db::Table& table = program("tEcrPrgSharp750PLU002")->OpenTable();
    ASSERT_TRUE(table.findKey({10}));
    const QDateTime stamped = table.value(s("DtModified")).toDateTime();
    // If the stamp lay before the last-sent time, the next changes-only send would skip the PLU
    // and the register would keep the sale price.
    EXPECT_GT(stamped, ended);
    EXPECT_EQ(stamped, QDateTime(ended.date(), QTime(ended.time().hour(), ended.time().minute())).addSecs(5 * 60));
    ASSERT_TRUE(table.findKey({11}));
    EXPECT_EQ(table.value(s("DtModified")).toDateTime(), now) << "a PLU sent at its own price keeps its time";
}

// A changes-only send compares with the last transfers of the table's other programs: on a
// machine without one of them it cannot tell what the register has, and sends nothing.
TEST_F(Sharp750Plu, ChangesOnlyFailsOnAMachineWithoutAProgramItComparesWith)
{
    addPlu(1, 1.00);
    const struct
    {
        const char* changesOnly;
        // Builds a fresh program for each case, because AddPrg takes ownership of it.
        std::function<std::unique_ptr<tEcrPrg>()> make;
        const char* missing;
    } cases[] = {
        {"PLU Changes Only", [] { return std::make_unique<tEcrPrgSharp750PluCO>(); }, "tEcrPrgSharp750PLU002"},
        {"Dept. Changes Only", [] { return std::make_unique<tEcrPrgSharp750DeptCO>(); }, "tEcrPrgSharp750Dept"},
    };
    for (const auto& c : cases) {
        tEcrSharp750RAC1A machine; // no program list but the one program added
        // The machine now owns the program; the returned pointer is good for as long as the
        // machine of this pass lives.
        tEcrPrg* changesOnly = machine.AddPrg(c.make());
        const TransferResult result = changesOnly->FileFromTbl(path("CO.ECR"), true);
        changesOnly->CloseTable();
        EXPECT_FALSE(result.ok) << c.changesOnly;
        EXPECT_EQ(result.error, QStringLiteral("%1 compares with the program %2, which this machine does not have")
                                    .arg(s(c.changesOnly), s(c.missing)));
        // The refusal leaves no work file behind that could be transmitted.
        EXPECT_FALSE(QFile::exists(path("CO.ECR")));
    }
}

TEST_F(Sharp750Plu, ChangesOnlySendsTheRowsChangedSinceTheLastPluSend)
{
    const QDateTime sent = m_clock.now();
    // Rows lie on both sides of the last send: 1 and 3 before it, 2 and 4 after it, and 5 exactly
    // on it. Only a later time counts as changed, so 5 stays out.
    addPlu(1, 1.00, sent.addSecs(-3600));
    addPlu(2, 2.00, sent.addSecs(3600));
    addPlu(3, 3.00, sent.addSecs(-7200));
    addPlu(4, 4.00, sent.addSecs(7200));
    addPlu(5, 5.00, sent); // changed by that send itself
    tEcrPrg* co = program("tEcrPrgSharp750PluCO");
    program("tEcrPrgSharp750PLU002")->SetLastSnt(sent);
    // The program's own last send is ten days old. Were it the one compared with, all five rows
    // would go out; the latest of the transfers counts.
    co->SetLastSnt(sent.addDays(-10));

    ASSERT_TRUE(send("tEcrPrgSharp750PluCO").ok);
    std::map<qint64, QByteArray> records = sentRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records.count(2) && records.count(4));

    // After a later send of the whole table by "PLU Append": the header and one empty block.
    program("tEcrPrgSharp750PluAppend")->SetLastSnt(sent.addSecs(3 * 3600));
    // The append is set at three hours after the first send, later than the newest row at two
    // hours, so no row is due.
    ASSERT_TRUE(send("tEcrPrgSharp750PluCO").ok);
    const std::vector<QByteArray> blocks = workfile::read(path("SEND.ECR"));
    ASSERT_EQ(blocks.size(), 2u);
    // Offset 0000, no records, and the flag 01 for the last block.
    EXPECT_EQ(blocks[1], "0000" "00" "01");
}

// With no earlier transfer to compare with, each row counts as changed.
TEST_F(Sharp750Plu, ChangesOnlyBeforeAnyPluSendSendsEveryRow)
{
    addPlu(1, 1.00);
    addPlu(2, 2.00);
    ASSERT_TRUE(send("tEcrPrgSharp750PluCO").ok);
    EXPECT_EQ(sentRecords().size(), 2u);
}

TEST_F(Sharp750Plu, StockTravelsInThousandthsWhenQuantitiesAreFractional)
{
    RegisterSettings::Learn(m_ecr.get(), {true});
    addPlu(7, 1.00);
    // Edits the row addPlu has just posted, which is still the current one.
    m_plus->edit();
    m_plus->setValue(s("Stock"), 12.0);
    m_plus->setValue(s("Minimum Stock"), 1.5);
    m_plus->post();

    ASSERT_TRUE(send("tEcrPrgSharp750PLU002").ok);
    const QByteArray record = sentRecords().at(7);
    // The eight stock bytes are two values of eight digits each, the stock at 116 and the minimum
    // stock at 124.
    EXPECT_EQ(record.mid(116, 8), "00120000");
    EXPECT_EQ(record.mid(124, 8), "00015000");

    // Received back: the same thousandths.
    tEcrPrgSharp750* plu = program("tEcrPrgSharp750PLU002");
    QByteArray block(tEcrFnct::kBlockBufferSize, '0');
    std::copy(record.begin(), record.end(), block.begin() + 10);
    // Emptied first, so the values read back can only come from the buffer.
    db::Table& table = emptyTable(*plu);
    table.append();
    int pos = 10;
    // BufToRec fills the row opened by append, starting at pos, so pos has to match the offset 10
    // the record was copied to.
    plu->BufToRec(table, block, pos, 0);
    table.post();
    EXPECT_DOUBLE_EQ(table.value(s("Stock")).toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(table.value(s("Minimum Stock")).toDouble(), 1.5);
}

// A send that cannot encode every record sends nothing and says why.
struct PluRefusalCase
{
    // Also becomes part of the test's name, where only letters, digits and underscores are
    // allowed.
    std::string name;
    double price;
    // When empty, no sale list is added and the PLU goes at its own price.
    QByteArray saleItems;
    // When false, the allocation loaded by SetUp is removed again.
    bool knownWidths;
    // Only a part of the message is given, as the test looks for it inside the error.
    const char* reason;
};

// Found by the test library through its argument type; a failure then prints the case name in
// place of the raw bytes.
void PrintTo(const PluRefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp750PluRefusal : public Sharp750Plu, public ::testing::WithParamInterface<PluRefusalCase>
{
};

TEST_P(Sharp750PluRefusal, SendsNothing)
{
    const PluRefusalCase& c = GetParam();
    if (!c.knownWidths) {
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp750FileAlloc");
        // Empties the allocation table, which leaves the send without field widths.
        emptyTable(*alloc);
        alloc->CloseTable();
    }
    addPlu(3, c.price);
    if (!c.saleItems.isEmpty())
        addSaleList(1, m_clock.now().addDays(-1), m_clock.now().addDays(1), c.saleItems);
    const TransferResult result = send("tEcrPrgSharp750PLU002");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(s(c.reason))) << result.error.toStdString();
    EXPECT_FALSE(QFile::exists(path("SEND.ECR")));
}

// 10000.00 would be 1000000 cents, seven digits where the field has six. The bad sale price
// "$1.x9" is listed for PLU 3, the number the test adds, so the send does meet it.
INSTANTIATE_TEST_SUITE_P(
    Plu, Sharp750PluRefusal,
    ::testing::Values(PluRefusalCase{"PriceBeyondSixDigits", 10000.00, {}, true,
                                      "Value for Price 1 must be between 0.00 and 9999.99."},
                      PluRefusalCase{"SalePriceThatIsNoCurrency", 1.00, "1\r\n3\r\nITEM\r\n$1.00\r\n$1.x9", true,
                                  "is not a currency value"},
                      PluRefusalCase{"WidthsNotYetReceived", 1.00, {}, false,
                                      "Save the file allocations from the register first"}),
    [](const ::testing::TestParamInfo<PluRefusalCase>& info) { return info.param.name; });

TEST_F(Sharp750Plu, ANewTableStartsWithOneEnabledPlu)
{
    tEcrPrgSharp750* plu = program("tEcrPrgSharp750PLU002");
    // SetUp left this table open; it is closed before the id changes, so that the next OpenTable
    // opens the table of the new id.
    plu->CloseTable();
    // A program set of its own gets a table of its own.
    plu->SetPrgId(s("Fresh"));
    db::Table& table = plu->OpenTable();
    ASSERT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.value(s("PLU Num")).toInt(), 1);
    EXPECT_EQ(table.value(s("Price Name 1")).toString(), s("PLU00001"));
    EXPECT_EQ(table.value(s("Amt Entry Type")).toInt(), 2);
    EXPECT_TRUE(table.value(s("Enabled Item Percent")).toBool());
    EXPECT_FALSE(table.value(s("Sign")).toBool());
    // The record has one price, and the name of a second one stays null rather than empty.
    EXPECT_TRUE(table.value(s("Price Name 2")).isNull());
    plu->CloseTable();
}

TEST(Sharp750SaleList, FindsThePriceOfAPluInItsItems)
{
    const QByteArray items =
        sharp::SaleListText({item(100, "3.00", "2.50"), item(10, "1234.00", "1199.99"), item(1, "1", "0.5")});
    // Prices are normalised to two decimals with sign and grouping, so "1" becomes "$1.00". The
    // items keep the order given and are not sorted by number.
    EXPECT_EQ(items.toStdString(), "3\r\n100\r\nITEM 100\r\n$3.00\r\n$2.50\r\n10\r\nITEM 10\r\n$1,234.00\r\n$1,199.99\r\n"
                     "1\r\nITEM 1\r\n$1.00\r\n$0.50");
    EXPECT_EQ(sharp::SalePriceInList(items, 10), base::Decimal::parse(s("1199.99")));
    EXPECT_EQ(sharp::SalePriceInList(items, 1), base::Decimal::parse(s("0.50")));
    EXPECT_EQ(sharp::SalePriceInList(items, 2), std::nullopt) << "no partial match of 100";
    // A list emptied in the form and one that was never filled both answer with no price.
    EXPECT_EQ(sharp::SalePriceInList("0", 1), std::nullopt);
    EXPECT_EQ(sharp::SalePriceInList({}, 1), std::nullopt);
}
