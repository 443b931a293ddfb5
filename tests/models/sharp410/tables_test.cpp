// The 410's and 420's status tables, system parameters and preset options: each record as the
// register holds it, received into a row and sent back from one.
#include "core/model/sharp/register_settings.h"
#include "models/sharp410/setting_tables.h"
#include "models/sharp410/status_tables.h"

#include "core/model/work_file.h"
#include "models/common/fractional_quantity.h"
#include "platform/db/table.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::s;
using Sim410 = sim::Sharp410Tables;

// Two upper-case digits for a value from 0 to 255, so 10 gives "0A". The padding never shortens,
// so a larger value would come out longer and shift what follows it.
QByteArray hexByte410(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

// Byte n of a record of hex text.
int byteOf410(const QByteArray& record, int byte)
{
    // Two characters hold one byte, counted from 0: byte 50 is read from characters 100 and 101. A
    // byte past the end reads as 0, and so does any byte of the empty record a failed send
    // returns.
    return record.mid(2 * byte, 2).toInt(nullptr, 16);
}

// Drives the programs through work files alone, with no session. A test puts a row or a received
// record into the program's table, then compares the row read back or the record a send writes.
// The row outlives each helper call, so a test that needs a known start calls clearRow() first.
// Tests for a particular model call make() before any helper, since the helpers look programs up
// on the current m_ecr.
class Sharp410Tables : public Sharp410Machine
{
protected:
    // Received and sent blocks have separate file names under m_root, so a send's result is not
    // read from the file the receive was given.
    QString workFile(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    // The class must be one the current machine lists: a missing one is reported by name, but the
    // reference is formed all the same. The 420 and the RCC2A models have class names of their own
    // for some tables.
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
        // The program's own code goes into the header as two hex digits, and zeros fill the header
        // up to 56 characters.
        const QByteArray header = QByteArray("/HDR1/00" + hexByte410(program.GetPrgCode())).leftJustified(56, '0');
        // Ten characters stand before the record: "0000", the record's length in bytes as four hex
        // digits, and "01". A record of 66 characters is 33 bytes, so its block starts
        // "0000002101".
        const QByteArray data =
            "0000" + QByteArray::number(record.size() / 2, 16).toUpper().rightJustified(4, '0') + "01" + record;
        workfile::write(workFile("RECV.ECR"), storedBlocks({header, data}));
        return program.FileToTbl(workFile("RECV.ECR"));
    }

    // Edits the table's one row (appended when the table is empty).
    void editRow(const char* className, const std::function<void(db::Table&)>& edit)
    {
        tEcrPrg& program = prg(className);
        db::Table& table = program.OpenTable();
        // Appending only when there is no row keeps the table at one record however often this is
        // called. On an existing row, the columns the callback leaves alone keep their values,
        // which lets tests build on a row they received earlier.
        if (table.first())
            table.edit();
        else
            table.append();
        edit(table);
        // The row has to be posted before the table is closed, as the next helper opens the table
        // again and works from what is stored.
        table.post();
        program.CloseTable();
    }

    void readRow(const char* className, const std::function<void(db::Table&)>& read)
    {
        tEcrPrg& program = prg(className);
        db::Table& table = program.OpenTable();
        // With an empty table the callback is skipped, so this count is what reports the failure.
        // Without it the checks inside the callback would silently not run.
        EXPECT_EQ(table.recordCount(), 1);
        if (table.first())
            read(table);
        program.CloseTable();
    }

    // The record a send of the table carries; empty when the send failed (its text in `error`).
    QByteArray sentRecord(const char* className, QString* error = nullptr)
    {
        const TransferResult sent = prg(className).FileFromTbl(workFile("SEND.ECR"), true);
        // Copied before the result is looked at, because the callers that ask for the text are
        // those that expect the send to fail.
        if (error != nullptr)
            *error = sent.error;
        if (!sent.ok)
            return {};
        const std::vector<QByteArray> blocks = workfile::read(workFile("SEND.ECR"));
        // A setting table is sent as a header block and one data block. Any other number fails
        // here and gives an empty record rather than part of one.
        EXPECT_EQ(blocks.size(), 2u);
        // Takes off a head of the same ten characters that receiveSetting() puts before a record.
        return blocks.size() == 2 ? blocks[1].mid(10) : QByteArray();
    }

    // A row of every list at 0 and every switch off.
    void clearRow(const char* className)
    {
        // Goes by the table's definition, so it fits both ROMs' field lists. Fields of other kinds
        // are not written: they stay as appended, or as an earlier receive left them.
        const db::TableDef& def = prg(className).tableDef();
        editRow(className, [&](db::Table& table) {
            for (const db::FieldDef& field : def.fields) {
                if (field.kind == db::FieldKind::Logical)
                    table.setValue(field.name, false);
                else if (field.kind == db::FieldKind::Short || field.kind == db::FieldKind::LongInt)
                    table.setValue(field.name, 0);
            }
        });
    }
};

} // namespace

