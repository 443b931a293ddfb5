// The 700's PLU tables: records sized by the register's widths (prices, names and stock moving
// with fields 3, 4 and 6), received and sent back byte for byte, the header's field 20, exact
// 14-digit numbers, and the refusals of widths and values the record cannot hold.
#include "models/sharp700/plu_tables.h"

#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/models/sharp700/machine_700.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp700_plus.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// 0x11 is 17, the program code of the PLU/UPC table.
constexpr int kPluFile700 = 0x11;

// Pads with zeros on the left and never cuts: 7 in width 14 gets thirteen zeros, while a longer
// number would come out longer than the field.
QByteArray digits(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// `chars` counts hex digits, two for each character of text. BURGERS gives 14 digits, and in a
// field of 32 the other 18 are zeros.
QByteArray textHex(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

// Widths reach a program by two ways, and the helpers keep them apart: receiveAllocation stores
// the allocation row that sending relies on, while receive puts the widths in the header of the
// data file itself.
class Plu700Tables : public Sharp700Machine
{
protected:
    QString workFile(const char* name) const
    {
        return QDir(m_root.path()).filePath(QString::fromLatin1(name));
    }

    // Passes the program to the machine; the reference is good until the machine deletes it.
    tEcrPrg& own(std::unique_ptr<tEcrPrg> prg) { return *m_ecr->AddPrg(std::move(prg)); }

    // Sends a header without data through the file allocation program, so the row is stored by the
    // same path as one read from a register. The asserts leave only this helper, and the calling
    // test goes on after a failure.
    void receiveAllocation(int file, const sim::Plu700Widths& w)
    {
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc");
        ASSERT_NE(alloc, nullptr);
        workfile::write(workFile("ALLOC.ECR"), {allocationBlock(file, 4, 500, w.bytes(), 80)});
        const TransferResult saved = alloc->FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }
    TransferResult receive(tEcrPrg& prg, int file, const sim::Plu700Widths& w, const std::vector<QByteArray>& records)
    {
        // The records are joined without separators; only the widths in the header tell where one
        // ends and its fields begin.
        QByteArray all;
        for (const QByteArray& r : records)
            all += r;
        workfile::write(workFile("RCV.ECR"), {allocationBlock(file, 4, 500, w.bytes(), 80),
                                              dataBlock(all, int(records.size()), true)});
        return prg.FileToTbl(workFile("RCV.ECR"));
    }
    // Without `result` a refusal fails the test; with it the caller gets the outcome to examine.
    // The blocks come back empty when nothing was sent.
    std::vector<QByteArray> send(tEcrPrg& prg, TransferResult* result = nullptr)
    {
        // Tests may post a row and leave the table open, so it is closed here before the program
        // reads it for sending.
        prg.CloseTable();
        const TransferResult sent = prg.FileFromTbl(workFile("SND.ECR"), true);
        if (result != nullptr)
            *result = sent;
        else
            EXPECT_TRUE(sent.ok) << sent.error.toStdString();
        // The file is read only after a successful send, as blocks of an earlier send may still
        // lie at the same path.
        return sent.ok ? workfile::read(workFile("SND.ECR")) : std::vector<QByteArray>{};
    }
};

} // namespace

TEST_F(Plu700Tables, StateTheirConstants)
{
    const struct
    {
        std::unique_ptr<tEcrPrg> prg;
        qint32 code;
        const char* name;
        const char* rje;
        // The capabilities as a bit set: 15 is the four lowest flags, 7 the three lowest and 1 the
        // lowest alone.
        quint8 caps;
        const char* table;
        const char* form;
        const char* detail;
    } cases[] = {
        {std::make_unique<tEcrPrgSharp700PLU>(), 17, "PLU/UPC", "4200", 15, "tEcrPrgSharp700PLU",
         "TfrmEcrPrgSharp3300PluGrd", "TFrmEcrPrgSharp600Plu"},
        {std::make_unique<tEcrPrgSharp700PLUAppend>(), 17, "PLU/UPC Append", "5200", 1, "tEcrPrgSharp700PLU",
         "TfrmEcrPrgSharp3300PluGrd", "TFrmEcrPrgSharp600Plu"},
        {std::make_unique<tEcrPrgSharp700DynUpc>(), 50, "Dynamic UPC", "4200", 7, "tEcrPrgSharp700DynUPC",
         "TfrmEcrPrgSharp3300PluGrd", "TFrmEcrPrgSharp600Plu"},
        {std::make_unique<tEcrPrgSharp700PLUMenu>(), 171, "PLU Menu", "4218", 7, "tEcrPrgSharp700PLUMenu",
         "TFrmEcrPrgMntGrd", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.prg->GetPrgCode(), c.code);
        EXPECT_EQ(c.prg->GetPrgName(), QString::fromLatin1(c.name));
        EXPECT_EQ(c.prg->GetPrgRjeCode(), QByteArray(c.rje));
        EXPECT_EQ(c.prg->GetPrgCapSet().bits(), c.caps);
        // The append program names the same table as the PLU program, so both work on one set of
        // rows; they differ in name, request code and capabilities.
        EXPECT_EQ(c.prg->GetTableName(), QString::fromLatin1(c.table));
        EXPECT_EQ(c.prg->GetFormClass(), QString::fromLatin1(c.form));
        EXPECT_EQ(c.prg->GetDetailForm(), QString::fromLatin1(c.detail));
        EXPECT_EQ(c.prg->GetGrdRptForm(), QString());
    }
    // The PLU record has no fixed length: its size stays 0 until a header or an allocation row
    // gives the widths.
    EXPECT_EQ(tEcrPrgSharp700PLU().GetPrgRecSize(), 0) << "no widths read yet";
    // The menu's record is fixed: 2 digits of number, 15 PLUs of 14 digits and 32 characters of
    // text make 244. Four of them, 976 characters, fit a block of 992.
    EXPECT_EQ(tEcrPrgSharp700PLUMenu().GetPrgRecSize(), 244);
    EXPECT_EQ(tEcrPrgSharp700PLUMenu().GetMaxRecsInBlk(), 4);

    const db::TableDef& def = tEcrPrgSharp700PLU().tableDef();
    ASSERT_EQ(def.fields.size(), 60u) << "59 fields and the register's record";
    EXPECT_EQ(def.fields[0].name, QStringLiteral("PLU Num"));
    EXPECT_EQ(def.fields[17].name, QStringLiteral("Coupon PLU"));
    // A 14-digit number does not fit 32 bits, but it is below 2^53 and so exact in a double.
    EXPECT_EQ(def.fields[17].kind, db::FieldKind::Number) << "14 digits kept exact";
    EXPECT_EQ(def.fields[31].name, QStringLiteral("Group"));
    EXPECT_EQ(def.fields[58].name, QStringLiteral("DtDeleted"));
}

TEST_F(Plu700Tables, ARecordGoesBackByteForByteUnderEachWidth)
{
    // Prices take 3 bytes each and names 8, so `prices` 6 means two prices. A stock width of 2 is
    // too narrow for the stock, which then has no place in the record.
    const struct
    {
        const char* what;
        sim::Plu700Widths widths;
    } cases[] = {
        {"six prices, six names, stock", {}},
        {"two prices, one name of 8 characters, no stock", {.prices = 6, .names = 8, .stock = 2}},
        {"one name of 16 characters", {.prices = 3, .names = 16, .stock = 8, .field5 = 0, .field20 = 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tEcrPrg& prg = own(std::make_unique<tEcrPrgSharp700PLU>());
        receiveAllocation(kPluFile700, c.widths);
        // The PLUs are in ascending order, so the rows come back in the order they were received
        // and the whole block can be compared at once.
        const std::vector<QByteArray> records{sim::plu700Record(42, c.widths), sim::plu700Record(12345678901234, c.widths)};
        // Checks the simulated record first, so that a wrong length there is not taken for a fault
        // of the program.
        ASSERT_EQ(records[0].size(), c.widths.recordChars());
        const TransferResult got = receive(prg, kPluFile700, c.widths, records);
        ASSERT_TRUE(got.ok) << got.error.toStdString();
        // Receiving is what sets the size: it was 0 on the new program and now follows the header.
        EXPECT_EQ(prg.GetPrgRecSize(), c.widths.recordChars());
        const std::vector<QByteArray> blocks = send(prg);
        ASSERT_EQ(blocks.size(), 2u);
        // The block's head: four zeros, two records in hex, and 01 marking the last block.
        EXPECT_EQ(blocks[1].left(8), "0000"
                                     "02"
                                     "01");
        EXPECT_EQ(blocks[1].mid(8), records[0] + records[1]);
        // The program just added is the last one, and its position equals the count. It is removed
        // so that the next width starts with a new one.
        m_ecr->Prgs()->Delete(m_ecr->PrgCount());
    }
}

TEST_F(Plu700Tables, AReceivedRowHoldsTheRecordsFields)
{
    tEcrPrg& prg = own(std::make_unique<tEcrPrgSharp700PLU>());
    const sim::Plu700Widths w;
    // No allocation was saved here; the widths in the file's own header are enough for receiving.
    ASSERT_TRUE(receive(prg, kPluFile700, w, {sim::plu700Record(12345678901234, w)}).ok);
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(QStringLiteral("PLU Num")).toLongLong(), 12345678901234);
    EXPECT_EQ(table.value(QStringLiteral("Coupon PLU")).toLongLong(), 12345678901234) << "exact to 2^53";
    EXPECT_EQ(table.value(QStringLiteral("Department")).toInt(), 12);
    EXPECT_EQ(table.value(QStringLiteral("Amt Entry Type")).toInt(), 2);
    EXPECT_TRUE(table.value(QStringLiteral("Record Delete")).toBool());
    EXPECT_TRUE(table.value(QStringLiteral("Sign")).toBool());
    EXPECT_EQ(table.value(QStringLiteral("Scale")).toInt(), 2);
    EXPECT_EQ(table.value(QStringLiteral("Tare Tbl Num")).toInt(), 5);
    EXPECT_EQ(table.value(QStringLiteral("Price Shift")).toInt(), 2);
    EXPECT_EQ(table.value(QStringLiteral("Link PLU")).toInt(), 1);
    EXPECT_TRUE(table.value(QStringLiteral("Zero Price 6")).toBool());
    EXPECT_EQ(table.value(QStringLiteral("Group")).toInt(), 654321);
    EXPECT_EQ(table.value(QStringLiteral("Output KP Num 1")).toInt(), 5);
    EXPECT_EQ(table.value(QStringLiteral("Output KP Num 2")).toInt(), 3);
    EXPECT_EQ(table.value(QStringLiteral("Output KP Num 3")).toInt(), 7);
    EXPECT_TRUE(table.value(QStringLiteral("Grp Disc3")).toBool());
    EXPECT_FALSE(table.value(QStringLiteral("Grp Disc2")).toBool());
    EXPECT_EQ(table.value(QStringLiteral("Key Data")).toInt(), 99);
    EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Price 1")).toDouble(), 1.23);
    EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Price 6")).toDouble(), 6.23);
    EXPECT_EQ(table.value(QStringLiteral("Price Name 6")).toString(), QStringLiteral("NAME6"));
    EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Stock")).toDouble(), -12.0);
    EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Minimum Stock")).toDouble(), 2.5);
    prg.CloseTable();

    // Narrower widths: the prices, names and stock they leave out are 0 and empty.
    const sim::Plu700Widths narrow{.prices = 6, .names = 8, .stock = 2};
    ASSERT_TRUE(receive(prg, kPluFile700, narrow, {sim::plu700Record(7, narrow)}).ok);
    db::Table& again = prg.OpenTable();
    // Looked up by key, not by position, so the row of the earlier read does not matter.
    ASSERT_TRUE(again.findKey({7}));
    // Six bytes of prices end with Price 2, which must still be read whole; Price 3 is the first
    // one left out.
    EXPECT_DOUBLE_EQ(again.value(QStringLiteral("Price 2")).toDouble(), 2.23);
    EXPECT_DOUBLE_EQ(again.value(QStringLiteral("Price 3")).toDouble(), 0.0);
    EXPECT_EQ(again.value(QStringLiteral("Price Name 1")).toString(), QStringLiteral("NAME1"));
    EXPECT_EQ(again.value(QStringLiteral("Price Name 2")).toString(), QString());
    EXPECT_DOUBLE_EQ(again.value(QStringLiteral("Stock")).toDouble(), 0.0);
    prg.CloseTable();
}

TEST_F(Plu700Tables, ANewRowGoesOutWithItsHeaderField20AndExactFigures)
{
    tEcrPrg& prg = own(std::make_unique<tEcrPrgSharp700PLU>());
    const sim::Plu700Widths w;
    receiveAllocation(kPluFile700, w);
    db::Table& table = prg.OpenTable();
    // Starts from an empty table, so the single data block below holds only the new row.
    while (table.first())
        table.deleteRecord();
    table.append();
    // Fourteen nines are the largest number the field takes, and as a double the value is still
    // exact.
    table.setValue(QStringLiteral("PLU Num"), 99999999999999.0);
    table.setValue(QStringLiteral("Price 1"), 1.234);
    table.setValue(QStringLiteral("Price 2"), 12.34);
    table.setValue(QStringLiteral("Price Name 1"), QStringLiteral("ABC"));
    table.setValue(QStringLiteral("Price Name 2"), QStringLiteral("FULLNAME"));
    table.setValue(QStringLiteral("Minimum Stock"), 2.5);
    table.setValue(QStringLiteral("Stock"), -3);
    table.post();
    const std::vector<QByteArray> blocks = send(prg);
    ASSERT_EQ(blocks.size(), 2u);
    const QByteArray& header = blocks[0];
    // 11 is file 17 and 01F4 is 500; file number, the 04 and the 500 repeat what the allocation
    // stated.
    EXPECT_EQ(header.left(24), "/HDR1/"
                               "11"
                               "04"
                               "01F4"
                               "000000"
                               "01"
                               "01");
    // Each width is a byte in two hex digits, from position 24: 12 is 18 bytes for six prices and
    // 30 is 48 bytes for six names.
    EXPECT_EQ(header.mid(24, 16), "07012C1230010800") << "fields 0 to 7";
    // Two digits a field put field 20 at 24 + 2 * 20 = 64.
    EXPECT_EQ(header.mid(64, 2), "02") << "field 20's width at 64";
    EXPECT_EQ(header.mid(66), QByteArray(184 - 66, '0'));

    const QByteArray r = blocks[1].mid(8);
    ASSERT_EQ(r.size(), w.recordChars());
    // Field 0 is 7 bytes, which gives the PLU its 14 digits.
    EXPECT_EQ(r.left(14), "99999999999999");
    // Fields 0 to 2 are 7, 1 and 44 bytes, together 52, so the prices begin at character 104.
    // 1.234 goes out as 123 cents.
    EXPECT_EQ(r.mid(104, 12), "000123"
                              "001234")
        << "prices rounded to cents";
    // Six prices of 6 digits take 36 characters, so the names begin at 140. ABC, the zero byte and
    // four blanks fill the 8 bytes.
    EXPECT_EQ(r.mid(140, 16), textHex(QByteArray("ABC") + '\0' + "    ", 16))
        << "a short name ends with 0 and blanks";
    EXPECT_EQ(r.mid(156, 16), textHex("FULLNAME", 16)) << "a name of the whole width has no end mark";
    // Stock is seven digits and a sign, so -3 is 0000003D; the minimum stock is in tenths, so 2.5
    // is 00000025.
    EXPECT_EQ(r.mid(104 + 36 + 96, 16), "0000003D"
                                        "00000025")
        << "the stock right behind the names";
    EXPECT_EQ(r.right(4), "0000");
}

TEST_F(Plu700Tables, ALinkPluOfOneOrMinusOneSendsItsBitSetAndZeroClear)
{
    tEcrPrg& prg = own(std::make_unique<tEcrPrgSharp700PLU>());
    receiveAllocation(kPluFile700, {});
    // Only 0 leaves the bit clear. -1 must be sent as the same single bit as 1, not as a minus
    // sign or as more bits.
    for (const auto& [link, flags] : {std::pair{1, "01"}, std::pair{-1, "01"}, std::pair{0, "00"}}) {
        SCOPED_TRACE(link);
        db::Table& table = prg.OpenTable();
        // Each round replaces the row, so the block checked below carries this link value and no
        // other.
        while (table.first())
            table.deleteRecord();
        table.append();
        table.setValue(QStringLiteral("PLU Num"), 1);
        table.setValue(QStringLiteral("Link PLU"), link);
        table.post();
        const std::vector<QByteArray> blocks = send(prg);
        ASSERT_EQ(blocks.size(), 2u);
        // Past the 8 characters of the block's head, the flags byte is at character 46 of the
        // record, that is byte 23.
        EXPECT_EQ(blocks[1].mid(8 + 46, 2), flags);
    }
}

TEST_F(Plu700Tables, RefusesWhatTheRecordCannotHold)
{
    tEcrPrg& prg = own(std::make_unique<tEcrPrgSharp700PLU>());
    TransferResult sent;
    // Tried before any allocation is saved; once the row exists this refusal cannot be reached.
    send(prg, &sent);
    EXPECT_FALSE(sent.ok) << "no allocation row";
    EXPECT_TRUE(sent.error.contains(QStringLiteral("Save the file allocations from the register first")))
        << sent.error.toStdString();

    receiveAllocation(kPluFile700, {});
    // Each value is just past its field. 10000.0 is 1000000 cents, seven digits where a price has
    // six; the coupon number has 15 digits where 14 fit; a link of 2 is neither clear nor set.
    const struct
    {
        const char* field;
        QVariant value;
    } cases[] = {
        {"Link PLU", 2},
        {"Price 1", 10000.0},
        {"Department", 100},
        {"Coupon PLU", 123456789012345.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        db::Table& table = prg.OpenTable();
        while (table.first())
            table.deleteRecord();
        table.append();
        table.setValue(QStringLiteral("PLU Num"), 1);
        table.setValue(QString::fromLatin1(c.field), c.value);
        table.post();
        // With one row in the table and one bad value in it, the refusal can only be about that
        // field, and the message must name it.
        EXPECT_TRUE(send(prg, &sent).empty());
        EXPECT_FALSE(sent.ok);
        EXPECT_TRUE(sent.error.contains(QString::fromLatin1(c.field))) << sent.error.toStdString();
    }

    // Areas wider than the record the widths add up to: neither received nor sent.
    tEcrPrg& other = own(std::make_unique<tEcrPrgSharp700DynUpc>());
    sim::Plu700Widths overlapping;
    std::vector<int> bytes = overlapping.bytes();
    // Field 2 falls from 44 bytes to 10, which leaves 18 bytes before the prices instead of 52,
    // too few for the fields that stand there.
    bytes[2] = 10;
    tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc");
    // 0x32 is 50, the code of the dynamic UPC program that is sent below.
    workfile::write(workFile("ALLOC.ECR"), {allocationBlock(0x32, 4, 500, bytes, 80)});
    ASSERT_TRUE(alloc->FileToTbl(workFile("ALLOC.ECR")).ok);
    send(other, &sent);
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.contains(QStringLiteral("cannot be laid out"))) << sent.error.toStdString();
}

TEST_F(Plu700Tables, ThePluMenuGoesBackByteForByte)
{
    tEcrPrg& prg = own(std::make_unique<tEcrPrgSharp700PLUMenu>());
    const sim::Plu700Widths allocation;
    // 0xAB is 171, the menu's code. The allocation carries the widths of a PLU record, yet the
    // menu keeps its own 244 characters.
    receiveAllocation(0xAB, allocation);
    QByteArray menu = "07";
    // Apart from the first, each slot holds its own number, so a slot read from the wrong place
    // shows: PLU 15 must be 15.
    for (int k = 1; k <= 15; ++k)
        menu += digits(k == 1 ? 12345678901234 : k, 14);
    menu += textHex("BURGERS", 32);
    ASSERT_EQ(menu.size(), 244);
    workfile::write(workFile("RCV.ECR"),
                    {allocationBlock(0xAB, 4, 500, allocation.bytes(), 80), dataBlock(menu, 1, true)});
    const TransferResult got = prg.FileToTbl(workFile("RCV.ECR"));
    ASSERT_TRUE(got.ok) << got.error.toStdString();
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.findKey({7}));
    EXPECT_EQ(table.value(QStringLiteral("PLU 1")).toLongLong(), 12345678901234) << "14 digits kept exact";
    EXPECT_EQ(table.value(QStringLiteral("PLU 15")).toLongLong(), 15);
    EXPECT_EQ(table.value(QStringLiteral("Text")).toString(), QStringLiteral("BURGERS"));
    const std::vector<QByteArray> blocks = send(prg);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].left(14), "/HDR1/"
                                  "AB"
                                  "04"
                                  "01F4");
    EXPECT_EQ(blocks[1], "0000"
                         "01"
                         "01" +
                             menu);
}
