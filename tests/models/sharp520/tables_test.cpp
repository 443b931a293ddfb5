// The 520's own tables: file allocations of 80 widths, the grand totals and Z counters, the system
// options, the preset and the kitchen printers, each received from the register's record and sent
// back, with the register's bits that no field models carried through.
#include "core/model/sharp/register_settings.h"
#include "models/sharp520/counter_tables.h"
#include "models/sharp520/setting_tables.h"
#include "models/sharp520/srv_table.h"

#include "models/common/fractional_quantity.h"
#include "platform/db/table.h"
#include "tests/models/sharp520/machine_520.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::s;
using T520 = sim::Sharp520Tables;

// Has the same short name as the simulator's class of record builders, which is why the tests
// reach that one through the alias T520.
class Sharp520Tables : public Sharp520Machine
{
protected:
    // Changes the first row the way a user's edit would be stored: edit, change, post. The table
    // is closed again afterwards, so a following valueOf or sentRecord starts from the posted row.
    template <class Edit> void edit(const char* className, Edit change)
    {
        db::Table& table = program(className).OpenTable();
        ASSERT_TRUE(table.first());
        table.edit();
        change(table);
        table.post();
        program(className).CloseTable();
    }
    // An empty table gives an invalid QVariant, which toInt() turns into 0 and toBool() into
    // false; a check for such a value therefore does not prove by itself that a row exists.
    QVariant valueOf(const char* className, const char* field)
    {
        db::Table& table = program(className).OpenTable();
        const QVariant value = table.first() ? table.value(s(field)) : QVariant();
        program(className).CloseTable();
        return value;
    }
    // The count is taken before the table is closed, since the reference from OpenTable is not
    // used beyond CloseTable.
    int rowsOf(const char* className)
    {
        const int rows = program(className).OpenTable().recordCount();
        program(className).CloseTable();
        return rows;
    }
};

// Takes the record by value, so the caller's stays as it was. Exactly one character changes,
// counted from zero, and the length stays the same.
QByteArray withDigit(QByteArray record, int at, char digit)
{
    record[at] = digit;
    return record;
}

} // namespace

TEST_F(Sharp520Tables, FileAllocationsHoldEightyWidthsAndThe520sNames)
{
    std::vector<int> widths(80, 0);
    widths[0] = 3;
    widths[1] = 2;
    widths[3] = 12;
    // 127 in the last of the 80 widths checks both that the row reaches that far and that a large
    // width is kept whole.
    widths[79] = 0x7F;
    // Three files in one work file: 17 with a full set of widths, 51, for which the 520 has no
    // name, and 67 with a name of its own. This goes through FileToTbl alone, with no register
    // involved.
    workfile::write(workFile("ALLOC.ECR"),
                    {allocationBlock(17, 2, 300, widths, 80), allocationBlock(51, 4, 1, {1}, 80),
                     allocationBlock(67, 5, 2, {1}, 80)});
    tEcrPrg& alloc = program("tEcrPrgSharp520FileAlloc");
    ASSERT_TRUE(alloc.FileToTbl(workFile("ALLOC.ECR")).ok);
    db::Table& table = alloc.OpenTable();
    ASSERT_TRUE(table.findKey({17}));
    EXPECT_EQ(table.value(s("Table Name")).toString(), s("PLU/UPC"));
    EXPECT_EQ(table.value(s("Records")).toInt(), 300);
    EXPECT_EQ(table.value(s("Field 00")).toInt(), 3);
    // A width of zero between two that are set must stay in its place: skipping it would move the
    // 12 of "Field 03" down to "Field 02".
    EXPECT_EQ(table.value(s("Field 02")).toInt(), 0);
    EXPECT_EQ(table.value(s("Field 03")).toInt(), 12);
    EXPECT_EQ(table.value(s("Field 79")).toInt(), 0x7F);
    ASSERT_TRUE(table.findKey({51}));
    // A file without a name is still stored, with its name left empty; the lookup just before
    // proves that the row is there.
    EXPECT_TRUE(table.value(s("Table Name")).toString().isEmpty());
    ASSERT_TRUE(table.findKey({67}));
    EXPECT_EQ(table.value(s("Table Name")).toString(), s("Reset Server"));
    alloc.CloseTable();
    EXPECT_EQ(alloc.GetGrdRptForm(), s("TFrmEcrPrgSharpFileAllocQr"));
}

