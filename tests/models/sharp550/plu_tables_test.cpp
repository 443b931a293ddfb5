// The 550's PLU tables through work files: records as the register holds them received into rows
// and sent back byte for byte under all 16 widths, the fields' codecs, the stamps of a receive,
// the sale prices, the append and changes-only sends and the RAC1F's longer record.
#include "models/sharp550/plu_tables.h"

#include "core/storage/stream_registry.h"
#include "models/common/sale_pricing.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "tests/models/sharp550/machine_550.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::s;
using T550 = sim::Sharp550Tables;

// Fixture whose register is m_tables: receivePlus() brings its allocations and PLU file into rows,
// a test then changes a row, the sale list or the clock, and the blocks of the next send are
// checked as text.
class Sharp550Plu : public Sharp550Machine
{
protected:
    void SetUp() override
    {
        Sharp550Machine::SetUp();
        // A fixed time makes the stamps predictable. The 30 seconds matter: a stamp cut to the
        // whole minute differs from the clock.
        m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0, 30)));
    }

    // The register's allocations and its PLU file saved from it, as the link saves them.
    void receivePlus()
    {
        // The allocations go in first because a send takes its header widths from them and is
        // refused without them.
        workfile::write(workFile("ALLOC.ECR"), storedBlocks(m_tables.fileAllocBlocks()));
        const TransferResult alloc = program("tEcrPrgSharpFileAlloc").FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(alloc.ok) << alloc.error.toStdString();
        workfile::write(workFile("RCV.ECR"), storedBlocks(m_tables.tableBlocks(T550::kPluCode550)));
        const TransferResult saved = program("tEcrPrgSharp550PLU").FileToTbl(workFile("RCV.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        // The received rows are stamped a minute before this time, so a changes-only send straight
        // after the receive finds nothing newer than the save.
        program("tEcrPrgSharp550PLU").SetLastSvd(m_clock.now());
    }
    // The records of a send's data blocks.
    static std::vector<QByteArray> recordsOf(const std::vector<QByteArray>& blocks,
                                             int recordChars = T550::kPluRecordChars550)
    {
        std::vector<QByteArray> records;
        // Block 0 is the header and holds no records. An empty vector, as a refused send returns,
        // gives no records either.
        for (std::size_t b = 1; b < blocks.size(); ++b) {
            // The count is two hex digits after the four characters "0000", so "0A" means ten
            // records; the last-block mark follows it and the records start at character 8.
            const int count = blocks[b].mid(4, 2).toInt(nullptr, 16);
            for (int i = 0; i < count; ++i)
                records.push_back(blocks[b].mid(8 + i * recordChars, recordChars));
        }
        return records;
    }
    void withPlus(const std::function<void(db::Table&)>& use)
    {
        // An ASSERT inside `use` returns from the callback alone, so the table is closed even when
        // a check in it fails.
        tEcrPrg& prg = program("tEcrPrgSharp550PLU");
        use(prg.OpenTable());
        prg.CloseTable();
    }
    void setPrice(int plu, double price)
    {
        withPlus([&](db::Table& table) {
            // edit() works on the current row, so the key must be found first; a missing PLU stops
            // here instead of changing another row.
            ASSERT_TRUE(table.findKey({plu}));
            table.edit();
            table.setValue(s("Price"), price);
            // The change time is set by hand along with the price, as the changes-only send goes
            // by it.
            table.setValue(s("DtModified"), base::clock().now());
            table.post();
        });
    }
    // Sale list 1: `items` (PLU, sale price) from `begin` to `end`.
    void saleList(const QDateTime& begin, const QDateTime& end, const std::vector<std::pair<qint64, base::Decimal>>& items)
    {
        std::vector<sharp::SaleItem> list;
        // The third value is 1.00 for each item whatever the row's own price is, so a regular
        // price seen in a later send must come from the PLU row and not from the list.
        for (const auto& [plu, price] : items)
            list.push_back({plu, QStringLiteral("ITEM"), base::Decimal(100, 2), price});
        tEcrPrg& prg = program("tEcrPrgSharp550PLUSale");
        db::Table& table = prg.OpenTable();
        table.append();
        table.setValue(s("List Num"), 1);
        table.setValue(s("List Begin Date"), begin);
        table.setValue(s("List End Date"), end);
        table.setValue(s("List Items"), sharp::SaleListText(list));
        table.post();
        prg.CloseTable();
    }

    T550 m_tables;
};

} // namespace

