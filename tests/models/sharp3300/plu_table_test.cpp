// The 3300 PLU codec: its record under the widths the register's allocation gives, the stamps of
// a receive, the sale prices of a send and what "PLU Changes Only" sends.
#include "models/sharp3300/plu_table.h"

#include "core/model/polls/all_polls.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "platform/db/table.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp3300_plus.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using testsupport::s;

// Register text of `chars` hex characters: two a character, "00" after the text.
QByteArray hexText(const QByteArray& text, int chars)
{
    // leftJustified pads but does not cut: "COLA" at 32 gives 434F4C41 and 24 zeros, while a text
    // of more than chars / 2 characters would overrun its area and shift all that follows.
    return text.toHex().toUpper().leftJustified(chars, '0');
}

// The 80 fixed characters of PLU 1234 with every field away from 0: department 5, entry type 2,
// taxes 1 and 3 with the sign, commission 15, scale 1 with tare table 3, price shift 2, coupon
// PLU 42, both condiment flags with table 7, menu type 1 and every zero-price flag, links 11,
// 22 and 33, recipes 1 to 5, hourly groups 1 to 3, groups 4 to 6, priority 9, kitchen printers
// 3 and 4, chit receipt and modified output, key attribute 1A and CVM character 2B.
QByteArray fixedPart(qint64 plu = 1234)
{
    // Six digits with leading zeros, 1234 as 001234, and the 74 characters below make the 80. The
    // variable areas follow at once, so the first price stands at offset 80, which is why the
    // tests read mid(80, 6).
    QByteArray fixed = QByteArray::number(plu).rightJustified(6, '0');
    // One string piece is one field or one shared byte. F9 has six bits set, for the five
    // zero-price flags and menu type 1; 13 holds scale 1 and tare table 3. A piece of another
    // length would move every offset behind it.
    fixed += "05" "02" "85" "15" "13" "00" "20" "000042" "03" "07" "F9" "11" "22" "33"
             "0001" "0002" "0003" "0004" "0005" "01" "02" "03" "04" "05" "06" "09" "34" "03" "1A" "2B";
    return fixed;
}

// Sizes of the four areas behind the fixed part, in hex characters and not in bytes. A record is
// 80 plus their sum: 6 + 32 + 16 + 32 gives 166, and 30 + 160 + 16 + 160 gives 446.
struct Widths
{
    // A price takes 6 characters, so 30 is room for five. The stock area holds stock and minimum
    // stock with 8 each; a width of 0 leaves both out of the record.
    int prices, names, stock, keyTexts;
};

// One allocation with the record it gives. The sizes are written out, not computed, so they check
// the codec's own sums: five records of 166 make 830 characters and a sixth would make 996, while
// six of 158 make 948 and still go into a block.
struct PluRecordCase
{
    std::string name;
    Widths widths;
    int recordChars;
    int perBlock; // records a send block takes
    QByteArray areas; // what follows the fixed part
    std::map<QString, QVariant> fields;
};