TEST_F(Sharp410Tables, StatusTablesAreReadAsTheRegisterHoldsThem)
{
    make(tEcrSharp4102A::StaticClass());
    // The register's amounts are whole hundredths: 12345 reads as 123.45 and -5 as -0.05. The same
    // figure with both signs shows that the sign alone differs.
    ASSERT_TRUE(receiveSetting("tEcrPrgSharp410CurrentGT", Sim410::grandTotals410({12345, -12345, 1, 700, -5})).ok);
    readRow("tEcrPrgSharp410CurrentGT", [](db::Table& table) {
        EXPECT_DOUBLE_EQ(table.value(s("GT 1")).toDouble(), 123.45);
        EXPECT_DOUBLE_EQ(table.value(s("GT 2")).toDouble(), -123.45);
        EXPECT_DOUBLE_EQ(table.value(s("GT 3")).toDouble(), 0.01);
        EXPECT_DOUBLE_EQ(table.value(s("Train GT")).toDouble(), 7.0);
        EXPECT_DOUBLE_EQ(table.value(s("Balance GT")).toDouble(), -0.05);
    });

    // The values all differ, so two counters exchanged would show. The 9999 in second place is not
    // checked by name, but a reader that ignored its position would give it to "Hourly Z1" instead
    // of 2.
    ASSERT_TRUE(receiveSetting("tEcrPrgSharp410CurrentZCount", Sim410::zCounters410({41, 9999, 2, 3, 4, 5, 6, 7})).ok);
    readRow("tEcrPrgSharp410CurrentZCount", [](db::Table& table) {
        const std::pair<const char*, int> counters[] = {{"General Z1", 41}, {"Hourly Z1", 2}, {"PLU Z", 3},
                                                        {"Cashier Z", 4},   {"PBLU Z1", 5},   {"General Z2", 6},
                                                        {"Daily Z2", 7}};
        for (const auto& [field, value] : counters)
            EXPECT_EQ(table.value(s(field)).toInt(), value) << field;
    });

    ASSERT_TRUE(receiveSetting("tEcrPrgSharp410FileAllocation", Sim410::fileAllocation410()).ok);
    readRow("tEcrPrgSharp410FileAllocation", [](db::Table& table) {
        const std::pair<const char*, int> counts[] = {{"Dept", 99},          {"PLU", 2000},         {"PBLU", 150},
                                                      {"Cashier", 16},       {"PLU Pickup PGM", 200}, {"PLU Pickup XZ", 300},
                                                      {"Cashier Over", 4},   {"KP", 2}};
        for (const auto& [field, value] : counts)
            EXPECT_EQ(table.value(s(field)).toInt(), value) << field;
    });
    for (const char* status : {"tEcrPrgSharp410CurrentGT", "tEcrPrgSharp410CurrentZCount", "tEcrPrgSharp410FileAllocation"})
        EXPECT_FALSE(prg(status).GetPrgCapSet().contains(tEcrPrgCaps::EcrPrgSend)) << status << " is never sent";
}

TEST_F(Sharp410Tables, ClearedSystemParametersEncodeAsTheClearedRegistersRecord)
{
    for (const bool rcc2A : {false, true}) {
        SCOPED_TRACE(rcc2A ? "RCC2A" : "RCC1A");
        make(rcc2A ? tEcrSharp4102A::StaticClass() : tEcrSharp4101A::StaticClass());
        const char* srv = rcc2A ? "tEcrPrgSharp410SRVParameter2A" : "tEcrPrgSharp410SRVParameter";
        // The RCC2A table has 12 fields more than the RCC1A one. A field added to or dropped from
        // either definition changes these counts.
        EXPECT_EQ(prg(srv).tableDef().fields.size(), rcc2A ? 134u : 122u) << "the options and the kept record";
        clearRow(srv);
        EXPECT_EQ(sentRecord(srv), Sim410::clearedSystemParameters410(rcc2A));

        // And back: the same row, the PC's two columns untouched.
        editRow(srv, [](db::Table& table) { table.setValue(s("Paper Near End Check"), true); });
        ASSERT_TRUE(receiveSetting(srv, Sim410::clearedSystemParameters410(rcc2A)).ok);
        readRow(srv, [&](db::Table& table) {
            EXPECT_EQ(table.value(s("Tax System")).toInt(), 0);
            EXPECT_EQ(table.value(s("IR Baud Rate")).toInt(), 0);
            EXPECT_FALSE(table.value(s("Printing Of Date")).toBool());
            EXPECT_FALSE(table.value(s("PLU Price 2 Enabled")).toBool());
            EXPECT_TRUE(table.value(s("Paper Near End Check")).toBool()) << "a column of the PC";
            if (rcc2A) {
                EXPECT_FALSE(table.value(s("KP Recap")).toBool());
            }
        });
    }
}

