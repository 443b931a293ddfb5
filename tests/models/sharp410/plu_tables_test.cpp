// The 410's and 420's PLU and PLU/UPC tables through work files: records as the register holds
// them received into rows and sent back, the fields' codecs, the item numbers of the RCC2A,
// the sale prices and stamps, and the append and changes-only sends.
#include "models/sharp410/plu_tables.h"

#include "core/model/sharp/register_settings.h"
#include "core/model/tecr.h"
#include "core/model/work_file.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/fixture_import.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testsupport::s;
using Sim410 = sim::Sharp410Tables;

// Drives the table programs through work files alone: rows come in by a receive from RECV.ECR or
// by hand through addPlu, a send writes SEND.ECR, and recordsOf cuts the records out of that
// file's blocks for comparison. Rows, learned settings and kept widths belong to the current
// machine, so a test that needs another model calls make before it fills a table.
class Sharp410Plu : public Sharp410Machine
{
protected:
    QString workFile(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    // Returns a reference, so the class must be one that the current machine's model has; the
    // expectation names the class that was not found.
    tEcrPrg& prg(const char* className)
    {
        tEcrPrg* found = m_ecr->FindPrgByClass(className);
        EXPECT_NE(found, nullptr) << className;
        return *found;
    }

    // Receives the PLU file the register holds as `records`, with its widths (the defaults when
    // none are given).
    TransferResult receive(const char* className, const std::vector<QByteArray>& records, bool rcc2A,
                           const std::vector<int>& widths = {})
    {
        Sim410 tables;
        // An empty `widths` stands for the defaults of the ROM, so the flag and the records have
        // to agree on the record length.
        tables.setPlus410(records, rcc2A, widths);
        workfile::write(workFile("RECV.ECR"), storedBlocks(tables.tableBlocks(Sim410::kPluCode)));
        return prg(className).FileToTbl(workFile("RECV.ECR"));
    }

    // The blocks a send of the program writes; empty when it failed (its text in `error`).
    std::vector<QByteArray> sentBlocks(const char* className, QString* error = nullptr)
    {
        const TransferResult sent = prg(className).FileFromTbl(workFile("SEND.ECR"), true);
        if (error != nullptr)
            *error = sent.error;
        // Every send of a test writes to the same path, so the file is read only after a send that
        // succeeded; otherwise the blocks of an earlier send could pass for this one's.
        return sent.ok ? workfile::read(workFile("SEND.ECR")) : std::vector<QByteArray>{};
    }

    // The records of a send's data blocks, of `recordChars` each.
    static std::vector<QByteArray> recordsOf(const std::vector<QByteArray>& blocks, int recordChars)
    {
        std::vector<QByteArray> records;
        // Block 0 is the header with the widths and holds no records, so the data starts at block
        // 1.
        for (std::size_t b = 1; b < blocks.size(); ++b) {
            // Characters 4 and 5 are the record count in hex, 6 and 7 the last-block flag, and the
            // records start at 8. "0600" is six records with more to follow, "0101" one record in
            // the last block. With 146 characters a record, the second one starts at 154.
            const int count = blocks[b].mid(4, 2).toInt(nullptr, 16);
            for (int i = 0; i < count; ++i)
                records.push_back(blocks[b].mid(8 + i * recordChars, recordChars));
        }
        return records;
    }

    // An ASSERT that fails inside `use` leaves only the lambda, so the table is still closed and
    // the test body runs on.
    void withTable(const char* className, const std::function<void(db::Table&)>& use)
    {
        tEcrPrg& program = prg(className);
        use(program.OpenTable());
        program.CloseTable();
    }

    // "Fractional Quantity" of the register's system parameters, as read from it.
    void setFractional(const QVariant& value) { RegisterSettings::Learn(m_ecr.get(), {value}); }

    // A new row of the PLU table, its other fields as a new row leaves them.
    void addPlu(const char* className, qint64 code, const std::function<void(db::Table&)>& fill,
                const char* type = nullptr)
    {
        withTable(className, [&](db::Table& table) {
            table.append();
            table.setValue(s("PLU Code"), code);
            // A null type leaves the field as a new row has it, while an empty string is written
            // as a blank type; the item number cases rely on that difference.
            if (type != nullptr)
                table.setValue(s("Type"), s(type));
            table.setValue(s("Descriptor"), s("ITEM"));
            // Runs after the descriptor is set, so a case can put its own in place of ITEM, as the
            // descriptor cases do.
            fill(table);
            table.post();
        });
    }

    // Sale list 1 of the machine's sale table: `items` (PLU, sale price) from `begin` to `end`.
    void saleList(const char* saleClass, const QDateTime& begin, const QDateTime& end,
                  const std::vector<std::pair<qint64, base::Decimal>>& items)
    {
        std::vector<sharp::SaleItem> list;
        // Each item carries a regular price of 1.00 in the list, whatever the PLU's row says. The
        // tests give the rows other prices, such as 1.42 or 3.00, so a price taken from the wrong
        // place shows.
        for (const auto& [plu, price] : items)
            list.push_back({plu, QStringLiteral("ITEM"), base::Decimal(100, 2), price});
        withTable(saleClass, [&](db::Table& table) {
            table.append();
            table.setValue(s("List Num"), 1);
            table.setValue(s("List Begin Date"), begin);
            table.setValue(s("List End Date"), end);
            // The whole list is one text field of the row, so its prices go through text on their
            // way to the send.
            table.setValue(s("List Items"), sharp::SaleListText(list));
            table.post();
        });
    }
};

// --- Round trips -------------------------------------------------------------------------------

struct RoundTrip410
{
    // Becomes part of the test's name, so it must be unique in its table and made of letters,
    // digits or underscores.
    std::string name;
    // A function rather than a reference, so that the class is asked for when the test runs and
    // not while the static table is being built.
    const TClass* (*model)();
    const char* plu;
    const char* append;
    bool rcc2A;
    std::vector<int> widths; // none: the defaults
    // Two characters for each byte of the widths: 3+8+6+16+4+12 is 49 bytes, so 98 characters.
    int recordChars;
    // How many whole records fit in 992 characters: 6 of 146 or 162, 10 of 98, 4 of 242.
    int perBlock;
};

// Found by GoogleTest through the parameter's type, so a failure shows the case's name instead of
// the bytes of the struct.
void PrintTo(const RoundTrip410& c, std::ostream* os)
{
    *os << c.name;
}

// Adds only the parameter interface, because Sharp410Plu already brings the test base class and is
// used by plain TEST_F tests as well.
class Sharp410PluRoundTrip : public Sharp410Plu, public ::testing::WithParamInterface<RoundTrip410>
{
};

// Each ROM once with its default widths and once with others, a tail shorter or longer than the
// default. A change to a width list changes both numbers at the end of its line.
const RoundTrip410 kRoundTrips410[] = {
    {"Rcc1ADefaultWidths", [] { return &tEcrSharp4101A::StaticClass(); }, "tEcrPrgSharp410PLU", "tEcrPrgSharp410PLUAppend", false, {}, 146, 6},
    {"Rcc1AShortTail", [] { return &tEcrSharp4201A::StaticClass(); }, "tEcrPrgSharp420PLU", "tEcrPrgSharp420PLUAppend",
     false, {3, 8, 0, 6, 16, 0, 4, 0, 12, 0}, 98, 10},
    {"Rcc2ADefaultWidths", [] { return &tEcrSharp4102A::StaticClass(); }, "tEcrPrgSharp410PLU2A", "tEcrPrgSharp410PLUAppend2A", true, {},
     162, 6},
    {"Rcc2AWideTail", [] { return &tEcrSharp4202A::StaticClass(); }, "tEcrPrgSharp420PLU2A",
     "tEcrPrgSharp420PLUAppend2A", true, {7, 9, 3, 6, 16, 0, 4, 0, 18, 18, 40}, 242, 4},
};

} // namespace