void PrintTo(const PluRecordCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<PluRecordCase> pluRecordCases()
{
    // Stock is seven digits and a sign character, D for minus: 0000120 with 0 is 120, 0000001 with
    // D is -1. Minimum stock is eight digits with four decimals, so 00050000 is 5 and 00000001 is
    // 0.0001. Fields the widths leave no room for read as 0 or empty, as Price 2 and Key Text2 do
    // at the default widths.
    return {
        {"DefaultWidths", {6, 32, 16, 32}, 166, 5,
         "000125" + hexText("COLA", 32) + "00001200" "00050000" + hexText("KEY COLA", 32),
         {{s("Price 1"), 1.25}, {s("Price 2"), 0.0}, {s("Price Name 1"), s("COLA")}, {s("Price Name 2"), s("")},
          {s("Stock"), 120.0}, {s("Minimum Stock"), 5.0}, {s("Key Text1"), s("KEY COLA")}, {s("Key Text2"), s("")}}},
        {"FivePricesNamesAndKeyTexts", {30, 160, 16, 160}, 446, 2,
         "000125" "000250" "000375" "000500" "999999" + hexText("ONE", 32) + hexText("TWO", 32) + hexText("THREE", 32) +
             hexText("FOUR", 32) + hexText("SIXTEEN CHARS OK", 32) + "0000001D" "00000001" + hexText("K1", 32) +
             hexText("K2", 32) + hexText("K3", 32) + hexText("K4", 32) + hexText("K5", 32),
         {{s("Price 1"), 1.25}, {s("Price 5"), 9999.99}, {s("Price Name 3"), s("THREE")},
          {s("Price Name 5"), s("SIXTEEN CHARS OK")}, {s("Stock"), -1.0}, {s("Minimum Stock"), 0.0001},
          {s("Key Text1"), s("K1")}, {s("Key Text5"), s("K5")}}},
        // A name of 24 characters makes key texts of 48, which an area of 32 cannot hold.
        {"NameWidth24", {6, 24, 16, 32}, 158, 6, "000099" + hexText("TWELVE CHARS", 24) + "00000000" "00000000" + QByteArray(32, '0'),
         {{s("Price 1"), 0.99}, {s("Price Name 1"), s("TWELVE CHARS")}, {s("Key Text1"), s("")}}},
        {"NoStock", {6, 32, 0, 32}, 150, 6, "001000" + hexText("TEA", 32) + hexText("HOT TEA", 32),
         {{s("Price 1"), 10.0}, {s("Stock"), 0.0}, {s("Minimum Stock"), 0.0}, {s("Key Text1"), s("HOT TEA")}}},
    };
}

// Runs the PLU programs of a fresh model over a temporary data folder and a clock the tests set.
// Rows are put straight into the tables, and a send goes to SEND.ECR, from which its records are
// read back. A test that sends calls allocate() first, except the one that checks the refusal,
// then emptyPlus() and addPlu(), and addSaleList() where it needs lists.
class Sharp3300PluTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp3300Classes();
        // Mid-morning, so that a sale list beginning in an hour still begins on the same day.
        m_clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 45)));
        m_ecr = tEcr::CreateModel<tEcrSharp33002A>();
        setFractional(false);
    }
    void TearDown() override
    {
        // The model goes before the databases its programs use, and both databases are closed
        // before m_root is destroyed with the fixture.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    tEcrPrgSharp3300PLU& plu(const char* className = "tEcrPrgSharp3300PLU") const
    {
        // The append and changes-only programs are fetched here too, so they must stay subclasses
        // of tEcrPrgSharp3300PLU for the cast to succeed.
        auto* prg = objectCast<tEcrPrgSharp3300PLU>(m_ecr->FindPrgByClass(className));
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }
    static void setWidths(tEcrPrgSharp3300PLU& prg, const Widths& w)
    {
        // 3, 4, 6 and 20 are the field numbers that allocate() uses as indexes, but lengths are
        // hex characters here and bytes there.
        prg.SetFieldLen(3, w.prices);
        prg.SetFieldLen(4, w.names);
        prg.SetFieldLen(6, w.stock);
        prg.SetFieldLen(20, w.keyTexts);
    }
    // What the register's system parameters say (whole units, until a test says otherwise).
    void setFractional(bool fractional) { RegisterSettings::Learn(m_ecr.get(), {fractional}); }

    QString path(const char* name) const { return QDir(m_root.path()).filePath(s(name)); }

    // The register's allocation of the PLU file with the default widths.
    void allocate(const Widths& w = {6, 32, 16, 32})
    {
        // Indexed by field number, so 21 entries reach field 20. Two hex characters make a byte:
        // the default widths become 3, 16, 8 and 16.
        std::vector<int> bytes(21, 0);
        bytes[3] = w.prices / 2;
        bytes[4] = w.names / 2;
        bytes[6] = w.stock / 2;
        bytes[20] = w.keyTexts / 2;
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp3300FileAlloc");
        // The allocation goes in as a received file, not through setWidths(), because a send
        // refuses to run until one has been saved from the register.
        workfile::write(path("ALLOC.ECR"), {allocationBlock(0x11, 1, 2000, bytes)});
        ASSERT_TRUE(alloc->FileToTbl(path("ALLOC.ECR")).ok);
    }

    db::Table& emptyPlus()
    {
        return settingrecord::emptied(plu());
    }
    void addPlu(qint64 number, double price, const QDateTime& modified)
    {
        db::Table& table = plu().OpenTable();
        table.append();
        table.setValue(s("PLU Num"), number);
        table.setValue(s("Department"), 1);
        table.setValue(s("Price Name 1"), QStringLiteral("ITEM %1").arg(number));
        table.setValue(s("Price 1"), price);
        // Set by hand, because a changes-only send compares this stamp with the time of the latest
        // transfer.
        table.setValue(s("DtModified"), modified);
        table.post();
    }
    void addSaleList(qint64 number, const QDateTime& begin, const QDateTime& end, const QByteArray& items)
    {
        tEcrPrg* sale = m_ecr->FindPrgByClass("tEcrPrgSharp3300PLUSale");
        db::Table& lists = sale->OpenTable();
        lists.append();
        lists.setValue(s("List Num"), number);
        lists.setValue(s("List Begin Date"), begin);
        lists.setValue(s("List End Date"), end);
        lists.setValue(s("List Items"), items);
        lists.post();
        sale->CloseTable();
    }
    static QByteArray saleOf(qint64 pluNumber, const char* price)
    {
        // The 9.99 matches no price the tests put into the PLU table, so a send that took the
        // wrong figure from the list would show 000999. parse() gives an optional, so price must
        // be a valid decimal text.
        return sharp::SaleListText(
            {{pluNumber, QStringLiteral("ITEM %1").arg(pluNumber), *base::Decimal::parse(s("9.99")), *base::Decimal::parse(s(price))}});
    }

    // Sends the program into SEND.ECR; the records of its data blocks in order.
    std::vector<QByteArray> send(const char* className, TransferResult* result = nullptr)
    {
        plu().CloseTable();
        const TransferResult sent = plu(className).FileFromTbl(path("SEND.ECR"), true);
        if (result != nullptr)
            *result = sent;
        // A caller that passes result looks at a failure itself; without it a failed send fails
        // the test here.
        EXPECT_TRUE(result != nullptr || sent.ok) << sent.error.toStdString();
        std::vector<QByteArray> records;
        if (!sent.ok)
            return records;
        const int size = plu(className).GetPrgRecSize();
        const std::vector<QByteArray> blocks = workfile::read(path("SEND.ECR"));
        for (std::size_t b = 1; b < blocks.size(); ++b) {
            // Two hex digits at offset 4 count the records, which begin at offset 8. With records
            // of 166 the second one starts at 8 + 166 = 174. Block 0 carries no records, hence the
            // loop from 1.
            const int count = blocks[b].mid(4, 2).toInt(nullptr, 16);
            for (int i = 0; i < count; ++i)
                records.push_back(blocks[b].mid(8 + i * size, size));
        }
        return records;
    }
    QDateTime modifiedOf(qint64 number)
    {
        db::Table& table = plu().OpenTable();
        // findKey leaves the table on the row, so a caller can read its other fields through
        // OpenTable() afterwards.
        EXPECT_TRUE(table.findKey({number}));
        return table.value(s("DtModified")).toDateTime();
    }

    // Declared first and so destroyed last, after the clock and the model.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

class Sharp3300PluRecord : public Sharp3300PluTest, public ::testing::WithParamInterface<PluRecordCase>
{
};

} // namespace

