// The 550's cashiers: records received into rows and sent back byte for byte, the fields of a
// record, the drawer in two bits both ways, a number the register cannot hold refused, and the
// record form.
#include "models/sharp550/cashier_tables.h"

#include "editing/grid_form.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "tests/models/sharp550/machine_550.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

// A fixture that plays both ends of a transfer: receive() loads the register's file allocation and
// then its cashier records, setValue() changes one field of one row, and the inherited
// sendBlocks() encodes the table again for comparison. Rows are found by cashier number, so a test
// must receive a number before it edits it. A refused send shows as an empty block list together
// with a result that is not ok.
class Sharp550Cashiers : public Sharp550Machine
{
protected:
    // Twelve characters of numeric fields are followed by the name in upper-case hex, filled with
    // zeros to 16, which makes the 28 characters of a record. "A" becomes 4100000000000000.
    // leftJustified() does not shorten, so a name of more than eight bytes would make the record
    // too long.
    static QByteArray cashier(const char* fields, const QByteArray& name)
    {
        return QByteArray(fields) + name.toHex().toUpper().leftJustified(16, '0');
    }
    // The register's cashiers and its allocation of their file saved from it.
    void receive(const std::vector<QByteArray>& records)
    {
        sim::Sharp550Tables reg;
        // The last list gives the field widths in bytes: six of one byte and a name of eight, 14
        // bytes or 28 characters. It has to agree with the records that cashier() builds.
        reg.setFile({65, 3, int(records.size()), {1, 1, 1, 1, 1, 1, 8}});
        workfile::write(workFile("ALLOC.ECR"), storedBlocks(reg.fileAllocBlocks()));
        const TransferResult alloc = program("tEcrPrgSharpFileAlloc").FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(alloc.ok) << alloc.error.toStdString();
        serve("tEcrPrgSharp550CshrPreset", records);
    }
    void setValue(int number, const char* field, const QVariant& value)
    {
        db::Table& table = program("tEcrPrgSharp550CshrPreset").OpenTable();
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the row
        // unedited.
        ASSERT_TRUE(table.findKey({number}));
        table.edit();
        table.setValue(s(field), value);
        table.post();
        program("tEcrPrgSharp550CshrPreset").CloseTable();
    }
};

} // namespace

TEST_F(Sharp550Cashiers, TheProgramsShareOneTable)
{
    // Both programs name the preset's table, so rows received through one are the rows the other
    // sends. They differ in the code they send under and in their capabilities.
    for (const char* cls : {"tEcrPrgSharp550CshrPreset", "tEcrPrgSharp550CshrAppend"}) {
        const tEcrPrg& prg = program(cls);
        EXPECT_EQ(prg.GetPrgCode(), 65);
        EXPECT_EQ(prg.GetPrgRecSize(), 28);
        EXPECT_EQ(prg.GetMaxRecsInBlk(), 8);
        EXPECT_EQ(prg.GetTableName(), s("tEcrPrgSharp550CshrPreset"));
    }
    EXPECT_EQ(program("tEcrPrgSharp550CshrPreset").GetPrgRjeCode(), QByteArray("4500"));
    EXPECT_EQ(program("tEcrPrgSharp550CshrAppend").GetPrgRjeCode(), QByteArray("5500"));
    EXPECT_EQ(program("tEcrPrgSharp550CshrPreset").PrgCapSet(), tEcrPrgCapSet::fromBits(15));
    EXPECT_EQ(program("tEcrPrgSharp550CshrAppend").PrgCapSet(), tEcrPrgCapSet::fromBits(1));
}

TEST_F(Sharp550Cashiers, ReceivedCashiersGoBackByteForByteAndAnEditedOneEncodesItsFields)
{
    std::vector<QByteArray> records;
    // The drawer runs through 1, 2, 3, 0 so that each two-bit value makes the trip. Ten records at
    // eight to a block also force a second data block.
    for (int n = 1; n <= 10; ++n)
        records.push_back(cashier(QByteArray::number(n).rightJustified(2, '0') + "0" + QByteArray::number(n % 4) + "01000000",
                                  "CASH" + QByteArray::number(n)));
    receive(records);
    std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550CshrPreset");
    QByteArray all;
    for (const QByteArray& record : records)
        all += record;
    QByteArray sent;
    // Block 0 is the header, and each data block begins with eight characters of its own. Skipping
    // both leaves the bare records, joined across the block boundary.
    for (std::size_t b = 1; b < blocks.size(); ++b)
        sent += blocks[b].mid(8);
    EXPECT_EQ(sent, all);

    setValue(3, "Drawer Num", 1);
    setValue(3, "Cashier Code", 12);
    setValue(3, "Stand Alone Flg", 1);
    setValue(3, "IRC", 5);
    setValue(3, "Descriptor", s("ANN"));
    blocks = sendBlocks("tEcrPrgSharp550CshrPreset");
    ASSERT_GE(blocks.size(), 2u);
    // The third record starts after the block's eight characters and two records of 28. It reads
    // 03, drawer 01, code 12, stand-alone 01, IRC 05, 00, then 414E4E for ANN with zero fill. The
    // code's 12 is sent as decimal digits, not as hex 0C.
    EXPECT_EQ(blocks[1].mid(8 + 2 * 28, 28), "0301120105004" "14E4E0000000000");
}

TEST_F(Sharp550Cashiers, ADrawerOrNumberTheRecordCannotHoldIsRefusedNotCut)
{
    receive({cashier("010300000000", "A")});
    db::Table& table = program("tEcrPrgSharp550CshrPreset").OpenTable();
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(s("Drawer Num")).toInt(), 3);
    program("tEcrPrgSharp550CshrPreset").CloseTable();

    // Each value is just past its field: 4 needs a third bit where the drawer has two, and 123
    // needs a third digit where the number has two.
    for (const auto& [field, value] : {std::pair{"Drawer Num", 4}, std::pair{"Cashier Num", 123}}) {
        SCOPED_TRACE(field);
        // Receiving again gives the second pass a row 1 with drawer 3, so that its refusal is down
        // to the number and not to the drawer left at 4.
        receive({cashier("010300000000", "A")});
        setValue(1, field, value);
        TransferResult result;
        EXPECT_TRUE(sendBlocks("tEcrPrgSharp550CshrPreset", &result).empty());
        EXPECT_FALSE(result.ok);
    }
}

TEST_F(Sharp550Cashiers, TheRecordFormStoresAReceivedCashierBackUnchanged)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    registerMaintenanceForms();
    const QByteArray record = cashier("070300000000", "MARY");
    receive({record});
    tEcrPrg& prg = program("tEcrPrgSharp550CshrPreset");
    const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetDetailForm());
    ASSERT_NE(factory, nullptr);
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    {
        // The inner scope destroys the form before CloseTable(), since it was handed the open
        // table.
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
        form->show();
        form->FormActivate();
        EXPECT_EQ(form->windowTitle(), s("Cashier"));
        EXPECT_TRUE(form->btnOKClick());
    }
    prg.CloseTable();
    const std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550CshrPreset");
    // One header and one data block. The assertion also guards the index on the next line.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].mid(8), record);
}