// Three things have to survive the way through the table: the widths, the split into blocks and
// every character of the records, including the tail after the fields.
TEST_P(Sharp410PluRoundTrip, TheRegistersRecordsGoBackByteForByteUnderItsWidths)
{
    const RoundTrip410& c = GetParam();
    make(*c.model());
    // The fields take 74 characters in an RCC1A record and 90 in an RCC2A one; the rest is tail.
    // That gives 72 for the defaults, 24 for the short tail and 152 for the wide one.
    const int tail = c.recordChars - (c.rcc2A ? 90 : 74);
    const std::vector<QByteArray> records = Sim410::pluRecords410(25, c.rcc2A, tail);
    ASSERT_TRUE(receive(c.plu, records, c.rcc2A, c.widths));
    withTable(c.plu, [](db::Table& table) { EXPECT_EQ(table.recordCount(), 25); });

    const std::vector<QByteArray> blocks = sentBlocks(c.plu);
    ASSERT_FALSE(blocks.empty());
    Sim410 tables;
    tables.setPlus410(records, c.rcc2A, c.widths);
    // Only the header from character 24 on is compared, the part with the widths.
    EXPECT_EQ(blocks[0].mid(24), tables.tableBlocks(Sim410::kPluCode)[0].mid(24)) << "the register's widths";
    // Rounds up and adds the header: 25 records at 6 a block make 5 data blocks and 6 in all, at
    // 10 a block 4 in all, at 4 a block 8 in all.
    EXPECT_EQ(blocks.size(), 1u + (25 + c.perBlock - 1) / c.perBlock);
    EXPECT_EQ(recordsOf(blocks, c.recordChars), records);
    // The append sends the same table under the widths the PLU program's receive kept.
    const std::vector<QByteArray> appended = sentBlocks(c.append);
    ASSERT_FALSE(appended.empty());
    EXPECT_EQ(appended[0].mid(24), blocks[0].mid(24));
    EXPECT_EQ(recordsOf(appended, c.recordChars), records);
}

