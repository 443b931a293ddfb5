// The 770 PLU programs: the 3300 record with the 770's switch, third kitchen printer and
// kitchen-printer texts, sized by all the allocation's widths; one stock scale both ways; the
// default row; what "PLU Changes Only" sends.
#include "models/sharp770/plu_table.h"

#include "core/model/polls/all_polls.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/common/changes_only.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using testsupport::s;

// Gives a text area as the record holds it: two hex digits a character, then zeros up to the
// width. "TEA" in 32 characters is 544541 and 26 zeros. A text longer than half the width is not
// cut, so it would push the following areas out of place.
QByteArray hexText(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

// The 80 fixed characters of PLU 1234: the 3300's fields away from 0 (department 5, entry type
// 2, taxes 1 and 3 with the sign, commission 15, scale 1 with tare 3, price shift 2, coupon 42,
// both condiment flags with table 7, menu type 1 and every zero-price flag, links 11, 22, 33,
// recipes 1 to 5, hourly groups 1 to 3, groups 4 to 6, priority 9, printers 3 and 4, chit and
// modified output, key attribute 1A, CVM 2B), with "Repeat Round" and the third printer 5.
QByteArray fixedPart(qint64 plu = 1234)
{
    // The number fills the first six digits (1234 becomes 001234) and the literals below add 74
    // more, 80 in all. The areas of the test records start right behind, so a digit added or
    // dropped here shifts each of them.
    QByteArray fixed = QByteArray::number(plu).rightJustified(6, '0');
    fixed += "05" "12" "85" "15" "13" "00" "20" "000042" "03" "07" "F9" "11" "22" "33"
             "0001" "0002" "0003" "0004" "0005" "01" "02" "03" "04" "05" "06" "09" "34" "53" "1A" "2B";
    return fixed;
}

// Character widths of the areas; the fixed part is spread over fields 0 to 2 as the register
// states it (6 + 2 + 72).
struct Widths
{
    // Counted in characters, two to a byte. A price takes 6, a name 32, a printer text 24, and the
    // stock area two numbers of 8, so 30 and 160 hold five prices and five names. A width of 0
    // leaves the area out of the record.
    int prices, names, stock, printerTexts;
};

// One allocation with a record laid out for it. The areas must add up to the widths, which the
// record test asserts before it reads anything.
struct RecordCase
{
    // Becomes part of the test's name, where gtest takes letters, digits and underscores, and has
    // to be unique among the cases.
    std::string name;
    Widths widths;
    // Whether stock counts are in thousandths. The last of a stock number's 8 characters carries
    // the sign: 00000120 is 12 in whole units and 0000003D is -3, while 00015000 is 1500
    // thousandths, or 1.5.
    bool fractional;
    QByteArray areas; // what follows the fixed part
    // Expected values of the area fields. Those of the fixed part are the same for all cases and
    // are checked in the test itself.
    std::map<QString, QVariant> fields;
};

// gtest finds this by argument type and prints the case's name in its messages in place of the raw
// bytes of the struct.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

// The cases vary the number of texts and prices, the stock scale and the presence of the stock
// area. With 36 characters of printer text one text of 24 fits; the 12 left over make no second
// one, so "KP Text2" stays empty, yet they must come back as zeros. Without a stock area the
// printer text follows the name directly and both stock fields read 0.
std::vector<RecordCase> recordCases()
{
    return {
        {"OnePrinterText", {6, 32, 16, 36}, false,
         "000125" + hexText("COLA", 32) + "00000120" "00000120" + hexText("KITCHEN COLA", 24) + QByteArray(12, '0'),
         {{s("Price 1"), 1.25}, {s("Price Name 1"), s("COLA")}, {s("Stock"), 12.0}, {s("Minimum Stock"), 12.0},
          {s("KP Text1"), s("KITCHEN COLA")}, {s("KP Text2"), s("")}}},
        {"FivePrintersTexts", {30, 160, 16, 120}, false,
         "000125" "000250" "000375" "000500" "999999" + hexText("ONE", 32) + hexText("TWO", 32) + hexText("THREE", 32) +
             hexText("FOUR", 32) + hexText("FIVE", 32) + "0000003D" "00000000" + hexText("P1", 24) + hexText("P2", 24) +
             hexText("P3", 24) + hexText("P4", 24) + hexText("TWELVE CHARS", 24),
         {{s("Price 5"), 9999.99}, {s("Price Name 5"), s("FIVE")}, {s("Stock"), -3.0}, {s("Minimum Stock"), 0.0},
          {s("KP Text1"), s("P1")}, {s("KP Text5"), s("TWELVE CHARS")}}},
        {"Fractional", {6, 32, 16, 24}, true,
         "000099" + hexText("TEA", 32) + "00015000" "00225000" + hexText("HOT TEA", 24),
         {{s("Stock"), 1.5}, {s("Minimum Stock"), 22.5}, {s("KP Text1"), s("HOT TEA")}}},
        {"NoStockArea", {6, 32, 0, 24}, false, "001000" + hexText("TEA", 32) + hexText("HOT TEA", 24),
         {{s("Price 1"), 10.0}, {s("Stock"), 0.0}, {s("Minimum Stock"), 0.0}, {s("KP Text1"), s("HOT TEA")}}},
    };
}

// Runs the PLU programs on a register model of its own, in a temporary data folder and at a fixed
// time. Sends and receives go through work files, with no line involved. A test sets the widths
// directly with setWidths() or, as a real send needs, through a received allocation with
// allocate().
class Sharp770PluTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp770Classes();
        // Set before any table is opened: new default rows and received rows are stamped from this
        // clock, and the tests compare those stamps exactly.
        m_clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 45)));
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
        // Whole units are the starting point; a test that wants thousandths or a blank flag sets
        // it afterwards.
        setFractional(false);
    }
    void TearDown() override
    {
        // The programs keep tables open between calls, so the register goes first and the
        // databases are closed after it.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // Finds the program on the register's own list, so repeated calls reach the same object and
    // what a test sets on it, such as widths or the last send, is still there for the send that
    // follows.
    tEcrPrgSharp770PLU& plu(const char* className = "tEcrPrgSharp770PLU") const
    {
        auto* prg = objectCast<tEcrPrgSharp770PLU>(m_ecr->FindPrgByClass(className));
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }
    static void setWidths(tEcrPrgSharp770PLU& prg, const Widths& w)
    {
        // Widths left from the defaults would count in the record size, so all are cleared before
        // the areas are set.
        for (int k = 0; k < sharp::kAllocFieldCount; ++k)
            prg.SetFieldLen(k, 0);
        // The fixed 80 characters, split as 6 + 2 + 72. The indexes here and below are positions
        // in the allocation row, the same ones allocate() fills.
        prg.SetFieldLen(0, 6);
        prg.SetFieldLen(1, 2);
        prg.SetFieldLen(2, 72);
        prg.SetFieldLen(3, w.prices);
        prg.SetFieldLen(4, w.names);
        prg.SetFieldLen(6, w.stock);
        prg.SetFieldLen(36, w.printerTexts);
    }
    // The flag of the register's system parameters; nothing for a blank one.
    void setFractional(std::optional<bool> fractional)
    {
        // The flag is the one value of the row handed over; an invalid QVariant stands for a blank
        // in it.
        RegisterSettings::Learn(m_ecr.get(), {fractional ? QVariant(*fractional) : QVariant()});
    }

    QString path(const char* name) const { return QDir(m_root.path()).filePath(s(name)); }

    // Gives the register a PLU allocation the way a real one arrives: as a block in a work file,
    // read in by the allocation program. Takes widths in characters and must run before a send,
    // which is refused without the row.
    void allocate(const Widths& w = {6, 32, 16, 36})
    {
        std::vector<int> bytes(sharp::kAllocFieldCount, 0);
        // The allocation counts bytes, half the characters: 3 + 1 + 36 are the 40 bytes of the
        // fixed part, and a price area of 6 characters becomes 3.
        bytes[0] = 3;
        bytes[1] = 1;
        bytes[2] = 36;
        bytes[3] = w.prices / 2;
        bytes[4] = w.names / 2;
        bytes[6] = w.stock / 2;
        bytes[36] = w.printerTexts / 2;
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp770FileAlloc");
        // 0x11 is 17, the PLU program's own code, by which the send finds its row.
        workfile::write(path("ALLOC.ECR"), {allocationBlock(0x11, 1, 2000, bytes)});
        ASSERT_TRUE(alloc->FileToTbl(path("ALLOC.ECR")).ok);
    }

    // A new table already holds a default PLU 1. Tests that count rows or add their own PLU 1
    // start by removing it.
    db::Table& emptyPlus() { return settingrecord::emptied(plu()); }
    // The caller gives the modification time because "PLU Changes Only" chooses its rows by it.
    // The table is left open, so several rows can follow; sendBlocks() closes it.
    void addPlu(qint64 number, double price, const QDateTime& modified)
    {
        db::Table& table = plu().OpenTable();
        table.append();
        table.setValue(s("PLU Num"), number);
        table.setValue(s("Department"), 1);
        table.setValue(s("Price Name 1"), QStringLiteral("ITEM %1").arg(number));
        table.setValue(s("Price 1"), price);
        table.setValue(s("KP Text1"), QStringLiteral("KP %1").arg(number));
        table.setValue(s("DtModified"), modified);
        table.post();
    }
    // The list runs from begin to end; items is the text saleOf() makes.
    void addSaleList(qint64 number, const QDateTime& begin, const QDateTime& end, const QByteArray& items)
    {
        tEcrPrg* sale = m_ecr->FindPrgByClass("tEcrPrgSharp770PluSale");
        db::Table& lists = sale->OpenTable();
        lists.append();
        lists.setValue(s("List Num"), number);
        lists.setValue(s("List Begin Date"), begin);
        lists.setValue(s("List End Date"), end);
        lists.setValue(s("List Items"), items);
        lists.post();
        sale->CloseTable();
    }
    // A list of one PLU. The 9.99 in front of the sale price matches no price in the PLU table, so
    // a send that took the wrong one of the two would show in the record.
    static QByteArray saleOf(qint64 pluNumber, const char* price)
    {
        return sharp::SaleListText({{pluNumber, QStringLiteral("ITEM %1").arg(pluNumber),
                                        *base::Decimal::parse(s("9.99")), *base::Decimal::parse(s(price))}});
    }

    // Sends the program into SEND.ECR: its blocks.
    std::vector<QByteArray> sendBlocks(const char* className, TransferResult* result = nullptr)
    {
        // The companion programs send the rows added through the main PLU program, so its table is
        // closed before any of them reads.
        plu().CloseTable();
        const TransferResult sent = plu(className).FileFromTbl(path("SEND.ECR"), true);
        // A caller that passes a result checks the outcome itself; without one, a failed send
        // fails the test here.
        if (result != nullptr)
            *result = sent;
        EXPECT_TRUE(result != nullptr || sent.ok) << sent.error.toStdString();
        // After a failure the work file is not read, since it could still hold the blocks of an
        // earlier send.
        return sent.ok ? workfile::read(path("SEND.ECR")) : std::vector<QByteArray>{};
    }
    // The records of the data blocks of a send, in order.
    std::vector<QByteArray> send(const char* className, TransferResult* result = nullptr)
    {
        std::vector<QByteArray> records;
        const std::vector<QByteArray> blocks = sendBlocks(className, result);
        // Asked after the send, when the widths come from the allocation; the default widths give
        // 66, less than the fixed part alone.
        const int size = plu(className).GetPrgRecSize();
        // Block 0 is the header. A data block has its record count in hex at 4 and its records
        // from 8 on, so with records of 254 the third starts at 8 + 2 * 254 = 516. A refused send
        // gives no blocks, and the loop does not run.
        for (std::size_t b = 1; b < blocks.size(); ++b) {
            const int count = blocks[b].mid(4, 2).toInt(nullptr, 16);
            for (int i = 0; i < count; ++i)
                records.push_back(blocks[b].mid(8 + i * size, size));
        }
        return records;
    }

    // Members are destroyed from the last to the first, so the folder outlives the clock and the
    // register.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

class Sharp770PluRecord : public Sharp770PluTest, public ::testing::WithParamInterface<RecordCase>
{
};

} // namespace

