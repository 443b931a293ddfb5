#pragma once

#include "editing/record_forms.h"

#include <span>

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
    // A total of the form: its caption and its field.
    struct Total
    {
        const char* caption;
        const char* field;
    };
    // The form over `totals`, read-only when `readOnly`.
    TfrmEcrPrgSharp750GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                         std::span<const Total> totals, bool readOnly);
    // The 750's and 770's totals: "GT 1", "GT 2", "GT 3 (-)", then the 770's "Training GT"
    // ("GT 4").
    static std::span<const Total> GrandTotals(int count);

    // In browse state nothing is moved into the row, so the OK that follows posts nothing.
    bool AcceptRow() override;
};

// Registers the form under its class name for the grand-total programs' Maintain.
void registerSharp750GrandTotalForm();