INSTANTIATE_TEST_SUITE_P(Widths, Sharp410PluRoundTrip, ::testing::ValuesIn(kRoundTrips410),
                         [](const ::testing::TestParamInfo<RoundTrip410>& info) { return info.param.name; });

// --- The fields ------------------------------------------------------------------------------------

namespace {

// One row's field and the characters its record carries for it (or the refusal's words).
struct Field410
{
    std::string name;
    const char* field;
    QVariant value;
    int at;            // in an RCC1A record
    QByteArray chars;  // empty: the send is refused
    // Has to be given wherever `chars` is empty, since the refused branch searches the error for
    // it.
    const char* refusal = nullptr;
};

void PrintTo(const Field410& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp410PluFields : public Sharp410Plu, public ::testing::WithParamInterface<Field410>
{
};

// Prices are six digits of cents: 9999.99 just fits, 10000.00 would need a seventh. 12.345 is
// 1234.5 cents and goes to the even 1234, as a base quantity of 2.5 goes to 2. Text is two hex
// digits a character, always sixteen characters. Stock is seven digits and a last character, D
// when negative, so -2.5 is 2500 thousandths and "0002500D".
const Field410 kFields410[] = {
    {"PriceInCents", "Price 1", 12.34, 22, "001234"},
    {"PriceRoundedHalfEven", "Price 2", 12.345, 28, "001234"},
    {"PriceOfSixDigits", "Price 1", 9999.99, 22, "999999"},
    {"NegativePriceRefused", "Price 1", -5.0, 22, {}, "Price 1"},
    {"PriceTooLargeRefused", "Price 2", 10000.0, 28, {}, "Price 2"},
    {"ShortDescriptorPaddedWithBlanks", "Descriptor", QStringLiteral("COLA"), 34,
     "434F4C41202020202020202020202020"},
    {"LongDescriptorCut", "Descriptor", QStringLiteral("ABCDEFGHIJKLMNOPQRST"), 34,
     "4142434445464748494A4B4C4D4E4F50"},
    {"NegativeStockInThousandths", "Stock Quantity", -2.5, 66, "0002500D"},
    {"LargestStock", "Stock Quantity", 9999.999, 66, "99999990"},
    {"OpenAndPresetInBitsZeroAndOne", "Amount Entry Type", 3, 10, "03"},
    {"BaseQuantityRounded", "Base Quantity", 2.6, 8, "03"},
    {"BaseQuantityHalfToEven", "Base Quantity", 2.5, 8, "02"},
    {"DepartmentTooLargeRefused", "Dept Num", 123, 6, {}, "Dept Num"},
};

} // namespace

TEST_P(Sharp410PluFields, AFieldGoesToItsCharactersOrIsRefusedAndNothingIsSent)
{
    const Field410& c = GetParam();
    // The stock cases expect thousandths; without the flag the quantity would go out in whole
    // units.
    setFractional(true);
    addPlu("tEcrPrgSharp410PLU", 42, [&](db::Table& table) { table.setValue(s(c.field), c.value); });
    QString error;
    const std::vector<QByteArray> blocks = sentBlocks("tEcrPrgSharp410PLU", &error);
    // A refusal fails the whole send, so there are no records to look at and the case ends with
    // the error text.
    if (c.chars.isEmpty()) {
        EXPECT_TRUE(blocks.empty());
        EXPECT_TRUE(error.startsWith(s("Got Exception Converting Data, Aborting"))) << error.toStdString();
        EXPECT_TRUE(error.contains(s(c.refusal))) << error.toStdString();
        return;
    }
    // Nothing was received on this machine, so the send uses the default widths, which make 146
    // characters a record.
    const std::vector<QByteArray> records = recordsOf(blocks, 146);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].mid(c.at, c.chars.size()), c.chars);
    // 74 characters of fields and 72 of tail fill the 146; a row that never came from a register
    // has zeros there.
    EXPECT_EQ(records[0].mid(74), QByteArray(72, '0')) << "a new row's characters after the fields";
}