TEST_F(Sharp770PluTest, StatesItsConstantsAndTheTableOfSixtyFiveFields)
{
    tEcrPrgSharp770PLU& prg = plu();
    EXPECT_EQ(prg.GetPrgCode(), 17);
    EXPECT_EQ(prg.GetPrgName(), s("PLU"));
    EXPECT_EQ(prg.GetPrgRjeCode(), QByteArray("4200"));
    EXPECT_EQ(int(prg.GetPrgCapSet().bits()), 15);
    EXPECT_EQ(prg.GetPtrnStr(), QByteArray("B4001000100000000000"));
    EXPECT_EQ(prg.GetIntOpt(9), 0);
    EXPECT_EQ(prg.GetPrgRecSize(), 66) << "the default widths";
    EXPECT_TRUE(prg.HdrIncludesField20());
    EXPECT_EQ(prg.GetTableName(), s("tEcrPrgSharp770PLU"));
    EXPECT_EQ(prg.GetFormClass(), s("TfrmEcrPrgSharp770PluGrd"));
    EXPECT_EQ(prg.GetDetailForm(), s("TFrmEcrPrgSharp770Plu"));

    const db::TableDef& def = prg.tableDef();
    // The names are compared by position, since the 770's own fields sit among those of the 3300.
    // value() gives an empty string past the end, so a table that is too short fails the
    // comparison and does not crash.
    QStringList names;
    for (const db::FieldDef& field : def.fields)
        names << field.name;
    EXPECT_EQ(names.value(5), s("Repeat Round"));
    EXPECT_EQ(names.value(37), s("KP Text1"));
    EXPECT_EQ(names.value(41), s("KP Text5"));
    EXPECT_EQ(names.value(48), s("Output KP Num 3"));
    EXPECT_EQ(names.value(64), s("DtAdded"));
    EXPECT_FALSE(names.contains(s("Key Text1")));

    // The companions share the main program's class but differ in name, code and capabilities.
    // Their masks 1 and 9 are parts of the main program's 15.
    const struct
    {
        const char* cls;
        const char* name;
        const char* rje;
        int caps;
        const char* table;
    } companions[] = {
        {"tEcrPrgSharp770PLUAppend", "PLU Append", "5200", 1, "tEcrPrgSharp770Plu"},
        {"tEcrPrgSharp770PluCO", "PLU Changes Only", "5200", 9, "tEcrPrgSharp770Plu"},
    };
    for (const auto& c : companions) {
        tEcrPrgSharp770PLU& companion = plu(c.cls);
        EXPECT_EQ(companion.GetPrgName(), s(c.name));
        EXPECT_EQ(companion.GetPrgRjeCode(), QByteArray(c.rje));
        EXPECT_EQ(int(companion.GetPrgCapSet().bits()), c.caps);
        EXPECT_EQ(companion.GetTableName(), s(c.table));
        EXPECT_EQ(companion.NextPrgClass(), nullptr);
    }
    tEcrPrg* sale = m_ecr->FindPrgByClass("tEcrPrgSharp770PluSale");
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(int(sale->GetPrgCapSet().bits()), 4);
    EXPECT_EQ(sale->GetDetailForm(), s("TfrmEcrPrgSharp770PLUSale"));
}

