// The detail form of the 3300 recipe table, bounded by the 3300's record.
#include "models/sharp3300/recipe_form.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "editing/program_form.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

class RecipeForm3300 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3300Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp33002A>();
    }
    void TearDown() override
    {
        // The model goes before the databases it works on are closed, and m_root, a member,
        // outlives both because gtest destroys the fixture only after TearDown.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcrSharp33002A> m_ecr;
};

TEST_F(RecipeForm3300, EditsTheRecipeToTheFiveDecimalsOfTheRegistersQuantities)
{
    tEcrPrg& prg = *m_ecr->FindPrgByClass("tEcrPrgSharp3300RecipeTbl");
    EXPECT_EQ(prg.GetDetailForm(), QStringLiteral("TFrmEcrPrgSharp3300RecipeTbl"));
    db::Table& table = prg.OpenTable();
    // Deleting the first record until first() finds none empties the table, so that the later
    // first() can only land on the record appended here.
    while (table.first())
        table.deleteRecord();
    table.append();
    table.setValue(QStringLiteral("Table Number"), 4);
    table.setValue(QStringLiteral("Ingredient 01"), 31);
    table.setValue(QStringLiteral("Quantity 01"), 1.5);
    // Slots 01 and 20 are filled and those between left unset. The form edits only 01, which lets
    // 20 show that an untouched slot survives the save.
    table.setValue(QStringLiteral("Ingredient 20"), 32);
    table.setValue(QStringLiteral("Quantity 20"), 0.00125);
    table.post();
    table.first();

    const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetDetailForm());
    ASSERT_NE(factory, nullptr);
    {
        // The block ends the form's life before the table is read again, so the checks below see
        // what was stored and not what an editor holds.
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
        form->FormActivate();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Recipe Table"));
        // This cast is not checked at run time. It rests on the factory having been looked up
        // under the form name expected above.
        auto* recipe = static_cast<TFrmEcrPrgSharp3300RecipeTbl*>(form.get());
        // The editor is reached through its column, and qobject_cast gives null if it is not a
        // line edit, which stops the test before setText.
        auto* quantity = qobject_cast<QLineEdit*>(
            recipe->fieldForm()->editor(recipe->dtsToUse()->column(QStringLiteral("Quantity 01"))));
        ASSERT_NE(quantity, nullptr);
        // All five decimals are in use: a form keeping four would store 2.1234 or 2.1235 and fail
        // the comparison below.
        quantity->setText(QStringLiteral("2.12345"));
        ASSERT_TRUE(form->btnOKClick());
    }
    table.first();
    EXPECT_EQ(table.value(QStringLiteral("Table Number")).toInt(), 4);
    EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Quantity 01")).toDouble(), 2.12345);
    EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Quantity 20")).toDouble(), 0.00125) << "a quantity left alone stays";
    EXPECT_EQ(table.value(QStringLiteral("Ingredient 20")).toInt(), 32);
    prg.CloseTable();
}

} // namespace
