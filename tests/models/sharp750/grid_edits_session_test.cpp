// Tables of the simulated 750 received through a whole session (queue, session controller,
// log-on, the Sharp link on "Direct to COM1"), edited in the cells of their grids and sent back
// in a later session: the register gets exactly the changes the cells took, none they refused.
#include "tests/models/sharp750/session_750.h"

#include "editing/grid_form.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "tests/sim/wait.h"
#include "tests/support/scripted_prompter.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using session750::kCom1;
using session750::kMachine;
using Plu = sim::Sharp750Tables::Plu;

constexpr const char* kFileAllocClass = "tEcrPrgSharp750FileAlloc";
constexpr const char* kPluClass = "tEcrPrgSharp750PLU002";
constexpr const char* kRecipeClass = "tEcrPrgSharp750RecipeTbl";
constexpr int kRecipeFile = 0x16;
// Two sessions of a few small tables; the limit only bounds a hang.
constexpr int kSessionLimitMs = 120'000;

// A recipe as the register keeps it: its number, twenty ingredients, then twenty quantities in
// thousandths; only the first ingredient is set.
QByteArray recipeRecord(int table, int ingredient, qint64 thousandths)
{
    QByteArray record = QByteArray::number(table).rightJustified(4, '0');
    record += QByteArray::number(ingredient).rightJustified(4, '0') + QByteArray(19 * 4, '0');
    record += QByteArray::number(thousandths).rightJustified(8, '0') + QByteArray(19 * 8, '0');
    return record;
}

// What is typed into a cell: the row by its key, the column by its field.
struct CellEdit
{
    qint64 key;
    const char* field;
    const char* typed;
};

class GridEdits750 : public session750::Session750Test
{
protected:
    static void SetUpTestSuite()
    {
        Session750Test::SetUpTestSuite();
        // The recipes' maintenance form is the plain grid.
        registerMaintenanceForms();
    }

    // Starts the port and waits until `events` events have ended and the session is over.
    bool runSession(std::size_t events)
    {
        EnsureGlobalHistory().StartPort(kCom1);
        return sim::waitUntil([&] { return results.size() >= events && ctrl->SessionCount() == 0; },
                              kSessionLimitMs);
    }

    // Opens the program's own maintenance form (a grid) on its table, as "Maintain Programs"
    // does, types each edit into its cell, leaves the cell and writes the row; then closes it.
    void editInGrid(const char* className, const QString& keyField, const std::vector<CellEdit>& edits)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kMachine);
        ASSERT_NE(machine, nullptr);
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        db::Table& table = prg->OpenTable();
        {
            const MaintenanceFormFactory* factory = findMaintenanceForm(prg->GetFormClass());
            ASSERT_NE(factory, nullptr) << className;
            std::unique_ptr<TFrmEcrPrgMnt> made((*factory)(nullptr, prg, table, nullptr));
            auto* form = dynamic_cast<TFrmEcrPrgMntGrd*>(made.get());
            ASSERT_NE(form, nullptr) << className;
            form->show();
            ui::TableModel& model = *form->dtsToUse();
            ui::TableGrid& grid = *form->DBGrid1();
            for (const CellEdit& edit : edits) {
                ASSERT_TRUE(model.locate({keyField}, {edit.key})) << edit.key;
                const QModelIndex cell = model.index(model.currentRow(), model.column(QString::fromLatin1(edit.field)));
                grid.setCurrentIndex(cell);
                grid.edit(cell);
                QLineEdit* editor = nullptr;
                for (QLineEdit* shown : grid.viewport()->findChildren<QLineEdit*>())
                    if (shown->isVisible())
                        editor = shown;
                ASSERT_NE(editor, nullptr) << edit.field;
                editor->setText(QString::fromUtf8(edit.typed));
                grid.commitCellEditor();
                ASSERT_TRUE(form->PostRow());
            }
            form->close();
        }
        prg->CloseTable();
    }
};

TEST_F(GridEdits750, TheRegisterGetsExactlyTheChangesTheCellsTook)
{
    m_tables.setPlus({{1, 1, 150, "COLA"}, {2, 1, 275, "TEA"}});
    m_tables.setFile({kRecipeFile, 14, 2, {2, 40, 80}});
    m_tables.setRecords(kRecipeFile, {recipeRecord(1, 7, 250), recipeRecord(2, 8, 1500)}, 1);
    m_tables.takeSendsOf(m_reg);
    m_tables.installInto(m_reg);

    queue<tActnPrgRec>(kFileAllocClass, QStringLiteral("Save a Prog"));
    queue<tActnPrgRec>(kPluClass, QStringLiteral("Save a Prog"));
    queue<tActnPrgRec>(kRecipeClass, QStringLiteral("Save a Prog"));
    ASSERT_TRUE(runSession(3));
    ASSERT_EQ(results, (std::vector<int>{2, 2, 2}));

    // The user comes back to the tables a while after the receive.
    time.advance(5 * 60'000);
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Error, QStringLiteral("Value for Price 1 must be between 0.00 and 9999.99."),
                    ui::Button::Ok);
    editInGrid(kPluClass, QStringLiteral("PLU Num"),
               {{1, "Price Name 1", "CAF\u20ac"}, {1, "Price 1", "10000.00"}, {2, "Price 1", "3.10"}});
    editInGrid(kRecipeClass, QStringLiteral("Table Number"), {{1, "Quantity 01", "0.125"}});
    EXPECT_TRUE(prompter.isDone());

    time.advance(60'000);
    queue<tActnPrgSnd>(kPluClass, QStringLiteral("Send a Prog"));
    queue<tActnPrgSnd>(kRecipeClass, QStringLiteral("Send a Prog"));
    ASSERT_TRUE(runSession(5));
    ASSERT_EQ(results, (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // The name in the register's code page ("\x80" is the euro sign), the refused price as it
    // was, the accepted one; the recipe's quantity to the thousandth.
    EXPECT_EQ(m_tables.plus(), (std::vector<Plu>{{1, 1, 150, "CAF\x80"}, {2, 1, 310, "TEA"}}));
    EXPECT_EQ(m_tables.records(kRecipeFile),
              (std::vector<QByteArray>{recipeRecord(1, 7, 125), recipeRecord(2, 8, 1500)}));
}

} // namespace
