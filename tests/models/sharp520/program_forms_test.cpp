// Every program either model lists opens its editing form as a window of its own that fits the
// screen, and the listing it names exists.
#include "core/model/form_registry.h"
#include "core/model/tecr_prg.h"
#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "editing/program_form.h"
#include "models/sharp410/stack_report_form.h"
#include "tests/models/sharp520/machine_520.h"
#include "tests/support/qt_application.h"

#include <memory>

namespace {

// Opens the editing form of each program the 520 and 530 models list, with no register or stored
// data of its own. The forms are registered first, then each program is asked for its form class
// and its listing, and both names are looked up. Where a maintenance form is registered, it is
// built on the program's open table, shown and measured.
class ProgramForms520 : public Sharp520Machine
{
};

TEST_F(ProgramForms520, EveryListedProgramOpensItsForms)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    registerMaintenanceForms();
    // The stack report is edited in the 410's stack list form.
    registerSharp410StackReportForm();
    for (const TClass* model : {&tEcrSharp520::StaticClass(), &tEcrSharp530::StaticClass()}) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*model);
        // Programs are numbered from 1, so the count itself is the last valid index.
        for (qint32 i = 1; i <= ecr->PrgCount(); ++i) {
            tEcrPrg& prg = *ecr->Prg(i);
            SCOPED_TRACE(model->Name().toStdString() + " " + prg.ClassName().toStdString());
            const QString formClass = prg.GetFormClass();
            ASSERT_FALSE(formClass.isEmpty());
            EXPECT_NE(findForm(formClass), nullptr) << formClass.toStdString();
            if (const QString listing = prg.GetGrdRptForm(); !listing.isEmpty()) {
                EXPECT_NE(findGridListing(listing), nullptr) << listing.toStdString();
            }
            // A form class known only to findForm is not opened here.
            if (const MaintenanceFormFactory* factory = findMaintenanceForm(formClass)) {
                db::Table& table = prg.OpenTable();
                // Built without a parent, so this pointer is the sole owner and the form is a
                // top-level window.
                std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
                ASSERT_NE(form, nullptr);
                form->FormActivate();
                form->show();
                EXPECT_TRUE(form->isWindow());
                EXPECT_FALSE(form->windowTitle().isEmpty());
                EXPECT_LE(form->frameGeometry().width(), 1024);
                EXPECT_LE(form->frameGeometry().height(), 768);
                // The form works on the table by reference, so it goes before the table is closed.
                form.reset();
                prg.CloseTable();
            }
        }
    }
}

} // namespace