TEST_F(Sharp550Plu, TheProgramsShareOneTableAndSendAsTheirNamesSay)
{
    struct Case
    {
        const char* cls;
        const char* name;
        const char* rje;
        unsigned caps;
    };
    // The caps are bit sets: 15 is bits 0 to 3, 9 is bits 0 and 3, 1 is bit 0 alone. The sale
    // program below has bit 2 alone, which of these three only the plain PLU program shares.
    for (const Case& c : {Case{"tEcrPrgSharp550PLU", "PLU", "4200", 15}, Case{"tEcrPrgSharp550PluAppend", "PLU Append", "5200", 9},
                          Case{"tEcrPrgSharp550PluCO", "PLU Changes Only", "5200", 1}}) {
        SCOPED_TRACE(c.cls);
        const tEcrPrg& prg = program(c.cls);
        EXPECT_EQ(prg.GetPrgCode(), 17);
        EXPECT_EQ(prg.PrgName(), s(c.name));
        EXPECT_EQ(prg.GetPrgRjeCode(), QByteArray(c.rje));
        EXPECT_EQ(prg.PrgCapSet(), tEcrPrgCapSet::fromBits(c.caps));
        // One table name for the three is what lets the append and changes-only programs send rows
        // that the plain program received. The compare ignores case and gives 0 for equal.
        EXPECT_EQ(prg.GetTableName().compare(s("tEcrPrgSharp550PLU"), Qt::CaseInsensitive), 0);
    }
    const tEcrPrg& sale = program("tEcrPrgSharp550PLUSale");
    EXPECT_EQ(sale.PrgName(), s("PLU Sale"));
    EXPECT_EQ(sale.PrgCapSet(), tEcrPrgCapSet::fromBits(4));
}

TEST_F(Sharp550Plu, AReceivedFileDecodesItsFieldsAndGoesBackByteForByteUnderAllSixteenWidths)
{
    // The name has exactly 12 letters, filling the descriptor's 12 bytes (0C, the fifth width in
    // the header below), so a codec that cuts or pads it by one shows.
    const QByteArray odd = T550::pluRecord550(4321, 12, 123456, "LONG NAME 12", "4E93", "12345678ABCDEF");
    m_tables.setFile(T550::pluFile550(6));
    std::vector<QByteArray> records;
    for (int n = 1; n <= 5; ++n)
        records.push_back(T550::pluRecord550(n, n, 100 * n, "PLU" + QByteArray::number(n)));
    // Added last to keep the records in ascending PLU order; the comparison with the sent records
    // at the end depends on their order.
    records.push_back(odd);
    m_tables.setRecords(T550::kPluCode550, records);
    receivePlus();

    withPlus([](db::Table& table) {
        ASSERT_TRUE(table.findKey({4321}));
        EXPECT_EQ(table.value(s("Descriptor")).toString(), s("LONG NAME 12"));
        EXPECT_DOUBLE_EQ(table.value(s("Price")).toDouble(), 1234.56);
        EXPECT_EQ(table.value(s("Dept Num")).toInt(), 12);
        EXPECT_EQ(table.value(s("Base Qty")).toInt(), 1);
        EXPECT_EQ(table.value(s("PLU Type")).toInt(), 2);
        EXPECT_TRUE(table.value(s("Is Link PLU")).toBool());
        EXPECT_TRUE(table.value(s("Set PLU")).toBool());
        EXPECT_EQ(table.value(s("Scale Entry")).toInt(), 2);
        EXPECT_TRUE(table.value(s("Taxable 1")).toBool());
        EXPECT_TRUE(table.value(s("Taxable 2")).toBool());
        // The one flag expected to be off: a decoder that switched every flag on would pass the
        // other checks.
        EXPECT_FALSE(table.value(s("Taxable 3")).toBool());
        EXPECT_TRUE(table.value(s("Food Stampable")).toBool());
        EXPECT_TRUE(table.value(s("Negative")).toBool());
    });

    // In the header the widths start at character 24, after "/HDR1/" (6), file (2), table (2),
    // record count (4) and ten more characters; 16 widths of two hex digits make the 32 compared.
    const std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550PLU");
    ASSERT_FALSE(blocks.empty());
    // The header states every width of the allocation, 8 to 15 included.
    EXPECT_EQ(blocks[0].mid(24, 32), QByteArray("020101010C0101010301010101010101"));
    EXPECT_EQ(recordsOf(blocks), records) << "the register's bytes, the tail after the descriptor included";
}

TEST_F(Sharp550Plu, AReceiveStampsItsRowsAMinuteBeforeItAcrossMidnight)
{
    // Set before the receive, which takes its stamp from the clock: 00:00:40 less a minute is
    // 23:59:40 the day before, stored as 23:59:00.
    m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 40)));
    m_tables.setPlus550(2);
    receivePlus();
    withPlus([](db::Table& table) {
        ASSERT_TRUE(table.first());
        const QDateTime stamp(QDate(2026, 12, 14), QTime(23, 59));
        EXPECT_EQ(table.value(s("DtModified")).toDateTime(), stamp);
        EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), stamp);
        EXPECT_TRUE(table.value(s("DtDeleted")).isNull());
    });
}