TEST_F(Sharp520Tables, GrandTotalsAndZCountersAreReceivedNeverSent)
{
    // The values are in cents, and the first is negative to show that the sign survives: -12345
    // becomes -123.45.
    serve("tEcrPrgSharp520GTCurnt", T520::grandTotals520({-12345, 12345, 0, 700, 99}));
    EXPECT_DOUBLE_EQ(valueOf("tEcrPrgSharp520GTCurnt", "GT 1").toDouble(), -123.45);
    EXPECT_DOUBLE_EQ(valueOf("tEcrPrgSharp520GTCurnt", "GT 2").toDouble(), 123.45);
    EXPECT_DOUBLE_EQ(valueOf("tEcrPrgSharp520GTCurnt", "Balance GT").toDouble(), 0.99);
    EXPECT_TRUE(valueOf("tEcrPrgSharp520GTCurnt", "GT Title").toString().isEmpty());
    const db::TableDef& gt = program("tEcrPrgSharp520GTCurnt").tableDef();
    ASSERT_GE(gt.primaryIndex(), 0);
    // The machine alone is the key, so a machine has one row of grand totals.
    EXPECT_EQ(gt.indexes[std::size_t(gt.primaryIndex())].fields, QStringList{s("MachineID")});
    EXPECT_EQ(program("tEcrPrgSharp520GTCurnt").GetFormClass(), s("TfrmEcrPrgSharp600GT"));

    // A new counter table holds one blank row; a received record's characters 4 to 7 are no counter.
    EXPECT_EQ(rowsOf("tEcrPrgSharp520ZCounts"), 1);
    EXPECT_TRUE(valueOf("tEcrPrgSharp520ZCounts", "General Z1").isNull());
    // The 9999 is the value in those characters. A reading that took it for a counter would show
    // it as "Hourly Z1", which has to be the third value, 3.
    serve("tEcrPrgSharp520ZCounts", T520::zCounters520({12, 9999, 3, 0, 0, 0, 0, 41}));
    EXPECT_EQ(valueOf("tEcrPrgSharp520ZCounts", "General Z1").toInt(), 12);
    EXPECT_EQ(valueOf("tEcrPrgSharp520ZCounts", "Hourly Z1").toInt(), 3);
    EXPECT_EQ(valueOf("tEcrPrgSharp520ZCounts", "Daily Z2").toInt(), 41);

    // Both tables can be received and opened for maintenance but not sent, so the register's
    // totals and counters cannot be overwritten from here.
    for (const char* className : {"tEcrPrgSharp520GTCurnt", "tEcrPrgSharp520ZCounts"}) {
        const tEcrPrgCapSet caps = program(className).GetPrgCapSet();
        EXPECT_FALSE(caps.contains(tEcrPrgCaps::EcrPrgSend)) << className;
        EXPECT_TRUE(caps.contains(tEcrPrgCaps::EcrPrgReceive)) << className;
        EXPECT_TRUE(caps.contains(tEcrPrgCaps::EcrPrgMaint)) << className;
    }
}

