// The 450's file allocation, counters, clock, preset and system parameters: each record as the
// register holds it, received into a row and sent back from one.
#include "models/sharp450/counter_tables.h"
#include "models/sharp450/file_alloc_table.h"
#include "models/sharp450/setting_tables.h"

#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/models/sharp450/machine_450.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::s;

// Two upper-case hex digits, the form in which the blocks state a code. A value above 255 would
// come out longer, as the padding never cuts.
QByteArray hexByte(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

// Runs the setting programs through work files alone: a receive is a file written here and loaded
// with FileToTbl(), a send is a file made by FileFromTbl() and read back. The helpers open and
// close the table around each step, so no test step leaves it open for the next.
class Sharp450Tables : public Sharp450Machine
{
protected:
    QString workFile(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    tEcrPrg& prg(const char* className)
    {
        tEcrPrg* found = m_ecr->FindPrgByClass(className);
        EXPECT_NE(found, nullptr) << className;
        return *found;
    }

    // Receives one record of a setting program as the register sends it.
    TransferResult receiveSetting(const char* className, const QByteArray& record)
    {
        tEcrPrg& program = prg(className);
        const QByteArray header = QByteArray("/HDR1/00" + hexByte(program.GetPrgCode())).leftJustified(56, '0');
        // Ten characters come before the record: 0000, the record's length in bytes as four hex
        // digits, and 01. A 120-character record is 60 bytes and states 003C. sentRecord() cuts
        // off the same ten.
        const QByteArray data = "0000" + QByteArray::number(record.size() / 2, 16).toUpper().rightJustified(4, '0') +
                                "01" + record;
        workfile::write(workFile("RECV.ECR"), storedBlocks({header, data}));
        return program.FileToTbl(workFile("RECV.ECR"));
    }

    // Edits the table's one row (appended when the table is empty).
    void editRow(const char* className, const std::function<void(db::Table&)>& edit)
    {
        tEcrPrg& program = prg(className);
        db::Table& table = program.OpenTable();
        // first() is false on an empty table. Editing the existing row keeps the fields that the
        // caller does not set, so values from an earlier edit in the same test are still there.
        if (table.first())
            table.edit();
        else
            table.append();
        edit(table);
        table.post();
        program.CloseTable();
    }

    // The one row of a table, read.
    void readRow(const char* className, const std::function<void(db::Table&)>& read)
    {
        tEcrPrg& program = prg(className);
        db::Table& table = program.OpenTable();
        // A table with no row or with several fails here, and on an empty one `read` is not
        // called, so its checks cannot pass unnoticed.
        EXPECT_EQ(table.recordCount(), 1);
        if (table.first())
            read(table);
        program.CloseTable();
    }

    // The record a send of the table carries; empty when the send failed (its text in `error`).
    QByteArray sentRecord(const char* className, QString* error = nullptr)
    {
        const TransferResult sent = prg(className).FileFromTbl(workFile("SEND.ECR"), true);
        if (error != nullptr)
            *error = sent.error;
        // A refused send returns before the file is read, so the caller gets an empty record and
        // never one left by an earlier send to the same file.
        if (!sent.ok)
            return {};
        const std::vector<QByteArray> blocks = workfile::read(workFile("SEND.ECR"));
        // A send of one record is two blocks, the header and the data; what the tests compare is
        // the data block without its first ten characters.
        EXPECT_EQ(blocks.size(), 2u);
        return blocks.size() == 2 ? blocks[1].mid(10) : QByteArray();
    }
};

} // namespace

TEST_F(Sharp450Tables, FileAllocationsNameTheFourFiftysFilesAndStateSixteenWidths)
{
    std::vector<int> widths(16, 0);
    // The index is the field number: widths[4] is "Field 04" and widths[15] is "Field 15", the
    // last of the sixteen.
    widths[4] = 8;
    widths[15] = 3;
    workfile::write(workFile("ALLOC.ECR"),
                    {allocationBlock(0x31, 2, 40, widths, 16), allocationBlock(0x02, 1, 1, {}, 16)});
    tEcrPrg& alloc = prg("tEcrPrgSharp450FileAlloc");
    const TransferResult saved = alloc.FileToTbl(workFile("ALLOC.ECR"));
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    db::Table& table = alloc.OpenTable();
    ASSERT_EQ(table.recordCount(), 2);
    ASSERT_TRUE(table.findKey({49}));
    EXPECT_EQ(table.value(s("Table Name")).toString(), s("UPC/EAN"));
    EXPECT_EQ(table.value(s("Records")).toInt(), 40);
    EXPECT_EQ(table.value(s("Field 04")).toInt(), 8);
    EXPECT_EQ(table.value(s("Field 15")).toInt(), 3);
    // The table has more fields than the sixteen widths a 450 states. The rest must hold a real 0
    // and not null, which toInt() alone would not tell apart.
    for (const char* unstated : {"Field 16", "Field 47"}) {
        EXPECT_FALSE(table.value(s(unstated)).isNull()) << unstated;
        EXPECT_EQ(table.value(s(unstated)).toInt(), 0) << unstated;
    }
    ASSERT_TRUE(table.findKey({2}));
    // The file with code 2 gets a row all the same, with an empty name.
    EXPECT_EQ(table.value(s("Table Name")).toString(), QString());
    alloc.CloseTable();
}

TEST_F(Sharp450Tables, CurrentTotalsAndCountersAreReadAsTheRegisterHoldsThem)
{
    // Each total is 13 digits in cents and one sign character, 0 for plus and D for minus:
    // 0000000012345 with D is -123.45. Four of them make the record.
    ASSERT_TRUE(receiveSetting("tEcrPrgSharp450CurrentGT",
                               "0000000012345" "0" "0000000012345" "D" "0000000000001" "0" "0000000000700" "0")
                    .ok);
    readRow("tEcrPrgSharp450CurrentGT", [](db::Table& table) {
        EXPECT_DOUBLE_EQ(table.value(s("GT 1")).toDouble(), 123.45);
        EXPECT_DOUBLE_EQ(table.value(s("GT 2")).toDouble(), -123.45);
        EXPECT_DOUBLE_EQ(table.value(s("GT 3")).toDouble(), 0.01);
        EXPECT_DOUBLE_EQ(table.value(s("Train GT")).toDouble(), 7.0);
    });

    // The nine values differ from each other, so a field read one place off would show. The
    // second, 9999, and the last, 8888, must not turn up in any of the fields checked below.
    ASSERT_TRUE(receiveSetting("tEcrPrgSharp450CurrentZCount", "0041" "9999" "0002" "0003" "0004" "0005" "0006" "0007" "8888")
                    .ok);
    readRow("tEcrPrgSharp450CurrentZCount", [](db::Table& table) {
        const std::pair<const char*, int> counters[] = {{"General Z1", 41}, {"Hourly Z1", 2}, {"PLU Z", 3},
                                                        {"Cashier Z", 4},   {"PBLU Z1", 5},   {"General Z2", 6},
                                                        {"Daily Z2", 7}};
        for (const auto& [field, value] : counters)
            EXPECT_EQ(table.value(s(field)).toInt(), value) << field;
    });
    EXPECT_FALSE(prg("tEcrPrgSharp450CurrentZCount").GetPrgCapSet().contains(tEcrPrgCaps::EcrPrgSend)) << "never sent";
}

TEST_F(Sharp450Tables, DateAndTimeSendsTheRowOnlyWhenComputerIsOne)
{
    // Thursday 5 March 2026, 14:07.
    m_clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    // Nothing has been received or edited yet, and still readRow() finds one row: this table
    // starts out with a row of its own.
    readRow("tEcrPrgSharp450DateTime", [](db::Table& table) {
        EXPECT_EQ(table.value(s("Year")).toInt(), 2026) << "a new table holds the year in four digits";
        EXPECT_EQ(table.value(s("Computer")).toInt(), 0);
    });
    // The row's date, Tuesday 24 December 2024, 9:30, differs from the clock set above in every
    // part, so each record sent shows which of the two it was taken from.
    const auto setRow = [this](int computer) {
        editRow("tEcrPrgSharp450DateTime", [computer](db::Table& table) {
            for (const auto& [field, value] : {std::pair<const char*, int>{"Year", 2024}, {"Month", 12}, {"Day", 24},
                                               {"Day of Week", 2}, {"Hour", 9}, {"Minute", 30}})
                table.setValue(s(field), value);
            table.setValue(s("Computer"), computer);
        });
    };
    setRow(0);
    EXPECT_EQ(sentRecord("tEcrPrgSharp450DateTime"), "26" "03" "05" "04" "14" "07") << "the PC's clock";
    setRow(1);
    EXPECT_EQ(sentRecord("tEcrPrgSharp450DateTime"), "24" "12" "24" "02" "09" "30") << "the row's, the year's last digits";

    ASSERT_TRUE(receiveSetting("tEcrPrgSharp450DateTime", "25" "01" "31" "05" "23" "59").ok);
    readRow("tEcrPrgSharp450DateTime", [](db::Table& table) {
        // The register gives two digits and the row keeps them as 25, without a century, unlike
        // the four digits of a new table.
        EXPECT_EQ(table.value(s("Year")).toInt(), 25);
        EXPECT_EQ(table.value(s("Minute")).toInt(), 59);
        EXPECT_TRUE(table.value(s("Computer")).isNull()) << "the register's clock is not sent back to it";
    });
}

TEST_F(Sharp450Tables, PresetOptionsGoAsFlagsAndDigits)
{
    editRow("tEcrPrgSharp450Preset", [](db::Table& table) {
        table.setValue(s("Op XZ Report"), true);
        table.setValue(s("Refund VP Compuls"), true);
    });
    // Both flags sit in the first byte and make 81 together; the other 28 bytes stay 0 because no
    // other option is set, which makes a record of 58 characters.
    EXPECT_EQ(sentRecord("tEcrPrgSharp450Preset"), "81" + QByteArray(56, '0'));

    editRow("tEcrPrgSharp450Preset", [](db::Table& table) {
        table.setValue(s("Till Timer"), 120);
        table.setValue(s("Slip Max Line"), 60);
        table.setValue(s("Area 2 Secret Code"), 3456);
    });
    const QByteArray record = sentRecord("tEcrPrgSharp450Preset");
    // Positions count characters, two to a byte. Numbers go as decimal digits padded with zeros,
    // so 120 is sent as 0120 and not as hex 78.
    EXPECT_EQ(record.mid(48, 4), "0120");
    EXPECT_EQ(record.mid(30, 2), "60");
    EXPECT_EQ(record.mid(44, 4), "3456");

    // A number its digits cannot hold is refused, never sent cut or as its absolute value.
    for (const std::pair<const char*, int>& row : {std::pair<const char*, int>{"Hourly Report Mem Type", -1}, {"Till Timer", 10000}}) {
        const char* const field = row.first;
        const int value = row.second;
        SCOPED_TRACE(field);
        editRow("tEcrPrgSharp450Preset", [&](db::Table& table) { table.setValue(s(field), value); });
        QString error;
        EXPECT_TRUE(sentRecord("tEcrPrgSharp450Preset", &error).isEmpty());
        EXPECT_TRUE(error.contains(s("Got Exception Converting Data, Aborting"))) << error.toStdString();
        // Puts the field back to a value that can be sent; otherwise the next round could fail
        // because of this field instead of its own.
        editRow("tEcrPrgSharp450Preset", [&](db::Table& table) { table.setValue(s(field), 0); });
    }

    // The second byte has all its bits set and the first none, so the flags listed below must read
    // true while "Op XZ Report", a flag of the first byte, reads false.
    ASSERT_TRUE(receiveSetting("tEcrPrgSharp450Preset", "00FF" + QByteArray(54, '0')).ok);
    readRow("tEcrPrgSharp450Preset", [](db::Table& table) {
        for (const char* set : {"First Item Last Void", "Print Num Of Purch", "Time Print", "Journal Select", "Item VP",
                                "Disc VP Compuls"})
            EXPECT_TRUE(table.value(s(set)).toBool()) << set;
        EXPECT_FALSE(table.value(s("Op XZ Report")).toBool());
    });
}

TEST_F(Sharp450Tables, SrvParametersCodeBiasedValuesAndInvertedSwitches)
{
    // Each case sets a few fields and states the byte expected at character `at`. Some values are
    // sent with a bias: "Tax System" adds 5, so 1 goes as 06, and "IR Baud Rate" adds 2 in the
    // high digit, so 3 goes as 50. Others share their byte with switches, so the expected byte
    // also holds the bits that those give when false.
    const struct
    {
        const char* what;
        std::vector<std::pair<const char*, int>> values;
        int at;
        const char* sent;
    } cases[] = {
        {"tax system 1 held 6", {{"Tax System", 1}}, 0, "06"},
        {"Singapore rounding, tab 0", {{"Rounding System", 1}}, 2, "80"},
        {"normal rounding, tab 0.000", {{"Tab Setting", 3}}, 2, "03"},
        {"19200 baud held 5", {{"IR Baud Rate", 3}}, 8, "50"},
        {"new PLUs non-taxable held 2", {{"Tax Status If New PLU", 1}}, 114, "02"},
        {"multiplication entry 2", {{"Multiplication Entry", 2}}, 22, "26"},
        {"tax method code 9", {{"Tax 1 2 Method", 1}, {"Tax 3 Method", 3}, {"Tax 4 Method", 1}}, 18, "49"},
        {"tax method code 5", {{"Tax 1 2 Method", 1}, {"Tax 3 Method", 2}, {"Tax 4 Method", 1}}, 18, "45"},
        {"logo item 5", {{"Stamp Logo Msg Control", 5}}, 46, "05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every named field is first set to false or 0, since the row still holds what the case
        // before it sent and read back. Entries without a name are skipped, as there is no field
        // to set.
        editRow("tEcrPrgSharp450SRVParameter", [&](db::Table& table) {
            for (const auto& field : tEcrPrgSharp450SRVParameter::Settings())
                if (field.record.name != nullptr)
                    table.setValue(s(field.record.name), field.record.kind == db::FieldKind::Logical ? QVariant(false)
                                                                                                     : QVariant(0));
            for (const auto& [field, value] : c.values)
                table.setValue(s(field), value);
        });
        const QByteArray record = sentRecord("tEcrPrgSharp450SRVParameter");
        ASSERT_EQ(record.size(), 120);
        EXPECT_EQ(record.mid(c.at, 2), c.sent);
        EXPECT_EQ(record.mid(38, 2), "44") << "the byte at 38 always";

        // Read back, each value is the one sent.
        ASSERT_TRUE(receiveSetting("tEcrPrgSharp450SRVParameter", record).ok);
        readRow("tEcrPrgSharp450SRVParameter", [&](db::Table& table) {
            for (const auto& [field, value] : c.values)
                EXPECT_EQ(table.value(s(field)).toInt(), value) << field;
        });
    }
}

// Some switches are stored inverted, with the bit set when the option is off. A row of false
// values therefore does not give a record of zeros, and this test pins which bytes differ.
TEST_F(Sharp450Tables, AnAllFalseSrvRowSetsEveryInvertedBit)
{
    editRow("tEcrPrgSharp450SRVParameter", [](db::Table& table) {
        for (const auto& field : tEcrPrgSharp450SRVParameter::Settings())
            if (field.record.name != nullptr)
                table.setValue(s(field.record.name),
                               field.record.kind == db::FieldKind::Logical ? QVariant(false) : QVariant(0));
    });
    const QByteArray record = sentRecord("tEcrPrgSharp450SRVParameter");
    ASSERT_EQ(record.size(), 120);
    EXPECT_EQ(record.mid(12, 2), "44") << "date and consecutive numbers not printed";
    EXPECT_EQ(record.mid(16, 2), "73");
    EXPECT_EQ(record.mid(28, 2), "70");
    // With every field at false or 0, these bytes must come out as zero, so a switch in one of
    // them that became inverted by mistake would show here.
    for (int at : {4, 6, 14, 42, 70, 76, 78, 80, 82, 84, 86, 88, 90, 92, 94, 96, 98, 104, 106, 112, 116, 118})
        EXPECT_EQ(record.mid(at, 2), "00") << "byte at " << at;
    EXPECT_EQ(record.mid(38, 2), "44");

    // A register byte at 12 of zero reads as both printed.
    QByteArray received = record;
    // Clearing the byte clears both inverted bits of 44, so the two options turn true. "Fractional
    // Quantity" is in the untouched part and stays false.
    received.replace(12, 2, "00");
    ASSERT_TRUE(receiveSetting("tEcrPrgSharp450SRVParameter", received).ok);
    readRow("tEcrPrgSharp450SRVParameter", [](db::Table& table) {
        EXPECT_TRUE(table.value(s("Printing Of Date")).toBool());
        EXPECT_TRUE(table.value(s("Printing Of Consec Num")).toBool());
        EXPECT_FALSE(table.value(s("Fractional Quantity")).toBool());
    });
}

TEST_F(Sharp450Tables, SrvKeepsCodesItsFieldsCannotName)
{
    // A tax system held 3 (below its bias) reads as -2 and goes back as 3; a tax method code of 12
    // leaves "Tax 3 Method" blank and goes back as it came.
    QByteArray record(120, '0');
    // The field is the byte less 5, so 03 gives -2, and adding 5 on the way out gives 03 again. A
    // negative value must therefore not be clamped or refused here. 0C in the next line is the tax
    // method code 12.
    record.replace(0, 2, "03");
    record.replace(18, 2, "0C");
    record.replace(38, 2, "44");
    ASSERT_TRUE(receiveSetting("tEcrPrgSharp450SRVParameter", record).ok);
    readRow("tEcrPrgSharp450SRVParameter", [](db::Table& table) {
        EXPECT_EQ(table.value(s("Tax System")).toInt(), -2);
        EXPECT_TRUE(table.value(s("Tax 3 Method")).isNull());
        EXPECT_EQ(table.value(s("Tax 4 Method")).toInt(), 1);
    });
    const QByteArray sent = sentRecord("tEcrPrgSharp450SRVParameter");
    EXPECT_EQ(sent.mid(0, 2), "03");
    // The blank "Tax 3 Method" must not make the send fail or fall back to another code, although
    // other combinations without a code are refused.
    EXPECT_EQ(sent.mid(18, 2), "0C");
}

TEST_F(Sharp450Tables, TaxMethodsTheCodeCannotHoldAreRefused)
{
    // The three methods share one code, and a combination is accepted only if that code reads back
    // as the same three values. The first two cases would come back as a different combination;
    // the last two use a value that its own field does not offer.
    const struct
    {
        const char* what;
        int tax12;
        int tax3;
        int tax4;
    } cases[] = {
        {"add-on tax 3 without add-on tax 4 reads back as PST on base", 0, 3, 0},
        {"tax on base with PST on tax reads back as tax on tax", 1, 1, 0},
        {"a tax 4 method outside the list", 0, 0, 2},
        {"a tax 1 2 method outside the list", 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes all three methods, so nothing carries over from the one before. The
        // first case appends the row and the later ones edit it.
        editRow("tEcrPrgSharp450SRVParameter", [&](db::Table& table) {
            table.setValue(s("Tax 1 2 Method"), c.tax12);
            table.setValue(s("Tax 3 Method"), c.tax3);
            table.setValue(s("Tax 4 Method"), c.tax4);
        });
        QString error;
        EXPECT_TRUE(sentRecord("tEcrPrgSharp450SRVParameter", &error).isEmpty());
        EXPECT_TRUE(error.contains(s("no tax method code"))) << error.toStdString();
    }
}
