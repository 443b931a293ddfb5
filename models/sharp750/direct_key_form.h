#pragma once

#include "editing/grid_listing.h"
#include "editing/record_forms.h"
#include "models/common/record_layout.h"

#include <QStringList>

class QComboBox;
class QFrame;
class QLineEdit;
namespace ui {
class Form;
}

// The detail form of a direct key: its position, its type, and a panel by type: a department
// (1 to 99) or five PLU levels. A key unused on the register cannot be given a type here: its
// type list is greyed, with the hint "UNUSED Key is edit restricted".
//
// The later models' direct-key forms are this form over their own table: more types and levels
// (the PLU panel serves every type from PLU on), the key's screen, a hint of their own.
class TFrmEcrPrgSharp750DirectKey : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp750DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // What a model's direct-key form shows.
    struct Spec
    {
        const sharp::RecordLayout& layout;
        QString keyPosField;       // the key's position, read only ("Key Position")
        QString screenField = {};  // the key's screen, read only ("Screen"); empty: none
        QStringList types;         // "Key Type" items by stored number
        int levels = 0;            // "Level1" ...
        qint64 lowestDepartment = 0;
        qint64 highestDepartment = 0;
        qint64 highestPlu = 0;
        QString unusedHint;        // why an unused key's type cannot be changed
    };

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
    TFrmEcrPrgSharp750DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                const Spec& spec);

    // The type, then the levels of the panel shown. The levels a department or unused key does
    // not show become 0, as the register gives them back: a PLU number left behind a department
    // would not fit the register's level.
    bool AcceptRow() override;

private:
    void showPanelOf(int type);

    QComboBox* m_type = nullptr;
    QFrame* m_pnlDept;
    QFrame* m_pnlPLU;
    ui::Form* m_dept = nullptr;
    ui::Form* m_plu = nullptr;
    QString m_unusedHint;
    int m_levels = 0;
};

class TfrmEcrPrgSharp750DirectKeyQr : public TFrmEcrPrgMntGrdQr
{
public:
    TfrmEcrPrgSharp750DirectKeyQr(db::Database& database, const QString& tableName, const QString& indexName = {});
};

void registerSharp750DirectKeyForms();
