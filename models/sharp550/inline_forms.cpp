/*
 * Builds the maintenance forms of the two in-line programs. Each constructor takes its field
 * definitions from the program's own record layout, ties captions to table columns and hands the
 * finished list to setFields. The register function then makes both forms available by name, and
 * has to run before a form is looked up that way.
 */
#include "models/sharp550/inline_forms.h"

#include "editing/program_form.h"
#include "models/common/table_form_fields.h"
#include "models/sharp550/inline_tables.h"

TfrmEcrPrgSharp550Inline::TfrmEcrPrgSharp550Inline(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setWindowTitle(Prg != nullptr ? Prg->PrgName() : QStringLiteral("Inline Preset"));
    // The definitions come from a temporary program object, not from Prg, which may be null as the
    // title's fallback shows.
    const sharp::FormFields f(tEcrPrgSharp550InlinePreset().RecordFields(), *dtsToUse());
    // The caption comes first and the column second: "Self Number" is shown for the column "Self
    // Num".
    std::vector<ui::FieldDescriptor> fields{
        f.number(QStringLiteral("Self Number"), QStringLiteral("Self Num")),
        f.number(QStringLiteral("Master Num"), QStringLiteral("Master Num"))};
    // The column names must match those the layout makes from "Register #", so position 16 edits
    // "Register 16" under the caption "16". Six is the width of a register number there.
    for (int n = 1; n <= tEcrPrgSharp550InlinePreset::kPositions; ++n)
        fields.push_back(f.text(QString::number(n), QStringLiteral("Register %1").arg(n), 6)
                             .onPage(QStringLiteral("Register")));
    for (int n = 1; n <= tEcrPrgSharp550InlinePreset::kPositions; ++n)
        fields.push_back(f.number(QString::number(n), QStringLiteral("Terminal %1").arg(n))
                             .onPage(QStringLiteral("Terminal")));
    fields.push_back(f.check(QStringLiteral("Manager Retry"), QStringLiteral("Manager Retry")));
    fields.push_back(f.check(QStringLiteral("Exec End Flag"), QStringLiteral("Exec End Flag")));
    setFields(std::move(fields));
}

TfrmEcrPrgSharp550InlineBroadcast::TfrmEcrPrgSharp550InlineBroadcast(QWidget* AOwner, tEcrPrg* Prg,
                                                                     db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setWindowTitle(Prg != nullptr ? Prg->PrgName() : QStringLiteral("Inline Broadcast"));
    const sharp::FormFields f(tEcrPrgSharp550InlineBroadcast().RecordFields(), *dtsToUse());
    setFields(
        {f.check(QStringLiteral("Broadcast Programming To Inline Satellites"), QStringLiteral("Broadcast"))});
}

void registerSharp550InlineForms()
{
    // These strings must stay equal to the form names in the Spec methods of the in-line programs.
    registerMaintenanceForm<TfrmEcrPrgSharp550Inline>(QStringLiteral("TfrmEcrPrgSharp550Inline"));
    registerMaintenanceForm<TfrmEcrPrgSharp550InlineBroadcast>(
        QStringLiteral("TfrmEcrPrgSharp550InlineBroadcast"));
}
