// The 520's stack report in the 410's stack list form: the form offers the 520's reports, loads a
// list of every one of them received from the simulated register, stores it back unchanged and
// the register gets it back byte for byte.
#include "models/sharp410/stack_report_form.h"

#include "editing/grid_form.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "tests/models/sharp520/session_520.h"
#include "tests/support/names.h"

#include <QComboBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

// The code the simulated register keeps the stack list under; the test uses it to install the
// list, to overwrite it and to read back what was sent.
constexpr int kStack520Code = 211;

// One ranged entry of 16 characters: "F6", the report's code in two hex digits, then begin and end
// in six decimal digits each. (0x20, 1, 999) gives "F620000001000999". rightJustified pads but
// does not cut, so a bound above 999999 would lengthen the entry and shift those behind it.
QByteArray stackRange520(int code, qint64 begin, qint64 end)
{
    return "F6" + QByteArray::number(code, 16).toUpper().rightJustified(2, '0') +
           QByteArray::number(begin).rightJustified(6, '0') + QByteArray::number(end).rightJustified(6, '0');
}

// Every report the 520's list offers, in list order, the ranged ones with six digits; then the
// end mark and the register's empty memory.
QByteArray everyStackReport520()
{
    // Sixteen entries, one for each name in the test's list and in the same order, which is not
    // numeric: "31" follows "33" because "Cash In Drawer" is listed after "Tax".
    const QByteArray entries = "00" "10" "13" + stackRange520(0x20, 1, 999) + stackRange520(0x24, 5, 6) + "27" +
                               stackRange520(0x29, 100, 200) + "30" "32" "33" "31" + stackRange520(0x40, 1, 20) +
                               "60" + stackRange520(0x69, 7, 999999) + "70" "80";
    // The entries take 102 characters and the end mark 2; the remaining 38 are filled with 'F' to
    // reach the record's 142.
    return (entries + "FF").leftJustified(142, 'F');
}

class StackForm520 : public Sharp520Session
{
};

} // namespace

TEST_F(StackForm520, TheStackFormListsThe520sReportsAndStoresAReceivedListBackUnchanged)
{
    // The forms have to be registered before findMaintenanceForm is asked for one below.
    registerMaintenanceForms();
    registerSharp410StackReportForm();
    const QByteArray data = everyStackReport520();
    m_tables.setRecords(kStack520Code, {data});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp520StackReport"));
    {
        // The program and its table are reached through this machine object, so it is declared
        // first and outlives the form and the open table.
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass("tEcrPrgSharp520StackReport");
        ASSERT_NE(prg, nullptr);
        // The form is looked up by the class name the 520's program gives, not created directly,
        // so the test also covers that the name leads to the 410's stack form.
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg->GetFormClass());
        ASSERT_NE(factory, nullptr) << prg->GetFormClass().toStdString();
        db::Table& table = prg->OpenTable();
        ASSERT_TRUE(table.first());
        {
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, prg, table, nullptr));
            auto* stack = dynamic_cast<TFrmEcrPrgSharp410StackReport*>(form.get());
            ASSERT_NE(stack, nullptr);
            form->show();
            form->FormActivate();
            QStringList offered;
            for (int i = 0; i < stack->cbxReport()->count(); ++i)
                offered << stack->cbxReport()->itemText(i);
            const QStringList reports520{s("General"),       s("Full Department"),     s("Full Department Group"),
                                         s("PLU/UPC"),       s("PLU/UPC Stock"),       s("PLU/UPC Zero Sales"),
                                         s("PLU/UPC Price Category"), s("Transaction"), s("Commission Sale"),
                                         s("Tax"),           s("Cash In Drawer"),      s("Full Server/Cashier"),
                                         s("Hourly Sales"),  s("Dynamic UPC"),         s("Daily Net"),
                                         s("PBLU")};
            // Compares order as well as content, so a report that is missing, added or moved in
            // the 520's list fails here.
            EXPECT_EQ(offered, reports520);
            QStringList listed;
            for (int row = 0; row < stack->grdItems()->rowCount(); ++row)
                listed << stack->grdItems()->item(row, 0)->text();
            EXPECT_EQ(listed, reports520) << "every report kind, read back by its 520 name";
            EXPECT_TRUE(form->btnOKClick());
        }
        // Goes back to the first row before reading, so the check does not depend on where the
        // form left the table.
        ASSERT_TRUE(table.first());
        EXPECT_EQ(table.value(s("Data")).toByteArray(), data);
        prg->CloseTable();
    }
    // Replaces the list in the register with 142 zeros, so the match at the end can come from the
    // send alone and not from the record installed at the start.
    m_tables.setRecords(kStack520Code, {QByteArray(142, '0')});
    ASSERT_TRUE(send("tEcrPrgSharp520StackReport"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(kStack520Code), std::vector<QByteArray>{data});
}
