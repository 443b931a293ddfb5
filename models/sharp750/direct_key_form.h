#pragma once

#include "editing/grid_listing.h"
#include "editing/record_forms.h"

class QComboBox;
class QFrame;
class QLineEdit;
namespace ui {
class Form;
}

// The detail form of a direct key: its position, its type, and a panel by type: a department
// (1 to 99) or five PLU levels. A key unused on the register cannot be given a type here: its
// type list is greyed, with the hint "UNUSED Key is edit restricted".
class TFrmEcrPrgSharp750DirectKey : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp750DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QLineEdit* dbtKeyPos() const;
    QComboBox* cbxType() const { return m_type; }
    QFrame* pnlDept() const { return m_pnlDept; }
    QFrame* pnlPLU() const { return m_pnlPLU; }
    ui::Form* deptFields() const { return m_dept; }
    ui::Form* pluFields() const { return m_plu; }

    void FormActivate() override;
    // Shows the panel of the type chosen.
    void cbxTypeChange();

protected:
    // The type, then the levels of the panel shown.
    bool AcceptRow() override;

private:
    void showPanelOf(int type);

    QComboBox* m_type = nullptr;
    QFrame* m_pnlDept;
    QFrame* m_pnlPLU;
    ui::Form* m_dept = nullptr;
    ui::Form* m_plu = nullptr;
};

class TfrmEcrPrgSharp750DirectKeyQr : public TFrmEcrPrgMntGrdQr
{
public:
    TfrmEcrPrgSharp750DirectKeyQr(db::Database& database, const QString& tableName, const QString& indexName = {});
};

void registerSharp750DirectKeyForms();