INSTANTIATE_TEST_SUITE_P(Cases, Sharp410PluFields, ::testing::ValuesIn(kFields410),
                         [](const ::testing::TestParamInfo<Field410>& info) { return info.param.name; });

// The PLU table and the PLU report read one flag one way: thousandths when it is set, units when
// it is off or blank.
TEST_F(Sharp410Plu, StockAndReportQuantitiesTakeOneScaleFromTheFlagSetOffOrBlank)
{
    QString error;
    std::optional<sim::ReportFixture> poll = sim::readReportFixture(
        QStringLiteral(KERVALE_SHARP410_FIXTURES "/reports/tEcrRptSharp410PLU.blocks"), &error);
    ASSERT_TRUE(poll.has_value()) << error.toStdString();
    poll->fractional.reset(); // each case sets the flag itself
    struct Flag
    {
        QVariant value;
        double stock;
        const char* quantity; // of the report's first PLU, 0001234C
    };
    for (const Flag& flag :
         {Flag{true, -2.5, "| Quantity=1.234 |"}, Flag{QVariant(), -2500.0, "| Quantity=1234 |"},
          Flag{false, -2500.0, "| Quantity=1234 |"}}) {
        SCOPED_TRACE(flag.value.toString().toStdString());
        setFractional(flag.value);
        // One stored number, -2500, is read as -2.5 with the flag set and as -2500 without it.
        Sim410::Plu410 plu{.code = "000042", .name = "COLA", .stock = -2500};
        // A tail of letters differs from the zeros of a new row, so the comparison after the send
        // also shows that the received tail was kept.
        const QByteArray record = Sim410::plu410(plu, false) + QByteArray(72, 'A');
        ASSERT_TRUE(receive("tEcrPrgSharp410PLU", {record}, false));
        withTable("tEcrPrgSharp410PLU", [&](db::Table& table) {
            ASSERT_TRUE(table.first());
            EXPECT_DOUBLE_EQ(table.value(s("Stock Quantity")).toDouble(), flag.stock);
        });
        // Sending must undo the scale the receive applied, so the same record comes back for each
        // state of the flag. It is also the only record, though every pass receives into the same
        // table.
        EXPECT_EQ(recordsOf(sentBlocks("tEcrPrgSharp410PLU"), 146), std::vector<QByteArray>{record});

        tEcrRpt* report = m_ecr->FindRptByClass("tEcrRptSharp410PLU");
        ASSERT_NE(report, nullptr);
        // The same flag now scales the report: its quantity 0001234C becomes 1.234 or 1234.
        const QString rows = sim::importFixtureRows(*report, *poll, m_root.path());
        EXPECT_TRUE(rows.contains(s(flag.quantity))) << rows.toStdString();
    }
}