TEST_P(Sharp770PluRecord, ReadsTheAreasTheWidthsGiveAndWritesTheRecordBack)
{
    const RecordCase& c = GetParam();
    setFractional(c.fractional);
    tEcrPrgSharp770PLU& prg = plu();
    setWidths(prg, c.widths);
    const QByteArray record = fixedPart() + c.areas;
    // Stops at a wrong size, as the areas would then be read from shifted places. For the first
    // case it is 80 + 6 + 32 + 16 + 36 = 170.
    ASSERT_EQ(record.size(), prg.GetPrgRecSize()) << "the sum of the widths";

    db::Table& row = settingrecord::receive(prg, record);
    // Numbers that went through a scale are compared with a tolerance, the rest as text.
    for (const auto& [field, value] : c.fields) {
        if (value.typeId() == QMetaType::Double)
            EXPECT_NEAR(row.value(field).toDouble(), value.toDouble(), 1e-9) << field.toStdString();
        else
            EXPECT_EQ(row.value(field).toString(), value.toString()) << field.toStdString();
    }
    EXPECT_TRUE(row.value(s("Repeat Round")).toBool());
    EXPECT_EQ(row.value(s("Amt Entry Type")).toInt(), 2);
    EXPECT_EQ(row.value(s("Output KP Num 3")).toInt(), 5);
    EXPECT_EQ(row.value(s("Output KP Num 1")).toInt(), 3);
    EXPECT_EQ(row.value(s("Output KP Num 2")).toInt(), 4);
    EXPECT_TRUE(row.value(s("CHIT Receipt")).toBool());
    EXPECT_EQ(row.value(s("DtModified")).toDateTime(), sharp::ReceivedStamp(m_clock.now())) << "older than the receive";
    EXPECT_EQ(row.value(s("DtAdded")).toDateTime(), sharp::ReceivedStamp(m_clock.now()));
    EXPECT_TRUE(row.value(s("DtDeleted")).isNull());

    EXPECT_EQ(settingrecord::send(prg, row), record) << "the register's own record";
    EXPECT_EQ(settingrecord::send(prg, row, true), record) << "from the fields alone";
}

