// The 550's department forms driven offscreen on departments the simulated register served: the
// record form and the grid store a received row back unchanged, a stored type the lists do not
// offer included, so the table goes back byte for byte.
#include "models/sharp550/dept_forms.h"

#include "editing/grid_form.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "tests/models/sharp550/machine_550.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testsupport::s;
using T550 = sim::Sharp550Tables;

// A fixture that loads departments from the simulated register, opens a maintenance form on one
// row and compares the table before and after. receive() fills the table, onForm() finds the row
// and hands the shown form to the test's callback, and rowsOf() turns the whole table into text.
// The last check goes a step further and compares the sent records, so a loss that the row text
// did not show would still be found.
class DeptForms550 : public Sharp550Machine
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before a widget is made. A fatal failure here also keeps
        // the test body from running.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp550Machine::SetUp();
        registerMaintenanceForms();
    }
    void receive(const std::vector<QByteArray>& records)
    {
        T550 reg;
        reg.setFile(T550::deptFile550(int(records.size())));
        reg.setRecords(T550::kDeptCode550, records);
        workfile::write(workFile("ALLOC.ECR"), storedBlocks(reg.fileAllocBlocks()));
        // The allocation goes in before the records because it describes the department file they
        // belong to. Either load failing ends the helper with the transfer's own error text.
        const TransferResult alloc = program("tEcrPrgSharpFileAlloc").FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(alloc.ok) << alloc.error.toStdString();
        workfile::write(workFile("RCV.ECR"), storedBlocks(reg.tableBlocks(T550::kDeptCode550)));
        const TransferResult result = program("tEcrPrgSharp550Dept").FileToTbl(workFile("RCV.ECR"));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    QStringList rowsOf()
    {
        db::Table& table = program("tEcrPrgSharp550Dept").OpenTable();
        const int stamp = table.fieldIndex(s("DtModified"));
        QStringList rows;
        for (bool more = table.first(); more; more = table.next()) {
            QStringList fields;
            // DtModified is left out so that a store which only restamps the row still counts as
            // unchanged. The other fields, DtAdded among them, must match.
            for (int i = 0; i < table.fieldCount(); ++i)
                if (i != stamp)
                    fields << table.field(i).asString();
            rows << fields.join(u'|');
        }
        program("tEcrPrgSharp550Dept").CloseTable();
        return rows;
    }
    // The flag chooses between the program's two forms: true gives the record form, false the
    // grid. The key is looked up before the form is made, so the form opens with that row current.
    void onForm(bool detail, const QVariantList& key, const std::function<void(TFrmEcrPrgMnt&)>& drive)
    {
        tEcrPrg& prg = program("tEcrPrgSharp550Dept");
        const QString formClass = detail ? prg.GetDetailForm() : prg.GetFormClass();
        const MaintenanceFormFactory* factory = findMaintenanceForm(formClass);
        ASSERT_NE(factory, nullptr) << formClass.toStdString();
        db::Table& table = prg.OpenTable();
        ASSERT_TRUE(table.findKey(key));
        {
            // The form is destroyed at the end of this scope, ahead of CloseTable(), so it does
            // not outlive the open table it was given.
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
            form->show();
            form->FormActivate();
            drive(*form);
        }
        prg.CloseTable();
    }
};

} // namespace

TEST_F(DeptForms550, TheRecordFormAndTheGridStoreAReceivedRowBackAndTheTableGoesBackByteForByte)
{
    // Department 2 has "Dept Type" 3 and "SIF" 3, which no list offers.
    const std::vector<QByteArray> records = {T550::deptRecord550(1, 125, "BREAD", "4381", "11111111"),
                                             T550::deptRecord550(2, 250, "MEAT", "FF93", "22222222")};
    receive(records);
    const QStringList before = rowsOf();
    // Row 1 is the ordinary case. Row 2 is the one whose stored values match no list entry, where
    // a list that fell back to a default would change the row on OK.
    for (int number : {1, 2})
        onForm(true, {number}, [](TFrmEcrPrgMnt& form) {
            EXPECT_EQ(form.windowTitle(), s("Department"));
            EXPECT_NE(static_cast<TfrmEcrPrgSharp550Dept&>(form).combo(s("rgpType")), nullptr);
            EXPECT_TRUE(form.btnOKClick());
        });
    EXPECT_EQ(rowsOf(), before) << "the record form";
    // The grid is opened on row 1, but the comparison covers both rows, so a change to the row
    // that was not current would show as well.
    onForm(false, {1}, [](TFrmEcrPrgMnt& form) { EXPECT_TRUE(form.btnOKClick()); });
    EXPECT_EQ(rowsOf(), before) << "the grid";

    program("tEcrPrgSharp550Dept").CloseTable();
    const TransferResult sent = program("tEcrPrgSharp550Dept").FileFromTbl(workFile("SND.ECR"), true);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    const std::vector<QByteArray> blocks = workfile::read(workFile("SND.ECR"));
    // Both records fit one data block behind the header, so the text after its first eight
    // characters is the two records in department order.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].mid(8), records[0] + records[1]);
}