TEST_F(Sharp410Plu, AReceiveStampsItsRowsAMinuteBeforeItBeganAndAnEntryTypeComesBackFromTwoBits)
{
    // Half a minute past midnight: one minute earlier is 23:59:30 of the day before, and without
    // the seconds 23:59, so the date has to change too.
    m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 30)));
    // 0x1F has its low five bits set. The low three make type 7, of which the row keeps bits 0 and
    // 1, hence the 3 below; bits 3 and 4 are the link and set flags.
    Sim410::Plu410 plu{.code = "000007", .name = "TEA", .flags = 0x1F}; // type 7, link and set PLU
    ASSERT_TRUE(receive("tEcrPrgSharp410PLU", {Sim410::plu410(plu, false) + QByteArray(72, '0')}, false));
    withTable("tEcrPrgSharp410PLU", [](db::Table& table) {
        ASSERT_TRUE(table.first());
        const QDateTime stamp(QDate(2026, 12, 14), QTime(23, 59));
        EXPECT_EQ(table.value(s("DtModified")).toDateTime(), stamp);
        EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), stamp);
        EXPECT_TRUE(table.value(s("DtDeleted")).isNull());
        EXPECT_EQ(table.value(s("Amount Entry Type")).toInt(), 3);
        EXPECT_TRUE(table.value(s("Link PLU")).toBool());
        EXPECT_TRUE(table.value(s("Set PLU")).toBool());
        // The blanks that pad the name in the record stay in the row; the receive does not trim
        // them.
        EXPECT_EQ(table.value(s("Descriptor")).toString(), s("TEA             "));
    });
}

TEST_F(Sharp410Plu, WidthsTooNarrowForTheFieldsAreRefusedBeforeARecordIsRead)
{
    Sim410::Plu410 plu{.code = "000007", .name = "TEA"};
    const TransferResult received =
        receive("tEcrPrgSharp410PLU", {Sim410::plu410(plu, false).left(60)}, false, {3, 8, 0, 6, 13});
    EXPECT_FALSE(received.ok);
    EXPECT_TRUE(received.error.contains(s("cannot hold its fields"))) << received.error.toStdString();
}

// --- Item numbers of the RCC2A -----------------------------------------------------------------------