INSTANTIATE_TEST_SUITE_P(Widths, Sharp770PluRecord, ::testing::ValuesIn(recordCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(Sharp770PluTest, ABlankFractionalFlagMeansWholeUnitsBothWays)
{
    // No system parameters row: neither the receive nor the send scales.
    setFractional(std::nullopt);
    tEcrPrgSharp770PLU& prg = plu();
    setWidths(prg, {6, 32, 16, 24});
    // The same notation as with the flag off: 00000050 is 5 and its sign. Read as thousandths it
    // would be 0.005.
    const QByteArray record = fixedPart() + "000100" + hexText("X", 32) + "00000050" "00000020" + hexText("Y", 24);
    db::Table& row = settingrecord::receive(prg, record);
    EXPECT_DOUBLE_EQ(row.value(s("Stock")).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(row.value(s("Minimum Stock")).toDouble(), 2.0);
    EXPECT_EQ(settingrecord::send(prg, row, true), record);
}

TEST_F(Sharp770PluTest, ANewTableHoldsTheDefaultRow)
{
    // Opening the table for the first time creates it together with its default row.
    db::Table& table = plu().OpenTable();
    ASSERT_EQ(table.recordCount(), 1);
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(s("PLU Num")).toLongLong(), 1);
    EXPECT_EQ(table.value(s("Price Name 1")).toString(), s("PLU00001"));
    // Unused texts hold the character 0 and are not empty.
    for (const char* field : {"Price Name 2", "Price Name 5", "KP Text1", "KP Text5"})
        EXPECT_EQ(table.value(s(field)).toString(), s("0")) << field;
    for (const char* field : {"Price 1", "Department", "Output KP Num 3", "Stock", "Minimum Stock", "CVM CTRL CHAR"})
        EXPECT_EQ(table.value(s(field)).toDouble(), 0.0) << field;
    // A null also converts to false, so the flags are first checked to hold a value.
    for (const char* field : {"Repeat Round", "Taxable1", "CHIT Receipt", "Zero Price 5"}) {
        EXPECT_FALSE(table.value(s(field)).isNull()) << field;
        EXPECT_FALSE(table.value(s(field)).toBool()) << field;
    }
    EXPECT_EQ(table.value(s("DtModified")).toDateTime(), m_clock.now());
    EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), m_clock.now());
    EXPECT_TRUE(table.value(s("DtDeleted")).isNull());
}

