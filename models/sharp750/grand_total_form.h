#pragma once

#include "editing/record_forms.h"

// The editor of a grand-total program ("Grand Total"): the three totals of its one row (the
// 770's form shows its four). The register's grand totals are only read, so OK on a form that
// holds no edit (a table without its row) closes without writing anything.
class TfrmEcrPrgSharp750GT : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp750GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TfrmEcrPrgSharp750GT() override;

protected:
    // The form over the first `totals` grand totals ("GT 1", "GT 2", "GT 3 (-)", "Training GT"),
    // read-only when `readOnly`.
    TfrmEcrPrgSharp750GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source, int totals,
                         bool readOnly);

    // In browse state nothing is moved into the row, so the OK that follows posts nothing.
    bool AcceptRow() override;
};

// Registers the form under its class name for the grand-total programs' Maintain.
void registerSharp750GrandTotalForm();
