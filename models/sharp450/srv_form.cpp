/*
 * Adds the 450's tax rule to the 750's system-parameter form. The constructor gives the base form
 * the 450's own entries; CheckRow then reads the tax methods of the current row through the table
 * model and lets SrvCodes judge them. An empty answer accepts the row, any other text is shown to
 * the user and holds the row back.
 */
#include "models/sharp450/srv_form.h"

#include "models/common/setting_descriptors.h"
#include "models/sharp450/setting_tables.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

namespace {

// Asks for the edit role, which is the field's value as edited and not its display text.
QVariant editedSrvValue450(ui::TableModel& model, const char* field)
{
    return model.index(model.currentRow(), model.column(QString::fromLatin1(field))).data(Qt::EditRole);
}

} // namespace

TFrmEcrPrgSharp450SrvParameter::TFrmEcrPrgSharp450SrvParameter(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                               ui::TableModel* Source)
    : TFrmEcrPrgSharp750Srv(AOwner, Prg, Table, Source, tEcrPrgSharp450SRVParameter::FormEntries(),
                            QStringLiteral("SRV Parameters"))
{
}

// The methods are judged together, so a method that is valid alone can still be refused in
// combination with the others.
bool TFrmEcrPrgSharp450SrvParameter::CheckRow()
{
    ui::TableModel& model = *dtsToUse();
    const QVariant tax3 = editedSrvValue450(model, "Tax 3 Method");
    // A blank method was received as a code the lists cannot name: the register's code goes back.
    if (tax3.isNull())
        return true;
    const QString refusal = sharp::SrvCodes::TaxMethodRefusal(editedSrvValue450(model, "Tax 1 2 Method"), tax3,
                                                              editedSrvValue450(model, "Tax 4 Method"));
    if (refusal.isEmpty())
        return true;
    ui::prompter().error(refusal);
    return false;
}

void registerSharp450SrvForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp450SrvParameter>(QStringLiteral("TFrmEcrPrgSharp450SrvParameter"));
}