TEST_F(Sharp770PluTest, ASendNeedsThePluFileAllocation)
{
    // The default widths do not even cover the fixed part: nothing goes out on them.
    emptyPlus();
    // With a row to send, the refusal can't come from an empty table.
    addPlu(1, 1.00, m_clock.now());
    TransferResult result;
    EXPECT_TRUE(send("tEcrPrgSharp770PLU", &result).empty());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, s("Save the file allocations from the register first"));
}

TEST_F(Sharp770PluTest, ASendCarriesThePrinterTextsTheAllocationGives)
{
    allocate({6, 32, 16, 120});
    emptyPlus();
    // Seven rows at three to a block make blocks of 3, 3 and 1, so the last record also shows that
    // send() joins the blocks in order.
    for (int n = 1; n <= 7; ++n)
        addPlu(n, n, m_clock.now());
    const std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp770PLU");
    ASSERT_FALSE(blocks.empty());
    // The widths start at 24 in the header, two hex digits a field, so field 3 is at 30: 6
    // characters are 3 bytes.
    EXPECT_EQ(blocks[0].mid(24 + 2 * 3, 2), "03") << "the price width in bytes";
    const int size = 80 + 6 + 32 + 16 + 120;
    ASSERT_EQ(plu().GetPrgRecSize(), size);
    const std::vector<QByteArray> records = send("tEcrPrgSharp770PLU");
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(blocks[1].mid(4, 2), "03") << "992 characters hold three records of 254";
    // The printer texts start behind the fixed part, price, name and stock, at 134.
    EXPECT_EQ(records[6].mid(80 + 6 + 32 + 16, 24), hexText("KP 7", 24));
    EXPECT_EQ(records[6].mid(80, 6), "000700");
}