TEST_P(Sharp3300PluRecord, ReadsTheAreasTheWidthsGiveAndWritesTheRecordBack)
{
    const PluRecordCase& c = GetParam();
    tEcrPrgSharp3300PLU& prg = plu();
    setWidths(prg, c.widths);
    EXPECT_EQ(prg.GetPrgRecSize(), c.recordChars);
    EXPECT_EQ(sharp::RecordsPerSendBlock(tEcrPrgSharp3300::Policy(), prg.GetPrgRecSize(), prg.GetMaxRecsInBlk(),
                                         false, prg.GetPrgName()),
              c.perBlock);
    const QByteArray record = fixedPart() + c.areas;
    // Checks the case itself, so that a mistyped area is not taken for a codec error.
    ASSERT_EQ(record.size(), c.recordChars);

    db::Table& row = settingrecord::receive(prg, record);
    for (const auto& [field, value] : c.fields) {
        if (value.typeId() == QMetaType::Double)
            EXPECT_NEAR(row.value(field).toDouble(), value.toDouble(), 1e-9) << field.toStdString();
        else
            EXPECT_EQ(row.value(field).toString(), value.toString()) << field.toStdString();
    }
    EXPECT_EQ(row.value(s("PLU Num")).toLongLong(), 1234);
    EXPECT_EQ(row.value(s("Tare Tbl Num")).toInt(), 3);
    EXPECT_EQ(row.value(s("Output KP Num 1")).toInt(), 3);
    EXPECT_EQ(row.value(s("Key Attrib")).toInt(), 0x1A);
    EXPECT_TRUE(row.value(s("Zero Price 5")).toBool());

    // The first send can lean on the record that was received. The second has to build each
    // character from the fields, so a bit lost in decoding shows up there.
    EXPECT_EQ(settingrecord::send(prg, row), record) << "the register's own record";
    EXPECT_EQ(settingrecord::send(prg, row, true), record) << "from the fields alone";
}