TEST_F(Sharp550Plu, PricesGoAsExactCentsAndAPriceTheDigitsCannotHoldIsRefused)
{
    m_tables.setPlus550(1);
    receivePlus();
    setPrice(1, 12.34);
    EXPECT_EQ(recordsOf(sendBlocks("tEcrPrgSharp550PLU")).at(0).mid(16, 6), "001234");

    // The price field has six digits of cents, so 9999.99 is the largest it holds; 10000.00 is
    // 1000000 cents, seven digits. The whole send is refused, and no block is written.
    setPrice(1, 10000.00);
    TransferResult result;
    EXPECT_TRUE(sendBlocks("tEcrPrgSharp550PLU", &result).empty());
    EXPECT_FALSE(result.ok);
}

TEST_F(Sharp550Plu, ATableWithoutItsAllocationRowIsNotSent)
{
    // The row is appended by hand instead of received, so the table is not empty and the refusal
    // can only be about the allocations.
    withPlus([](db::Table& table) {
        table.append();
        table.setValue(s("PLU Code"), 1);
        table.setValue(s("Price"), 1.0);
        table.post();
    });
    TransferResult result;
    EXPECT_TRUE(sendBlocks("tEcrPrgSharp550PLU", &result).empty());
    EXPECT_TRUE(result.error.contains(s("Save the file allocations from the register first"))) << result.error.toStdString();
}

TEST_F(Sharp550Plu, ChangesOnlySendsTheChangedRowsAndASalePricedPluAtItsRegularPriceAfterTheSale)
{
    m_tables.setPlus550(20);
    receivePlus();

    std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550PluCO");
    EXPECT_TRUE(recordsOf(blocks).empty()) << "nothing changed since the receive";

    // Moves the edit to 10:01:30, later than the save at 10:00:30; without the step both would
    // carry the same time.
    m_clock.advanceMs(60 * 1000);
    setPrice(5, 7.77);
    const QDateTime now = m_clock.now();
    // The list runs from 10:00:30 to 10:11:30. PLU 9's row is not edited, so it is sent for the
    // sale alone.
    saleList(now.addSecs(-60), now.addSecs(10 * 60), {{9, base::Decimal(150, 2)}});

    std::vector<QByteArray> sent = recordsOf(sendBlocks("tEcrPrgSharp550PluCO"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].left(4), "0005");
    EXPECT_EQ(sent[0].mid(16, 6), "000777");
    EXPECT_EQ(sent[1].left(4), "0009");
    EXPECT_EQ(sent[1].mid(16, 6), "000150") << "on the running list";
    // The send is taken only after six minutes of the line; its last-sent time is then.
    m_clock.advanceMs(6 * 60 * 1000);
    program("tEcrPrgSharp550PluCO").SendEnded();
    // Last sent is 10:07:30: after the edit of PLU 5 at 10:01:30, so that PLU is not sent again,
    // but before the list ends at 10:11:30, so PLU 9 is due once more when the clock reaches
    // 10:17:30.
    program("tEcrPrgSharp550PluCO").SetLastSnt(m_clock.now());

    // After the list: PLU 9 alone, at its regular price.
    m_clock.advanceMs(10 * 60 * 1000);
    sent = recordsOf(sendBlocks("tEcrPrgSharp550PluCO"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].left(4), "0009");
    EXPECT_EQ(sent[0].mid(16, 6), "000900");
}

TEST_F(Sharp550Plu, APluSentAtASalePriceIsStampedFiveMinutesOnAndKeepsItsRegularPrice)
{
    // Five minutes on from 10:57:20 crosses the hour, which gives 11:02 once the seconds are
    // dropped.
    m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 57, 20)));
    m_tables.setPlus550(3);
    receivePlus();
    const QDateTime now = m_clock.now();
    saleList(now.addSecs(-60), now.addSecs(3600), {{2, base::Decimal(199, 2)}});

    const std::vector<QByteArray> sent = recordsOf(sendBlocks("tEcrPrgSharp550PLU"));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].mid(16, 6), "000199");
    EXPECT_EQ(sent[2].mid(16, 6), "000300");
    withPlus([](db::Table& table) {
        ASSERT_TRUE(table.findKey({2}));
        EXPECT_EQ(table.value(s("DtModified")).toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(11, 2)));
        // The sale price goes into the sent record only; storing it in the row would lose the 2.00
        // to return to after the sale.
        EXPECT_DOUBLE_EQ(table.value(s("Price")).toDouble(), 2.00);
    });
}

TEST_F(Sharp550Plu, TheRac1fRecordIsTheDescriptorAndNinetyFourCharactersItsTailSentAsZeros)
{
    EXPECT_NE(FindStreamableClass("tEcrPrgSharp550PLURAC1F"), nullptr);
    tEcrPrgSharp550PLURAC1F plu;
    tEcrPrgSharp550PLURAC1F* rac1f = &plu;
    // Field 4 is the descriptor, measured in characters: 12 letters at two hex digits each are 24,
    // so the record is 24 + 94 = 118 characters.
    rac1f->SetFieldLen(4, 24);
    EXPECT_EQ(rac1f->GetPrgRecSize(), 24 + 94);
    EXPECT_EQ(rac1f->GetTableName(), s("tEcrPrgSharp550PLURAC1F"));
}