TEST_F(Sharp770PluTest, ChangesOnlySendsChangedRowsAndThoseOnListsRunningNow)
{
    allocate();
    const QDateTime now = m_clock.now();
    emptyPlus();
    addPlu(1, 1.00, now.addSecs(-600)); // changed after the last sends
    addPlu(2, 2.00, now.addDays(-2));   // unchanged
    addPlu(3, 3.00, now.addDays(-2));   // on a list running now
    addPlu(4, 4.00, now.addDays(-2));   // on a list beginning later today
    addPlu(5, 5.00, now.addSecs(-600)); // changed and on a running list: once, at the sale price
    addPlu(6, 6.00, now.addSecs(-7200)); // changed before the PLU program's last send
    addSaleList(1, now.addSecs(-60), now.addSecs(3600), saleOf(3, "0.50"));
    addSaleList(2, now.addSecs(3600), now.addSecs(7200), saleOf(4, "0.40"));
    addSaleList(3, now.addSecs(-60), now.addSecs(60), saleOf(5, "0.30"));
    // The latest of the compared transfers decides. PLU 6, changed two hours ago, is newer than
    // the last changes-only send of yesterday but older than this full send an hour ago, so it
    // stays out.
    plu().SetLastSnt(now.addSecs(-3600));
    plu("tEcrPrgSharp770PluCO").SetLastSnt(now.addDays(-1));
    // A save counts as a transfer; the append program's send is not compared.
    plu().SetLastSvd(now.addSecs(-1800));
    // If this send counted, PLU 1, changed ten minutes ago, would be left out too.
    plu("tEcrPrgSharp770PLUAppend").SetLastSnt(now);

    // Keyed by the PLU number in the first six digits, with the first price, which follows the
    // fixed part.
    std::map<qint64, QByteArray> prices;
    for (const QByteArray& record : send("tEcrPrgSharp770PluCO"))
        prices[record.left(6).toLongLong()] = record.mid(80, 6);
    // PLU 1 goes at its own price and 3 and 5 at their sale prices. PLU 4 is missing because its
    // list begins in an hour.
    EXPECT_EQ(prices, (std::map<qint64, QByteArray>{{1, "000100"}, {3, "000050"}, {5, "000030"}}));
}

// The rows a receive stored are the register's: "Changes Only" right after it sends none of them.
TEST_F(Sharp770PluTest, ChangesOnlyAfterASaveSendsNoReceivedRow)
{
    allocate();
    emptyPlus();
    // The rows carry the stamp a receive gives, which is older than the moment of the receive, so
    // the save below is newer than each of them.
    for (int n = 1; n <= 3; ++n)
        addPlu(n, n, sharp::ReceivedStamp(m_clock.now()));
    plu().SetLastSvd(m_clock.now());
    // The send itself must succeed: with nothing due it gives no records, not an error.
    EXPECT_EQ(send("tEcrPrgSharp770PluCO").size(), 0u);
}
