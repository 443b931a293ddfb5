#include "models/sharp3301/staff_forms.h"

#include "models/sharp3301/job_loc_table.h"
#include "models/sharp750/table_form_fields.h"

TFrmEcrPrgSharp3301JobLocTbl::TFrmEcrPrgSharp3301JobLocTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Job Location Table"));
    const sharp750::FormFields f(tEcrPrgSharp3301JobLocTbl().RecordFields(), *dtsToUse());
    setFields({
        f.number(QStringLiteral("Job Location Table Number"), QStringLiteral("Tbl Num")),
        f.text(QStringLiteral("Text"), QStringLiteral("Text"), 8),
        f.number(QStringLiteral("Salary Amount"), QStringLiteral("Salary Amount")),
        f.number(QStringLiteral("Over-Time Rate 1"), QStringLiteral("Overtime Rate 1")),
        f.number(QStringLiteral("Over-Time Rate 2"), QStringLiteral("Overtime Rate 2"), 0, 9999, 2),
    });
}

void registerSharp3301StaffForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp3301JobLocTbl>(QStringLiteral("TFrmEcrPrgSharp3301JobLocTbl"));
}