TEST_F(Sharp520Tables, SystemOptionsGoBackAsReceived)
{
    EXPECT_EQ(program("tEcrPrgSharp520Srv").tableDef().fields.size(), 143u) << "142 options and the record kept";
    // A blank table: numbers 0, flags false, inverted flags true.
    EXPECT_EQ(valueOf("tEcrPrgSharp520Srv", "Tab Setting").toInt(), 0);
    EXPECT_FALSE(valueOf("tEcrPrgSharp520Srv", "Tare Allowed").toBool());
    EXPECT_TRUE(valueOf("tEcrPrgSharp520Srv", "Printing Of Date").toBool());
    EXPECT_TRUE(valueOf("tEcrPrgSharp520Srv", "GT1 On Z").toBool());

    const QByteArray record = T520::systemParameters520();
    serve("tEcrPrgSharp520Srv", record);
    // The table stores the position in the list, not the register's digit: a held 7 becomes item 2
    // here, and the send has to turn it back into 7.
    EXPECT_EQ(valueOf("tEcrPrgSharp520Srv", "Tax System").toInt(), 2) << "held 7: \"Canadian Tax (11)\"";
    EXPECT_EQ(valueOf("tEcrPrgSharp520Srv", "Rounding System").toInt(), 1) << "held 8: \"Singapore\"";
    EXPECT_EQ(valueOf("tEcrPrgSharp520Srv", "IR Baud Rate").toInt(), 1) << "held 5: \"19200\"";
    EXPECT_EQ(valueOf("tEcrPrgSharp520Srv", "Symbol Of Scale Entry").toInt(), 1) << "held 2: \"KG\"";
    EXPECT_EQ(valueOf("tEcrPrgSharp520Srv", "Tax 3 Method").toInt(), 3) << "tax method code 9";
    EXPECT_TRUE(valueOf("tEcrPrgSharp520Srv", "Fractional Quantity").toBool());
    EXPECT_EQ(valueOf("tEcrPrgSharp520Srv", "Waste4").toInt(), 7);
    // Shows that each conversion has an exact inverse for this record, including fields such as
    // "Waste4" that hold a number without a list.
    EXPECT_EQ(sentRecord("tEcrPrgSharp520Srv"), record);

    struct Case
    {
        const char* what;
        std::function<void(db::Table&)> change;
        int at;     // the character the change shows in
        char digit; // and its digit
    };
    // Each case changes one field and names the one character that may differ. "IR Baud Rate" item
    // 0 goes out as '4', as item 1 stands for 5. The methods of taxes 3 and 4 share character 19:
    // with tax 4 set to 0 and tax 3 left at 3 its code becomes 3. Clearing "GT1 On Z" sets the bit
    // worth 4 in character 28.
    const Case cases[] = {
        {"\"Tab Setting\" 3", [](db::Table& t) { t.setValue(s("Tab Setting"), 3); }, 3, '3'},
        {"\"IR Baud Rate\" item 0 is the register's 4", [](db::Table& t) { t.setValue(s("IR Baud Rate"), 0); }, 8, '4'},
        {"\"LB\"", [](db::Table& t) { t.setValue(s("Symbol Of Scale Entry"), 0); }, 9, '0'},
        {"\"Tax System\" item 0", [](db::Table& t) { t.setValue(s("Tax System"), 0); }, 1, '0'},
        {"\"Tax 4 Method\" 0, \"Tax 3 Method\" 3: code 3", [](db::Table& t) { t.setValue(s("Tax 4 Method"), 0); }, 19, '3'},
        {"an inverted flag cleared sets its bit", [](db::Table& t) { t.setValue(s("GT1 On Z"), false); }, 28, '4'},
        {"a blank \"Waste1\" goes out as 0", [](db::Table& t) { t.setValue(s("Waste1"), QVariant()); }, 70, '0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Serves the original again for each case; otherwise the changes of earlier cases would
        // add up and the comparison with a single changed digit would fail.
        serve("tEcrPrgSharp520Srv", record);
        edit("tEcrPrgSharp520Srv", c.change);
        // The whole record is compared, so a change that spilled into a neighbouring option would
        // be caught too.
        EXPECT_EQ(sentRecord("tEcrPrgSharp520Srv"), withDigit(record, c.at, c.digit));
    }

    // A number its bits cannot hold is refused, not cut: nothing is sent.
    serve("tEcrPrgSharp520Srv", record);
    // The table itself accepts and posts the 5. It is refused when the row is converted for
    // sending, so the error shows up in the transfer's result and not in the edit.
    edit("tEcrPrgSharp520Srv", [](db::Table& t) { t.setValue(s("Tab Setting"), 5); });
    TransferResult result;
    EXPECT_TRUE(sendBlocks("tEcrPrgSharp520Srv", &result).empty());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(s("Got Exception Converting Data, Aborting"))) << result.error.toStdString();
}

