/*
 * Builds the record forms for job locations and employees from lists of field descriptors. A
 * FormFields object joins the record fields of a table class to the columns of the open table;
 * each descriptor then takes a caption and the name of the field it edits. The order of the list
 * handed to setFields is the order in which the fields are declared to the form. Registration at
 * the end ties each form to the name it is asked for by.
 */
#include "models/sharp3301/staff_forms.h"

#include "models/sharp3301/employee_table.h"
#include "models/sharp3301/job_loc_table.h"
#include "models/common/table_form_fields.h"

TFrmEcrPrgSharp3301JobLocTbl::TFrmEcrPrgSharp3301JobLocTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Job Location Table"));
    // The second rate is bounded as the record the register takes holds it: in hundredths, or
    // as a whole number of two digits.
    auto* jobs = objectCast<tEcrPrgSharp3301JobLocTbl>(Prg);
    // SendLayout() is asked of the table being edited, so the fields follow the record that this
    // table sends. When the cast gives null, the RecordFields() of a newly made table stand in.
    const sharp::FormFields f(jobs ? jobs->SendLayout() : tEcrPrgSharp3301JobLocTbl().RecordFields(), *dtsToUse());
    setFields({
        f.number(QStringLiteral("Job Location Table Number"), QStringLiteral("Tbl Num")),
        f.text(QStringLiteral("Text"), QStringLiteral("Text"), 8),
        f.number(QStringLiteral("Salary Amount"), QStringLiteral("Salary Amount")),
        f.number(QStringLiteral("Over-Time Rate 1"), QStringLiteral("Overtime Rate 1")),
        f.number(QStringLiteral("Over-Time Rate 2"), QStringLiteral("Overtime Rate 2")),
    });
}

TFrmEcrPrgSharp3301Employee::TFrmEcrPrgSharp3301Employee(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Employee"));
    // Here the record fields come from a new table object and not from Prg, so the state of Prg
    // has no effect on them.
    const sharp::FormFields f(tEcrPrgSharp3301Employee().RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields{
        f.number(QStringLiteral("Employee Code"), QStringLiteral("Employee Code")),
        f.number(QStringLiteral("Secret Code"), QStringLiteral("Secret Code")),
        f.text(QStringLiteral("Name"), QStringLiteral("Name"), 8),
        f.number(QStringLiteral("Server Code"), QStringLiteral("Server Code")),
        f.number(QStringLiteral("Manager Code"), QStringLiteral("Manager Code")),
        f.number(QStringLiteral("Daily STD Hours"), QStringLiteral("Daily STD Hours")),
        f.number(QStringLiteral("Weekly STD Hours"), QStringLiteral("Weekly STD Hours")),
        f.number(QStringLiteral("Daily OT Hours"), QStringLiteral("Daily OT Hours")),
        f.number(QStringLiteral("Weekly OT Hours"), QStringLiteral("Weekly OT Hours")),
    };
    // Caption and field name differ by the "#": for n = 3 the caption is "Location #3" and the
    // field "Location 3".
    for (int n = 1; n <= 7; ++n)
        fields.push_back(f.number(QStringLiteral("Location #%1").arg(n), QStringLiteral("Location %1").arg(n)));
    fields.push_back(f.number(QStringLiteral("Salary Limit"), QStringLiteral("Empl Sal Limit")));
    setFields(fields);
}

void registerSharp3301StaffForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp3301Employee>(QStringLiteral("TFrmEcrPrgSharp3301Employee"));
    registerMaintenanceForm<TFrmEcrPrgSharp3301JobLocTbl>(QStringLiteral("TFrmEcrPrgSharp3301JobLocTbl"));
}