// The case names become part of the test names, where gtest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Widths, Sharp3300PluRecord, ::testing::ValuesIn(pluRecordCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(Sharp3300PluTest, FractionalQuantityScalesTheStockButNotTheMinimum)
{
    setFractional(true);
    // With fractions the seven stock digits have three decimals: 0012345 with D is -12.345, where
    // whole units would give -12345. The minimum keeps four decimals under either setting, so
    // 00012345 is 1.2345.
    const QByteArray record = fixedPart() + "000125" + hexText("COLA", 32) + "0012345D" "00012345" + QByteArray(32, '0');
    db::Table& row = settingrecord::receive(plu(), record);
    EXPECT_NEAR(row.value(s("Stock")).toDouble(), -12.345, 1e-9);
    EXPECT_NEAR(row.value(s("Minimum Stock")).toDouble(), 1.2345, 1e-9);
    EXPECT_EQ(settingrecord::send(plu(), row, true), record);
}

TEST_F(Sharp3300PluTest, ReceivedRowsCountAsChangedAMinuteBeforeTheReceive)
{
    // A minute back and the seconds dropped: 10:30:45 gives 10:29, and 00:00:30 has to move to the
    // day before. Being older than the receive, the stamp keeps received rows out of the next
    // changes-only send.
    const struct
    {
        QDateTime now;
        QDateTime stamp;
    } cases[] = {
        {QDateTime(QDate(2024, 3, 15), QTime(10, 30, 45)), QDateTime(QDate(2024, 3, 15), QTime(10, 29))},
        {QDateTime(QDate(2024, 3, 15), QTime(0, 0, 30)), QDateTime(QDate(2024, 3, 14), QTime(23, 59))},
    };
    for (const auto& c : cases) {
        m_clock.setNow(c.now);
        // 86 zeros fill the areas of the default widths, 6 + 32 + 16 + 32.
        db::Table& row = settingrecord::receive(plu(), fixedPart() + QByteArray(86, '0'));
        EXPECT_EQ(row.value(s("DtModified")).toDateTime(), c.stamp);
        EXPECT_EQ(row.value(s("DtAdded")).toDateTime(), c.stamp);
        EXPECT_TRUE(row.value(s("DtDeleted")).isNull());
    }
}

TEST_F(Sharp3300PluTest, RefusesWhatTheRegisterBitsCannotHold)
{
    const struct
    {
        const char* field;
        int value;
    } cases[] = {{"Amt Entry Type", 5}, {"Tare Tbl Num", 17}, {"Scale", 4}};
    for (const auto& c : cases) {
        // A fresh valid record for each case, so that only one field is out of range.
        db::Table& row = settingrecord::receive(plu(), fixedPart() + QByteArray(86, '0'));
        row.edit();
        row.setValue(s(c.field), c.value);
        row.post();
        // The table takes the value; it is the encoder that refuses. Tare table 17 needs five
        // bits, and cut to the four of its half byte it would go out as table 1.
        EXPECT_THROW(settingrecord::send(plu(), row), EValueOutOfRange) << c.field;
    }
}