namespace {

struct Item410
{
    std::string name;
    const char* type;
    qint64 code;
    QByteArray digits;    // sent
    // Differs from `type` where a blank type was sent with digits that read as a PLU.
    const char* readType; // read back from the digits
    qint64 readCode;
};

void PrintTo(const Item410& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp410PluItems : public Sharp410Plu, public ::testing::WithParamInterface<Item410>
{
protected:
    void SetUp() override
    {
        Sharp410Plu::SetUp();
        // The base SetUp has to run first; this then puts an RCC2A model in place, whose PLU table
        // has the Type field.
        make(tEcrSharp4102A::StaticClass());
    }
};

// The first digit gives the type and the other thirteen the code, padded with zeros: 1 for EAN_13,
// 2 for EAN_8, 5 for UPC_A, 6 for UPC_E, 0 for a PLU. So EAN_8 12345670 goes as 2 and
// 0000012345670. A start of 3 is no type here, and all fourteen digits stay the code.
const Item410 kItems410[] = {
    {"Ean13", "EAN_13", 2000000000015, "12000000000015", "EAN_13", 2000000000015},
    {"Ean8", "EAN_8", 12345670, "20000012345670", "EAN_8", 12345670},
    {"UpcAOfElevenDigits", "UPC_A", 12345678905, "50012345678905", "UPC_A", 12345678905},
    {"UpcE", "UPC_E", 123456, "60000000123456", "UPC_E", 123456},
    {"Plu", "PLU", 123, "00000000000123", "PLU", 123},
    {"SixDigitPlu", "PLU", 123456, "00000000123456", "PLU", 123456},
    {"NoTypeAsItsDigits", "", 5, "00000000000005", "PLU", 5},
    {"NoTypeOfNoKnownStart", "", 30000000000001, "30000000000001", "", 30000000000001},
};

} // namespace

// Checks the two directions on their own: first a row made by hand is sent, then a record with the
// expected digits is received. An error made the same way in both would not cancel out.
TEST_P(Sharp410PluItems, TypeAndCodeTravelAsFourteenDigitsAndComeBackWhole)
{
    const Item410& c = GetParam();
    addPlu("tEcrPrgSharp410PLU2A", c.code, [](db::Table&) {}, c.type);
    QString error;
    const std::vector<QByteArray> records = recordsOf(sentBlocks("tEcrPrgSharp410PLU2A", &error), 162);
    ASSERT_EQ(records.size(), 1u) << error.toStdString();
    EXPECT_EQ(records[0].left(14), c.digits);
    // The register's record of these digits reads back as the type and the whole code.
    Sim410::Plu410 plu{.code = c.digits, .name = "ITEM"};
    ASSERT_TRUE(receive("tEcrPrgSharp410PLU2A", {Sim410::plu410(plu, true) + QByteArray(72, '0')}, true));
    withTable("tEcrPrgSharp410PLU2A", [&](db::Table& table) {
        ASSERT_TRUE(table.first());
        EXPECT_EQ(table.value(s("Type")).toString(), s(c.readType));
        EXPECT_EQ(table.value(s("PLU Code")).toLongLong(), c.readCode);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, Sharp410PluItems, ::testing::ValuesIn(kItems410),
                         [](const ::testing::TestParamInfo<Item410>& info) { return info.param.name; });

TEST_F(Sharp410Plu, ARegistersSixDigitPluAndNumberOfNoKnownStartGoBackByteForByte)
{
    make(tEcrSharp4202A::StaticClass());
    // The last argument adds two records to the ten, the six-digit PLU and the number with an
    // unknown start, which is why twelve rows are expected.
    const std::vector<QByteArray> records = Sim410::pluRecords410(10, true, 72, true);
    ASSERT_TRUE(receive("tEcrPrgSharp420PLU2A", records, true));
    withTable("tEcrPrgSharp420PLU2A", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 12);
        ASSERT_TRUE(table.findKey({123456}));
        EXPECT_EQ(table.value(s("Type")).toString(), s("PLU"));
        // The key is given as a double, which holds a fourteen-digit whole number exactly, being
        // below 2 to the 53rd.
        ASSERT_TRUE(table.findKey({30000000000001.0}));
        EXPECT_TRUE(table.value(s("Type")).toString().isEmpty());
    });
    EXPECT_EQ(recordsOf(sentBlocks("tEcrPrgSharp420PLU2A"), 162), records);
}

TEST_F(Sharp410Plu, ARowItsRecordCannotHoldIsRefusedWithItsCodeAndType)
{
    make(tEcrSharp4202A::StaticClass());
    struct Refused
    {
        const char* type;
        qint64 code;
        const char* named;
        const char* reason;
    };
    // The first two codes have seven digits where their types take six. The third has a small code
    // but a type in lower case, which is not accepted as UPC_A.
    const Refused cases[] = {
        {"PLU", 1234567, "PLU Code 1234567, Type PLU: ", "there is a PLU type mismatch"},
        {"UPC_E", 1234567, "PLU Code 1234567, Type UPC_E: ", "there is a UPC_E type mismatch"},
        {"upc_a", 5, "PLU Code 5, Type upc_a: ", "not all PLUs have a correct type"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.named);
        withTable("tEcrPrgSharp420PLU2A", [](db::Table& table) {
            // Empties the table by deleting the first row until there is none. A bad row left from
            // the case before would also stop the send and could be the one the error names.
            while (table.first())
                table.deleteRecord();
        });
        // A row that could be sent, put beside the bad one: the send must still give nothing, and
        // the error must name the other row.
        addPlu(
            "tEcrPrgSharp420PLU2A", 7, [](db::Table&) {}, "PLU");
        addPlu(
            "tEcrPrgSharp420PLU2A", c.code, [](db::Table&) {}, c.type);
        QString error;
        EXPECT_TRUE(sentBlocks("tEcrPrgSharp420PLU2A", &error).empty());
        EXPECT_TRUE(error.startsWith(s("Got Exception Converting Data, Aborting"))) << error.toStdString();
        EXPECT_TRUE(error.contains(s(c.named))) << error.toStdString();
        EXPECT_TRUE(error.contains(s(c.reason))) << error.toStdString();
    }
}

// --- Sale prices -----------------------------------------------------------------------------------

TEST_F(Sharp410Plu, APluOnARunningListGoesAtItsSalePriceAndIsStampedFiveMinutesOnCutToTheMinute)
{
    // Five minutes on is 00:02:40 of the next day, and cut to the minute 00:02 on the 16th, so the
    // stamp has to carry over midnight.
    m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(23, 57, 40)));
    const QDateTime now = m_clock.now();
    addPlu("tEcrPrgSharp410PLU", 42, [](db::Table& table) { table.setValue(s("Price 1"), 1.42); });
    // Not on the list, so it shows that the sale price reaches only the PLUs listed.
    addPlu("tEcrPrgSharp410PLU", 43, [](db::Table& table) { table.setValue(s("Price 1"), 2.00); });
    saleList("tEcrPrgSharp410PLUSale", now.addSecs(-60), now.addSecs(3600), {{42, base::Decimal(199, 2)}});

    const std::vector<QByteArray> records = recordsOf(sentBlocks("tEcrPrgSharp410PLU"), 146);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].mid(22, 6), "000199");
    EXPECT_EQ(records[1].mid(22, 6), "000200");
    withTable("tEcrPrgSharp410PLU", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({42}));
        EXPECT_EQ(table.value(s("DtModified")).toDateTime(), QDateTime(QDate(2026, 12, 16), QTime(0, 2)));
        EXPECT_DOUBLE_EQ(table.value(s("Price 1")).toDouble(), 1.42) << "the regular price stays";
    });
}

