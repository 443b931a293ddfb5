// Every program of both ROMs opens its editing form, and the detail form and listing it names
// exist: the 600's lists are whole.
#include "core/model/form_registry.h"
#include "core/model/tecr_prg.h"
#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "editing/program_form.h"
#include "models/sharp600/tecr_sharp600.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/support/qt_application.h"

#include <memory>

namespace {

class ProgramForms600 : public Sharp600Machine
{
};

TEST_F(ProgramForms600, EveryListedProgramOpensItsForms)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    registerMaintenanceForms();
    for (const TClass* rom : {&tEcrSharp600_1F::StaticClass(), &tEcrSharp600_3B::StaticClass()}) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*rom);
        for (qint32 i = 1; i <= ecr->PrgCount(); ++i) {
            tEcrPrg& prg = *ecr->Prg(i);
            SCOPED_TRACE(rom->Name().toStdString() + " " + prg.ClassName().toStdString());
            // A program the user never edits (the in-line preset) names no form.
            const QString formClass = prg.GetFormClass();
            if (formClass.isEmpty())
                continue;
            EXPECT_NE(findForm(formClass), nullptr) << formClass.toStdString();
            if (const QString detail = prg.GetDetailForm(); !detail.isEmpty()) {
                EXPECT_NE(findMaintenanceForm(detail), nullptr) << detail.toStdString();
            }
            if (const QString listing = prg.GetGrdRptForm(); !listing.isEmpty()) {
                EXPECT_NE(findGridListing(listing), nullptr) << listing.toStdString();
            }
            // A maintenance form opens on the program's table (a new one: its first rows).
            if (const MaintenanceFormFactory* factory = findMaintenanceForm(formClass)) {
                db::Table& table = prg.OpenTable();
                std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
                ASSERT_NE(form, nullptr);
                form->FormActivate();
                form.reset();
                prg.CloseTable();
            }
        }
    }
}

} // namespace
