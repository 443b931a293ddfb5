#pragma once

#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "editing/record_forms.h"

#include <memory>

class QComboBox;
namespace sharp {
class DateStamps;
}

// The department grid: every department, the three date columns read-only and stamped by the
// form (on every post and every new row).
class TFrmEcrPrgSharp750DeptGrd : public TFrmEcrPrgMntGrd
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp750DeptGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TFrmEcrPrgSharp750DeptGrd() override;

private:
    std::unique_ptr<sharp::DateStamps> m_stamps;
};

// "Department": one department with every field. Its four lists store the number of the item
// chosen ("Sign": the second item is True).
class TfrmEcrPrgSharp750Dept : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp750Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QComboBox* cbxDepartment() const;
    QComboBox* cbxScale() const;
    QComboBox* cbxAmtEntryType() const;
    QComboBox* cbxSign() const;
    QComboBox* chkTareTableNum() const;
};

class TfrmEcrPrgSharp750DeptQr : public TFrmEcrPrgMntGrdQr
{
public:
    TfrmEcrPrgSharp750DeptQr(db::Database& database, const QString& tableName, const QString& indexName = {});
};

// Registers the forms and listing above by their class names.
void registerSharp750DeptForms();