TEST_F(Sharp3300PluTest, ARunningSaleListSendsItsPriceAndStampsThePluForTheNextChangesOnlySend)
{
    allocate();
    // Late enough for five minutes to lead past midnight: 23:57:30 becomes 00:02:30, and without
    // its seconds 00:02 on the 16th.
    m_clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(23, 57, 30)));
    const QDateTime now = m_clock.now();
    emptyPlus();
    addPlu(10, 2.49, now.addDays(-2));
    addPlu(11, 0.29, now.addDays(-2));
    addPlu(12, 3.00, now.addDays(-2));
    addSaleList(1, now.addSecs(-3600), now.addSecs(3600), saleOf(10, "1.25"));
    addSaleList(2, now.addSecs(3600), now.addDays(1), saleOf(12, "2.00")); // not begun

    const std::vector<QByteArray> records = send("tEcrPrgSharp3300PLU");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].mid(80, 6), "000125");
    EXPECT_EQ(records[1].mid(80, 6), "000029");
    EXPECT_EQ(records[2].mid(80, 6), "000300");
    EXPECT_EQ(modifiedOf(12), now.addDays(-2)) << "a list that has not begun stamps nothing";
    // The stamp lies ahead of the send, so PLU 10 still counts as changed at the next changes-only
    // send, which can then restore the regular price.
    EXPECT_EQ(modifiedOf(10), QDateTime(QDate(2024, 3, 16), QTime(0, 2)));
    // Reads the row that modifiedOf(10) left current, so no other lookup may come in between.
    EXPECT_DOUBLE_EQ(plu().OpenTable().value(s("Price 1")).toDouble(), 2.49) << "the regular price stays";
}

TEST_F(Sharp3300PluTest, ChangesOnlySendsChangedRowsAndThoseOnTodaysLists)
{
    allocate();
    const QDateTime now = m_clock.now();
    emptyPlus();
    addPlu(1, 1.00, now.addSecs(-600)); // changed after the last transfer
    addPlu(2, 2.00, now.addDays(-2));   // unchanged
    addPlu(3, 3.00, now.addDays(-2));   // on a list running now
    addPlu(4, 4.00, now.addDays(-2));   // on a list beginning later today
    addPlu(5, 5.00, now.addSecs(-600)); // changed and on a running list: once, at the sale price
    addPlu(6, 6.00, now.addDays(-2));   // on a list that ended yesterday
    addSaleList(1, now.addSecs(-60), now.addSecs(3600), saleOf(3, "0.50"));
    addSaleList(2, now.addSecs(3600), now.addSecs(7200), saleOf(4, "0.40"));
    addSaleList(3, now.addSecs(-60), now.addSecs(60), saleOf(5, "0.30"));
    addSaleList(4, now.addDays(-3), now.addDays(-1), saleOf(6, "0.20"));
    // The latest transfer of the table decides, whichever program made it.
    plu().SetLastSvd(now.addDays(-5));
    // This is the later of the two transfers. Measured from the one five days ago, PLUs 2 and 6,
    // changed two days ago, would be sent as well.
    plu("tEcrPrgSharp3300PluAppend").SetLastSnt(now.addDays(-1));

    std::vector<QByteArray> records = send("tEcrPrgSharp3300PluCO");
    std::map<qint64, QByteArray> prices;
    for (const QByteArray& record : records)
        prices[record.left(6).toLongLong()] = record.mid(80, 6);
    // PLU 4 goes because its list begins today, but at its regular 4.00 as long as the list is not
    // running.
    EXPECT_EQ(prices, (std::map<qint64, QByteArray>{{1, "000100"}, {3, "000050"}, {4, "000400"}, {5, "000030"}}));
    EXPECT_EQ(modifiedOf(4), now.addDays(-2));
}

TEST_F(Sharp3300PluTest, ChangesOnlyWithNothingToSendSendsOneEmptyLastBlock)
{
    allocate();
    emptyPlus();
    addPlu(1, 1.00, m_clock.now().addDays(-2));
    plu().SetLastSvd(m_clock.now().addDays(-1));
    EXPECT_TRUE(send("tEcrPrgSharp3300PluCO").empty());
    const std::vector<QByteArray> blocks = workfile::read(path("SEND.ECR"));
    // Block 0 and one data block, whose count digits at offset 4 are 00.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].left(8), "00000001");
}

