// Every form of every register family on a 1024x768 screen, looked at as the window walk looks at
// the shell's windows (tests/shell/window_walker.h): the editing form of each program, the detail
// form a grid opens, and the option form of each program and report, of every model and ROM
// version the model chooser offers. A class that several models share is walked once.

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/stream_registry.h"
#include "editing/grid_form.h"
#include "models/families.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_grid.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/window_walker.h"
#include "tests/support/qt_printers.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QSet>

#include <memory>
#include <vector>

namespace {

using shelltest::ClosingPrompter;
using shelltest::WindowWalker;

// Rows a program's grid shows at 1024x768, whatever its family puts around it.
constexpr int kLeastGridRows = 12;

// Every complete model under `cls`: makers, and models with ROM versions, offer the level below.
void collectModels(const TClass& cls, std::vector<std::unique_ptr<tEcr>>& models)
{
    std::unique_ptr<tEcr> ecr = tEcr::CreateModel(cls);
    if (!ecr->SubModelLevel().has_value()) {
        models.push_back(std::move(ecr));
        return;
    }
    for (const TClass* sub : ecr->GetSubModels()) {
        if (sub != nullptr)
            collectModels(*sub, models);
    }
}

// True the first time a class is met.
bool isFirstMeeting(QSet<QByteArray>& walked, const QByteArray& className)
{
    if (walked.contains(className))
        return false;
    walked.insert(className);
    return true;
}

class WindowWalkFamilies : public shelltest::ShellTest
{
protected:
    static void SetUpTestSuite()
    {
        ShellTest::SetUpTestSuite();
        registerSharpFamilies();
        shell::installForms();
    }
};

TEST_F(WindowWalkFamilies, EveryFormOfEveryFamilyFitsTheScreen)
{
    ClosingPrompter prompter;
    ui::ScopedPrompterOverride answers(prompter);
    WindowWalker walker(qEnvironmentVariable("KERVALE_WINDOW_SHOTS"));
    // A grid opens its detail form, which is looked at before the grid closes. A program's grid
    // leaves its rows the room for a screenful: the panels around it (the buttons, the items to
    // search by) take no more than they must.
    walker.walkIntoEvery([](QWidget& window) {
        if (const auto* form = qobject_cast<const TFrmEcrPrgMntGrd*>(&window)) {
            const ui::TableGrid& grid = *form->DBGrid1();
            EXPECT_GE(grid.viewport()->height() / grid.verticalHeader()->defaultSectionSize(), kLeastGridRows)
                << window.windowTitle().toStdString() << ": the grid shows too few rows";
        }
        auto* detail = window.findChild<QAbstractButton*>(QStringLiteral("btnDetail"));
        if (detail != nullptr && detail->isVisible())
            detail->click();
    });

    std::vector<std::unique_ptr<tEcr>> models;
    collectModels(*GetStreamableClass(QByteArrayLiteral("tEcrSharp")), models);
    ASSERT_FALSE(models.empty());
    QSet<QByteArray> walked;
    int forms = 0;
    for (const std::unique_ptr<tEcr>& ecr : models) {
        const QString model = ecr->ModelName() + QLatin1Char(' ') + ecr->RomName();
        for (qint32 i = 1; i <= ecr->PrgCount(); ++i) {
            tEcrPrg& prg = *ecr->Prg(i);
            if (!isFirstMeeting(walked, prg.ClassName()))
                continue;
            const QString where = model + QStringLiteral(" > ") + prg.PrgName();
            if (!prg.GetFormClass().isEmpty())
                forms += int(walker.run(where, [&] { prg.Maintain(); }).size());
            forms +=
                int(walker.run(where + QStringLiteral(" options"), [&] { (void)prg.MntPrgOpts(); }).size());
        }
        for (qint32 i = 1; i <= ecr->RptCount(); ++i) {
            tEcrRpt& rpt = *ecr->Rpt(i);
            if (!isFirstMeeting(walked, rpt.ClassName()))
                continue;
            const QString where = model + QStringLiteral(" > ") + rpt.RptName() + QStringLiteral(" options");
            forms += int(walker.run(where, [&] { (void)rpt.MntRptOpts(); }).size());
        }
    }
    EXPECT_GT(forms, 0);
    EXPECT_TRUE(prompter.texts.isEmpty()) << prompter.texts.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