TEST_F(Sharp520Tables, ThePresetKeepsTheRegistersOwnBytesAndRefusesWhatItsDigitsCannotHold)
{
    EXPECT_EQ(program("tEcrPrgSharp520Preset").tableDef().fields.size(), 60u) << "59 fields and the record kept";
    EXPECT_FALSE(valueOf("tEcrPrgSharp520Preset", "RFNDandRTN").toBool());
    EXPECT_TRUE(valueOf("tEcrPrgSharp520Preset", "Subtotal Void In REG").toBool());
    EXPECT_TRUE(valueOf("tEcrPrgSharp520Preset", "Zero Skip Daily").toBool());
    // Sent before any record was served, so there is nothing of the register's to carry through
    // and the record is built from the blank row alone.
    EXPECT_EQ(sentRecord("tEcrPrgSharp520Preset").left(2), QByteArray("00")) << "from a blank row";

    const QByteArray record = T520::preset520();
    serve("tEcrPrgSharp520Preset", record);
    EXPECT_EQ(valueOf("tEcrPrgSharp520Preset", "Drawer Alarm").toInt(), 30);
    EXPECT_EQ(valueOf("tEcrPrgSharp520Preset", "Secret Code X2Z2").toInt(), 3456);
    EXPECT_EQ(sentRecord("tEcrPrgSharp520Preset"), record) << "bytes 10, 20 and 54 as the register sent them";

    // A flag and a number, far apart in the record: the flag turns the first two characters into
    // "01", the 7 goes out as "07" in characters 30 and 31. The rest must equal the served record.
    edit("tEcrPrgSharp520Preset", [](db::Table& t) {
        t.setValue(s("OP XZ Report"), true);
        t.setValue(s("VP Num"), 7);
    });
    QByteArray changed = record;
    changed.replace(0, 2, "01");
    changed.replace(30, 2, "07");
    EXPECT_EQ(sentRecord("tEcrPrgSharp520Preset"), changed);

    // One value with too many digits and one with a sign the digits have no place for. The second
    // pass needs no new record, because its edit overwrites the same field.
    for (const qint64 refused : {12345, -1}) {
        SCOPED_TRACE(refused);
        edit("tEcrPrgSharp520Preset", [refused](db::Table& t) { t.setValue(s("Drawer Alarm"), refused); });
        TransferResult result;
        EXPECT_TRUE(sendBlocks("tEcrPrgSharp520Preset", &result).empty());
        EXPECT_FALSE(result.ok);
    }
}

TEST_F(Sharp520Tables, KitchenPrintersGoBackAsReceived)
{
    EXPECT_EQ(program("tEcrPrgSharp520KP").tableDef().fields.size(), 26u) << "25 fields and the record kept";
    const QByteArray record = T520::kitchenPrinters520();
    serve("tEcrPrgSharp520KP", record);
    EXPECT_EQ(valueOf("tEcrPrgSharp520KP", "KP1 Name").toString(), s("KITCHEN"));
    EXPECT_EQ(valueOf("tEcrPrgSharp520KP", "KP2 Printer").toInt(), 2);
    EXPECT_TRUE(valueOf("tEcrPrgSharp520KP", "KP1 Auto Cut").toBool());
    EXPECT_EQ(sentRecord("tEcrPrgSharp520KP"), record);

    // Three kinds of field in one edit: a flag that shares its byte with others, a list item and a
    // text.
    edit("tEcrPrgSharp520KP", [](db::Table& t) {
        t.setValue(s("KP1 Logo Txt Prnt"), false);
        t.setValue(s("KP2 Printer"), 3);
        t.setValue(s("KP1 Name"), s("ABCDEFGHIJKL"));
    });
    QByteArray changed = record;
    // Clearing the flag leaves "02", not "00": the other bit set in that byte has to survive the
    // edit.
    changed.replace(0, 2, "02");
    changed.replace(36, 2, "03");
    // The name is sent as the hex codes of its letters, two characters for each: 'A' goes out as
    // "41", so twelve letters fill the 24 characters from 8 to 31.
    changed.replace(8, 24, QByteArray("ABCDEFGHIJKL").toHex().toUpper());
    EXPECT_EQ(sentRecord("tEcrPrgSharp520KP"), changed);
}

TEST_F(Sharp520Tables, FractionalQuantityIsTheSystemOptionsFlagABlankOneNotSet)
{
    serve("tEcrPrgSharp520Srv", T520::systemParameters520());
    EXPECT_TRUE(valueOf("tEcrPrgSharp520Srv", "Fractional Quantity").toBool());
    // The setting is handed to RegisterSettings directly, as a list of one value, so this checks
    // how a learnt value is read and not how it gets there from the table.
    RegisterSettings::Learn(m_ecr.get(), {true});
    EXPECT_TRUE(sharp::FractionalQuantity(m_ecr.get()));
    // Runs after the true on purpose: a false result shows that the blank replaced the value
    // learnt before and that the earlier true does not linger.
    RegisterSettings::Learn(m_ecr.get(), {QVariant()});
    EXPECT_FALSE(sharp::FractionalQuantity(m_ecr.get())) << "blank";
}