TEST_F(Sharp3300PluTest, AppendAndChangesOnlyShareThePluTableAndEndTheSendChain)
{
    auto& model = static_cast<tEcrSharp3300&>(*m_ecr);
    EXPECT_EQ(plu("tEcrPrgSharp3300PluAppend").GetPrgName(), s("PLU Append"));
    EXPECT_EQ(plu("tEcrPrgSharp3300PluCO").GetPrgName(), s("PLU Changes Only"));
    emptyPlus();
    addPlu(7, 7.00, m_clock.now());
    plu().CloseTable();
    EXPECT_EQ(plu("tEcrPrgSharp3300PluAppend").OpenTable().recordCount(), 1);
    for (const char* name : {"tEcrPrgSharp3300PluAppend", "tEcrPrgSharp3300PluCO"}) {
        // Switched on again for each program, because NextPrgClass() clears the chain as well as
        // returning no next program.
        model.SetSendChain(true);
        EXPECT_EQ(plu(name).NextPrgClass(), nullptr);
        EXPECT_FALSE(model.SendChain()) << name;
    }
}

TEST_F(Sharp3300PluTest, AnUnencodableRowSendsNothing)
{
    allocate();
    emptyPlus();
    addPlu(1, 1.00, m_clock.now());
    // 1234567 hundredths need seven digits. PLU 1 before it can be encoded, yet the whole send is
    // given up.
    addPlu(2, 12345.67, m_clock.now()); // six digits hold 9999.99
    TransferResult result;
    EXPECT_TRUE(send("tEcrPrgSharp3300PLU", &result).empty());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(s("Got Exception Converting Data, Aborting"))) << result.error.toStdString();
}

TEST_F(Sharp3300PluTest, ASendNeedsThePluFileAllocation)
{
    // No allocate() here: the program has default widths of its own, but a send must not rely on
    // them.
    emptyPlus();
    addPlu(1, 1.00, m_clock.now());
    TransferResult result;
    send("tEcrPrgSharp3300PLU", &result);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, s("Save the file allocations from the register first"));
}

TEST_F(Sharp3300PluTest, ReadsAndWritesTheRecordsTheRegisterHolds)
{
    // These records come from the simulator and not from fixedPart(), a second source the codec
    // has to agree with.
    const struct
    {
        const char* name;
        sim::PluWidths widths;
        const char* keyText;
    } cases[] = {{"166 characters", {}, "HOT"}, {"446 characters", {30, 160, 16, 160}, "HOT"},
                 {"no stock", {6, 32, 0, 32}, "HOT"}, {"names of 24", {6, 24, 16, 32}, ""}};
    for (const auto& c : cases) {
        tEcrPrgSharp3300PLU& prg = plu();
        // The same program serves each round, so the widths of the case before would otherwise
        // stay in force.
        setWidths(prg, {c.widths.prices, c.widths.names, c.widths.stock, c.widths.keyTexts});
        // PLU 7 in department 3 at 1234 hundredths, read back as 12.34. "HOT" is passed in each
        // case, but beside names of 24 it finds no room and reads back empty.
        const QByteArray record = sim::plu3300Record({7, 3, 1234, "COFFEE", "HOT"}, c.widths);
        ASSERT_EQ(record.size(), prg.GetPrgRecSize()) << c.name;
        db::Table& row = settingrecord::receive(prg, record);
        EXPECT_DOUBLE_EQ(row.value(s("Price 1")).toDouble(), 12.34) << c.name;
        EXPECT_EQ(row.value(s("Price Name 1")).toString(), s("COFFEE")) << c.name;
        EXPECT_EQ(row.value(s("Key Text1")).toString(), s(c.keyText)) << c.name;
        EXPECT_EQ(row.value(s("Department")).toInt(), 3) << c.name;
        EXPECT_EQ(row.value(s("Amt Entry Type")).toInt(), 2) << c.name;
        EXPECT_EQ(row.value(s("Key Attrib")).toInt(), 14) << c.name;
        EXPECT_TRUE(row.value(s("Zero Price 1")).toBool()) << c.name;
        EXPECT_EQ(settingrecord::send(prg, row, true), record) << c.name;
    }
}