TEST_F(Sharp410Tables, SystemParameterValuesGoToTheirBitsAsTheRegisterHoldsThem)
{
    // Each case sets one field on a cleared row; `held` is what byte `byte` must contain under
    // `mask`. Several lists are stored shifted: baud rate n is held as n + 4, so 0 gives 4 (0x40
    // in bits 4 to 6), 1 gives 5 (0x50) and -4 gives 0.
    const struct
    {
        const char* what;
        const char* field;
        QVariant value;
        int byte;
        int mask;
        int held;
    } cases[] = {
        {"tax system 1 as 6", "Tax System", 1, 0, 0x07, 6},
        {"tax system 2 as 7", "Tax System", 2, 0, 0x07, 7},
        {"rounding 1 as 8", "Rounding System", 1, 1, 0xF0, 0x80},
        {"scale symbol 1 as 2", "Scale Symbol", 1, 4, 0x03, 2},
        {"baud rate 0 as 4", "IR Baud Rate", 0, 4, 0x70, 0x40},
        {"baud rate 1 as 5", "IR Baud Rate", 1, 4, 0x70, 0x50},
        {"a register's baud rate 0 back", "IR Baud Rate", -4, 4, 0x70, 0x00},
        {"ST repeat 1 as 2", "ST Repeat", 1, 29, 0x30, 0x20},
        {"tax status 1 as 2", "Tax Status If New PLU", 1, 57, 0x03, 2},
        {"unit 3 in bits 4 and 5", "Scale Weight Unit", 3, 5, 0x30, 0x30},
        {"tare entry leaves the unit's bit", "Tare Entry", true, 5, 0x30, 0x00},
        {"tax 4 add-on, tax 3 other: code 8", "Tax 3 Method", 3, 9, 0x0F, 0x08},
        {"paper end changes nothing", "Paper Near End Check", true, 5, 0x00, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row stays in the table between cases, so without this a value set by one case would
        // still be in the next one's record.
        clearRow("tEcrPrgSharp410SRVParameter");
        editRow("tEcrPrgSharp410SRVParameter", [&](db::Table& table) {
            table.setValue(s(c.field), c.value);
            // One code in the low four bits of byte 9 stands for the three tax method fields
            // together, so this case must fix the other two. Tax 3 method 3 with tax 4 method 1
            // and tax 1 2 method 0 gives code 8.
            if (QLatin1String(c.field) == QLatin1String("Tax 3 Method")) {
                table.setValue(s("Tax 4 Method"), 1);
                table.setValue(s("Tax 1 2 Method"), 0);
            }
        });
        const QByteArray record = sentRecord("tEcrPrgSharp410SRVParameter");
        // Only the masked bits are compared, as other options share the byte.
        EXPECT_EQ(byteOf410(record, c.byte) & c.mask, c.held);
        // This case has a mask of 0, which makes the check above true for any record. Comparing
        // the whole record is what proves that the column is not sent.
        if (QLatin1String(c.field) == QLatin1String("Paper Near End Check")) {
            EXPECT_EQ(record, Sim410::clearedSystemParameters410(false));
        }
    }
}

TEST_F(Sharp410Tables, WhatTheRecordCannotHoldIsRefusedAndNothingIsSent)
{
    // Each case is refused either because its combination of methods has no code or because the
    // shifted value outgrows its bits. Tax system 1 is held as 6 and 2 as 7, so 3 would need 8,
    // one more than three bits can hold. Baud rate 4 would also be 8, hence the range -4 to 3.
    const struct
    {
        const char* what;
        std::vector<std::pair<const char*, int>> values;
        const char* error;
    } cases[] = {
        {"VAT for tax 4 with add-on tax 3", {{"Tax 4 Method", 0}, {"Tax 3 Method", 3}}, "no tax method code"},
        {"tax on base with PST tax on tax", {{"Tax 4 Method", 0}, {"Tax 3 Method", 1}, {"Tax 1 2 Method", 1}},
         "no tax method code"},
        {"tax 4 method 2", {{"Tax 4 Method", 2}}, "no tax method code"},
        {"tax system 3 (held 8 in three bits)", {{"Tax System", 3}}, "Tax System"},
        {"baud rate 4 (held 8 in three bits)", {{"IR Baud Rate", 4}}, "must be between -4 and 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearRow("tEcrPrgSharp410SRVParameter");
        editRow("tEcrPrgSharp410SRVParameter", [&](db::Table& table) {
            for (const auto& [field, value] : c.values)
                table.setValue(s(field), value);
        });
        // An empty record alone could also come from a wrong number of blocks, so the text is
        // needed to show that the conversion refused the row, and for which reason.
        QString error;
        EXPECT_TRUE(sentRecord("tEcrPrgSharp410SRVParameter", &error).isEmpty());
        EXPECT_TRUE(error.startsWith(QStringLiteral("Got Exception Converting Data, Aborting"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.error))) << error.toStdString();
    }
}

TEST_F(Sharp410Tables, ReceivedCodesAndTheAddedFlagsReadAsTheRegisterMeansThem)
{
    make(tEcrSharp4102A::StaticClass());
    const char* srv = "tEcrPrgSharp410SRVParameter2A";
    // Starts from a valid cleared record and overwrites single bytes, two characters at 2 * n for
    // byte n, so the rest of the record keeps its length and positions.
    QByteArray record = Sim410::clearedSystemParameters410(true);
    // Tax method code 12, a baud rate field of 0, the added bits all 0, unit 1 with tare entry.
    record.replace(2 * 9, 2, "4C");
    // A baud rate field of 0 lies below the cleared value of 4 and reads as -4. The column
    // therefore needs negative values for the field to go back unchanged.
    record.replace(2 * 4, 2, "00");
    record.replace(2 * 5, 2, "30");
    for (const int byte : {12, 18, 20, 34, 35, 50, 56})
        record.replace(2 * byte, 2, "00");
    ASSERT_TRUE(receiveSetting(srv, record).ok);
    readRow(srv, [](db::Table& table) {
        // Asks for null because toInt() would give 0 for a null value too, and 0 is a method in
        // its own right.
        EXPECT_TRUE(table.value(s("Tax 3 Method")).isNull()) << "code 12 names no tax 3 method";
        EXPECT_EQ(table.value(s("Tax 4 Method")).toInt(), 1);
        EXPECT_EQ(table.value(s("Tax 1 2 Method")).toInt(), 0);
        EXPECT_EQ(table.value(s("IR Baud Rate")).toInt(), -4);
        EXPECT_EQ(table.value(s("Scale Weight Unit")).toInt(), 1);
        EXPECT_TRUE(table.value(s("Tare Entry")).toBool());
        // These flags are stored inverted: a zero bit means the option is on. The next list is
        // stored directly, so the same zero bits read as off there.
        for (const char* set : {"UPC Code on Journal", "UPC Code on Receipt", "KP Recap", "Last Void on KP",
                                "Past Void on KP", "Refund on KP"})
            EXPECT_TRUE(table.value(s(set)).toBool()) << set;
        for (const char* clear : {"Overlapped Cashier", "UPC CD Check", "Set PLU to KP", "UPC Red KP", "Bold PLU on KP",
                                  "KP final"})
            EXPECT_FALSE(table.value(s(clear)).toBool()) << clear;
    });
    // The code and the baud rate go back as they came.
    EXPECT_EQ(sentRecord(srv), record);

    // "PGM Reset In PGM2" shares byte 50 with three kitchen-printer flags.
    for (const bool flags : {true, false}) {
        // Byte 50 came in as 00. "PGM Reset In PGM2" adds 0x04 in both passes, while the three
        // flags set their bits only when off: 0x04 + 0x52 = 0x56, where 0x52 is the three bits
        // 0x40, 0x10 and 0x02.
        editRow(srv, [&](db::Table& table) {
            table.setValue(s("PGM Reset In PGM2"), true);
            for (const char* kp : {"Last Void on KP", "Past Void on KP", "Refund on KP"})
                table.setValue(s(kp), flags);
        });
        EXPECT_EQ(byteOf410(sentRecord(srv), 50), flags ? 0x04 : 0x56);
    }
}

// The register's flag decides, as its system parameters give it; the user's table does not.
TEST_F(Sharp410Tables, FractionalQuantityIsTheRegistersFlagABlankOneNotSet)
{
    const struct
    {
        const TClass* model;
        const char* srv;
    } cases[] = {
        {&tEcrSharp4101A::StaticClass(), "tEcrPrgSharp410SRVParameter"},
        {&tEcrSharp4102A::StaticClass(), "tEcrPrgSharp410SRVParameter2A"},
        {&tEcrSharp4201A::StaticClass(), "tEcrPrgSharp420SRVParameter"},
        {&tEcrSharp4202A::StaticClass(), "tEcrPrgSharp420SRVParameter2A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.srv);
        make(*c.model);
        // The table says true while the learned value is blank, so the false expected below can
        // only come from the register's side.
        editRow(c.srv, [](db::Table& table) { table.setValue(s("Fractional Quantity"), true); });
        RegisterSettings::Learn(m_ecr.get(), {QVariant()});
        EXPECT_FALSE(sharp::FractionalQuantity(m_ecr.get())) << "blank is not set";
        // The same machine learns a second time, and the new value has to replace the blank one.
        RegisterSettings::Learn(m_ecr.get(), {true});
        EXPECT_TRUE(sharp::FractionalQuantity(m_ecr.get()));
    }
}

TEST_F(Sharp410Tables, PresetOptionsTravelInTheirDigitsAndBits)
{
    for (const bool rcc2A : {false, true}) {
        SCOPED_TRACE(rcc2A ? "RCC2A" : "RCC1A");
        make(rcc2A ? tEcrSharp4102A::StaticClass() : tEcrSharp4101A::StaticClass());
        const char* preset = rcc2A ? "tEcrPrgSharp410Preset2A" : "tEcrPrgSharp410Preset";
        clearRow(preset);
        editRow(preset, [](db::Table& table) {
            // Values of fewer than four digits show the zero padding: 180 must travel as "0180".
            table.setValue(s("Till Timer"), 180);
            table.setValue(s("Power Saving Time"), 999);
            table.setValue(s("Power Saving Mode"), 1);
            table.setValue(s("Print Num Of Purch"), true);
            table.setValue(s("Price Shift On Rcpt"), true);
        });
        const QByteArray record = sentRecord(preset);
        // Sizes and offsets here count characters, not bytes: 66 is 33 bytes and 64 is 32, the
        // RCC2A record being one byte longer.
        ASSERT_EQ(record.size(), rcc2A ? 66 : 64);
        // Numbers travel as decimal digits in the hex text: 180 is "0180" in bytes 17 and 18, not
        // the binary "00B4".
        EXPECT_EQ(record.mid(34, 4), "0180");
        EXPECT_EQ(record.mid(56, 4), "0999");
        // Power saving mode 1 is the top bit of byte 30, not the digit 1.
        EXPECT_EQ(record.mid(60, 2), "80");
        EXPECT_EQ(record.mid(2, 2), "10") << "Print Num Of Purch alone, Journal Select apart";
        EXPECT_EQ(record.mid(24, 2), "10");
        if (rcc2A) {
            // The byte only the RCC2A record has stays 0, since nothing set above belongs to it.
            EXPECT_EQ(record.mid(64, 2), "00");
        }

        // A register's record comes back byte for byte, the bytes no option names among them.
        ASSERT_TRUE(receiveSetting(preset, Sim410::preset410(rcc2A)).ok);
        readRow(preset, [](db::Table& table) {
            EXPECT_EQ(table.value(s("Till Timer")).toInt(), 180);
            EXPECT_EQ(table.value(s("Hourly Report Type")).toInt(), 1);
            EXPECT_EQ(table.value(s("Power Saving Mode")).toInt(), 1);
            EXPECT_EQ(table.value(s("Area 2 Secret Code")).toInt(), 3456);
        });
        EXPECT_EQ(sentRecord(preset), Sim410::preset410(rcc2A));

        // A number its digits cannot hold is refused.
        editRow(preset, [](db::Table& table) { table.setValue(s("Till Timer"), 10000); });
        // The timer has four digits, so 9999 is its largest value. 10000 must stop the send with
        // the field's name in the text rather than lose a digit.
        QString error;
        EXPECT_TRUE(sentRecord(preset, &error).isEmpty());
        EXPECT_TRUE(error.contains(QStringLiteral("Till Timer"))) << error.toStdString();
    }
}
