#pragma once

#include "editing/record_forms.h"

#include <QStringList>
#include <QVariantList>

namespace sharp {

// The record form of an auto key held as a row of steps ("Key 1", "Key 2"...): each step a key
// chosen from the family's list. The register reads a sequence up to its first empty step, so OK
// empties every step after it; what the form shows is then what the key does.
class AutoKeyStepsForm : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
protected:
    // `stepField`: the field of step n (from 1).
    AutoKeyStepsForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source, int steps,
                     QString (*stepField)(int), const QStringList& keyNames, const QVariantList& keyCodes);

    bool CheckRow() override;

private:
    int m_steps;
    QString (*m_stepField)(int);
};

} // namespace sharp
