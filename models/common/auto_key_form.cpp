/*
 * Shows one combo box per step of the key and, in CheckRow, tidies the edited row before the base
 * form checks it.
 */
#include "models/common/auto_key_form.h"

#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

namespace sharp {

AutoKeyStepsForm::AutoKeyStepsForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                   int steps, QString (*stepField)(int), const QStringList& keyNames,
                                   const QVariantList& keyCodes)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source), m_steps(steps), m_stepField(stepField)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Auto Key"));
    std::vector<ui::FieldDescriptor> keys;
    // Steps count from 1, as m_stepField expects, so the first box is bound to stepField(1).
    for (int step = 1; step <= steps; ++step)
        keys.push_back(ui::comboField(QStringLiteral("Key %1").arg(step), dtsToUse()->column(stepField(step)),
                                      keyNames, keyCodes));
    setFields(std::move(keys));
}

bool AutoKeyStepsForm::CheckRow()
{
    ui::TableModel& model = *dtsToUse();
    const int row = model.currentRow();
    bool ended = false;
    // With steps 5, 0, 7 the flag turns true at the second, so the third is overwritten with 0.
    for (int step = 1; step <= m_steps; ++step) {
        const QModelIndex index = model.index(row, model.column(m_stepField(step)));
        ended = ended || model.data(index).toLongLong() == 0;
        if (ended && model.data(index).toLongLong() != 0)
            model.setData(index, 0);
    }
    // The base check comes last so that it sees the row with its tail already cleared.
    return TFrmEcrPrgMntCtrlDtl::CheckRow();
}

} // namespace sharp