TEST_F(Sharp410Plu, ASalePriceOfFourDigitsIsReadWithItsGroupingSeparator)
{
    const QDateTime now = m_clock.now();
    addPlu("tEcrPrgSharp410PLU", 42, [](db::Table& table) { table.setValue(s("Price 1"), 1.42); });
    // 123450 with two decimals is 1234.50, the smallest size of price that gets a thousands
    // separator in the list's text; it must arrive as 123450 cents.
    saleList("tEcrPrgSharp410PLUSale", now.addSecs(-60), now.addSecs(60), {{42, base::Decimal(123450, 2)}});
    EXPECT_EQ(recordsOf(sentBlocks("tEcrPrgSharp410PLU"), 146).at(0).mid(22, 6), "123450");
}

TEST_F(Sharp410Plu, AListOverOrNotYetBegunChangesNothingAndAnEan13IsFoundByItsWholeCode)
{
    make(tEcrSharp4102A::StaticClass());
    const QDateTime now = m_clock.now();
    // The code has thirteen digits, more than a 32-bit number holds, so the match with the list's
    // item must use the full width.
    addPlu("tEcrPrgSharp410PLU2A", 2000000000015, [](db::Table& table) { table.setValue(s("Price 1"), 3.00); },
           "EAN_13");
    saleList("tEcrPrgSharp410PLUSale2A", now.addSecs(60), now.addSecs(3600), {{2000000000015, base::Decimal(1, 0)}});
    // Price 1 starts at 38 here and not at 22, since the RCC2A fields before it take 16 characters
    // more.
    EXPECT_EQ(recordsOf(sentBlocks("tEcrPrgSharp410PLU2A"), 162).at(0).mid(38, 6), "000300") << "not begun";

    // Two minutes in, the list that runs from 60 to 3600 seconds has begun; the two hours added
    // next bring it to 7320 seconds, past its end.
    m_clock.advanceMs(120 * 1000);
    EXPECT_EQ(recordsOf(sentBlocks("tEcrPrgSharp410PLU2A"), 162).at(0).mid(38, 6), "000100") << "running";

    m_clock.advanceMs(2 * 3600 * 1000);
    EXPECT_EQ(recordsOf(sentBlocks("tEcrPrgSharp410PLU2A"), 162).at(0).mid(38, 6), "000300") << "over";
}

// --- Append and changes only -------------------------------------------------------------------------

