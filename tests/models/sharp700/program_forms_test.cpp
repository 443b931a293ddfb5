// Every program of both ROMs, and the 700's own tables a stored machine may hold, opens its
// editing form and its detail form; the 3300's PLU grid on the 700's PLU table offers no command
// that names fields the table lacks.
#include "core/model/form_registry.h"
#include "core/model/tecr_prg.h"
#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "editing/program_form.h"
#include "models/sharp3300/plu_forms.h"
#include "models/sharp700/plu_tables.h"
#include "models/sharp700/tecr_sharp700.h"
#include "tests/models/sharp700/machine_700.h"
#include "tests/support/qt_application.h"

#include <QPushButton>

#include <memory>

namespace {

// Builds editing forms offscreen by the class names programs state, and checks that forms and grid
// listings are found by those names. One helper handles a single program; the first test gives it
// the programs of two ROM models, then four more added to the fixture's machine. The second test
// makes the 3300's PLU grid directly on a 700 table. Both create the application and register the
// forms first, because the forms are widgets looked up by name.
class ProgramForms700 : public Sharp700Machine
{
protected:
    // A program that states no form class is left out. A failed ASSERT here returns from this
    // helper alone, so the caller's loop still goes on to the next program.
    void opensItsForms(tEcrPrg& prg)
    {
        const QString formClass = prg.GetFormClass();
        if (formClass.isEmpty())
            return;
        EXPECT_NE(findForm(formClass), nullptr) << formClass.toStdString();
        if (const QString listing = prg.GetGrdRptForm(); !listing.isEmpty()) {
            EXPECT_NE(findGridListing(listing), nullptr) << listing.toStdString();
        }
        for (const QString& name : {formClass, prg.GetDetailForm()}) {
            if (name.isEmpty())
                continue;
            const MaintenanceFormFactory* factory = findMaintenanceForm(name);
            ASSERT_NE(factory, nullptr) << name.toStdString();
            db::Table& table = prg.OpenTable();
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
            ASSERT_NE(form, nullptr);
            form->FormActivate();
            // The form was built on `table`, so it is destroyed before the program closes that
            // table; the next name opens it again.
            form.reset();
            prg.CloseTable();
        }
    }
};

TEST_F(ProgramForms700, EveryProgramOpensItsForms)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    registerMaintenanceForms();
    for (const TClass* rom : {&tEcrSharp700_1F::StaticClass(), &tEcrSharp700_3B::StaticClass()}) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*rom);
        for (qint32 i = 1; i <= ecr->PrgCount(); ++i) {
            SCOPED_TRACE(rom->Name().toStdString() + " " + ecr->Prg(i)->ClassName().toStdString());
            opensItsForms(*ecr->Prg(i));
        }
    }
    // The array owns the programs until AddPrg takes them over by move. The trace reads the class
    // name before that move, since the pointer is empty afterwards.
    std::unique_ptr<tEcrPrg> own[] = {
        std::make_unique<tEcrPrgSharp700PLU>(), std::make_unique<tEcrPrgSharp700PLUAppend>(),
        std::make_unique<tEcrPrgSharp700DynUpc>(), std::make_unique<tEcrPrgSharp700PLUMenu>()};
    for (std::unique_ptr<tEcrPrg>& prg : own) {
        SCOPED_TRACE(prg->ClassName().toStdString());
        opensItsForms(*m_ecr->AddPrg(std::move(prg)));
    }
}

TEST_F(ProgramForms700, ThePluGridOffersNoCommandNamingFieldsTheTableLacks)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    registerMaintenanceForms();
    tEcrPrg& prg = *m_ecr->AddPrg(std::make_unique<tEcrPrgSharp700PLU>());
    db::Table& table = prg.OpenTable();
    TfrmEcrPrgSharp3300PluGrd grid(nullptr, &prg, table, nullptr);
    EXPECT_FALSE(grid.btnVerify()->isEnabled()) << "Verify names \"Menu Type\" and \"CHIT Receipt\"";
    EXPECT_FALSE(grid.btnFillBlanks()->isEnabled()) << "Fill Blanks writes \"Key Attrib\"";
    EXPECT_TRUE(grid.btnInvtExp()->isEnabled());
    prg.CloseTable();
}

} // namespace
