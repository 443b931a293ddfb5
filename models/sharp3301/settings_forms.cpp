/*
 * Adapts two 3300 forms to the 3301 by passing other descriptors or another name list, and
 * registers them by class name.
 */
#include "models/sharp3301/settings_forms.h"

#include "models/sharp3301/setting_tables.h"
#include "models/sharp3301/srv_table.h"

TFrmEcrPrgSharp3301Srv::TFrmEcrPrgSharp3301Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp3300Srv(AOwner, Prg, Table, Source, tEcrPrgSharp3301Srv::FormEntries())
{
}

TfrmEcrPrgSharp3301SecretCode::TfrmEcrPrgSharp3301SecretCode(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : TfrmEcrPrgSharp3300SecretCode(AOwner, Prg, Table, Source)
{
}

QStringList TfrmEcrPrgSharp3301SecretCode::GetList() const
{
    QStringList names;
    for (const char* name : sharp3301::JobAreas())
        names << QString::fromLatin1(name);
    // Indexes count from zero, so these are the 37th and 38th jobs. Only the form's captions
    // change; the shared job list keeps its own names.
    names[36] = QStringLiteral("PGM2 Data Send");
    names[37] = QStringLiteral("PGM2 Data Receive");
    return names;
}

void registerSharp3301Forms()
{
    // Later calls return at once, so the forms are registered a single time.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerMaintenanceForm<TFrmEcrPrgSharp3301Srv>(QStringLiteral("TFrmEcrPrgSharp3301Srv"));
    registerMaintenanceForm<TfrmEcrPrgSharp3301SecretCode>(QStringLiteral("TfrmEcrPrgSharp3301SecretCode"));
}