TEST_F(Sharp410Plu, AppendAndChangesOnlySendThePluTableOfTheirModelAsTheirRomNamesThem)
{
    struct Names
    {
        const TClass* model;
        const char* program;
        const char* table;
        const char* shown;
        // Whether the send-all choice is offered, that is, the not-send-all capability is absent.
        // In this table that holds only for the append of the 420's RCC1A.
        bool sendAll;
    };
    // The shown names are not uniform: the 410's RCC2A says "PLU/UPC Changes Only" where the 420's
    // says "PLU Changes Only", so they cannot be derived from the ROM.
    const Names names[] = {
        {&tEcrSharp4101A::StaticClass(), "tEcrPrgSharp410PLUAppend", "tEcrPrgSharp410Plu", "PLU Append", false},
        {&tEcrSharp4101A::StaticClass(), "tEcrPrgSharp410PluCO", "tEcrPrgSharp410Plu", "PLU Changes Only", false},
        {&tEcrSharp4102A::StaticClass(), "tEcrPrgSharp410PluCO2A", "tEcrPrgSharp410Plu2A", "PLU/UPC Changes Only", false},
        {&tEcrSharp4201A::StaticClass(), "tEcrPrgSharp420PLUAppend", "tEcrPrgSharp420Plu", "PLU Append", true},
        {&tEcrSharp4202A::StaticClass(), "tEcrPrgSharp420PLUAppend2A", "tEcrPrgSharp420Plu2A", "PLU/UPC Append", false},
        {&tEcrSharp4202A::StaticClass(), "tEcrPrgSharp420PLUCo2A", "tEcrPrgSharp420Plu2A", "PLU Changes Only", false},
    };
    for (const Names& n : names) {
        SCOPED_TRACE(n.program);
        make(*n.model);
        const tEcrPrg& program = prg(n.program);
        // Compared without case, because the table names are written Plu where the class names
        // have PLU.
        EXPECT_EQ(program.GetTableName().compare(s(n.table), Qt::CaseInsensitive), 0);
        EXPECT_EQ(program.PrgName(), s(n.shown));
        EXPECT_TRUE(program.GetPrgCapSet().contains(tEcrPrgCaps::EcrPrgSend));
        EXPECT_EQ(!program.GetPrgCapSet().contains(tEcrPrgCaps::EcrPrgNotSendAll), n.sendAll);
    }
}

TEST_F(Sharp410Plu, ChangesOnlySendsTheChangedRowsAndThoseOnAListOfTodayAtTheirPriceOfTheHour)
{
    const std::vector<QByteArray> records = Sim410::pluRecords410(20, false);
    ASSERT_TRUE(receive("tEcrPrgSharp410PLU", records, false));

    // Right after the receive nothing changed: a header and one empty last block.
    std::vector<QByteArray> blocks = sentBlocks("tEcrPrgSharp410PluCO");
    ASSERT_EQ(blocks.size(), 2u);
    // Count 00 and last-block flag 01: even a send without records closes with a last block.
    EXPECT_EQ(blocks[1], "00000001");

    m_clock.advanceMs(60 * 1000);
    withTable("tEcrPrgSharp410PLU", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({5}));
        table.edit();
        table.setValue(s("Price 1"), 7.77);
        // The edit goes straight to the table, so the test sets the stamp itself, a minute after
        // the receive and the empty send.
        table.setValue(s("DtModified"), base::clock().now());
        table.post();
    });
    // PLU 9 on a list of today that runs from later this hour.
    const QDateTime now = m_clock.now();
    // The list starts ten minutes from now. That it is of today is enough to send PLU 9, though
    // its sale price of 1.00 does not apply yet.
    saleList("tEcrPrgSharp410PLUSale", now.addSecs(600), now.addSecs(1200), {{9, base::Decimal(1, 0)}});
    blocks = sentBlocks("tEcrPrgSharp410PluCO");
    const std::vector<QByteArray> sent = recordsOf(blocks, 146);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].left(6), "000005");
    EXPECT_EQ(sent[0].mid(22, 6), "000777");
    // The records count from PLU 1, so index 8 is PLU 9; the whole record is compared, not just
    // the price.
    EXPECT_EQ(sent[1], records[8]) << "the regular price until the list runs";
    EXPECT_EQ(blocks.back().mid(6, 2), "01");
}

TEST_F(Sharp410Plu, AppendSendsEveryRowInBlocksOfAtMost992Characters)
{
    make(tEcrSharp4102A::StaticClass());
    const std::vector<QByteArray> records = Sim410::pluRecords410(13, true);
    ASSERT_TRUE(receive("tEcrPrgSharp410PLU2A", records, true));
    const std::vector<QByteArray> blocks = sentBlocks("tEcrPrgSharp410PLUAppend2A");
    // Six records take 972 characters and a seventh would make 1134, over the limit, so 13 go as
    // 6, 6 and 1 after the header.
    ASSERT_EQ(blocks.size(), 4u) << "6 records of 162 a block";
    EXPECT_EQ(blocks[1].mid(4, 4), "0600");
    // The last block holds the one record left over and alone has the last-block flag set.
    EXPECT_EQ(blocks[3].mid(4, 4), "0101");
    EXPECT_EQ(recordsOf(blocks, 162), records);
}
