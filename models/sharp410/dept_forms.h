#pragma once

#include "models/sharp750/dept_forms.h"

#include <memory>

class QComboBox;
class QLineEdit;

// The department grid of the 410 and 420: the 750's, every department with its three date
// columns read-only and stamped by the form.
class TfrmEcrPrgSharp410DeptGrd : public TFrmEcrPrgSharp750DeptGrd
{
    Q_OBJECT
public:
    using TFrmEcrPrgSharp750DeptGrd::TFrmEcrPrgSharp750DeptGrd;
};

// "Department" of an RCC1A register: one department. Its five lists store the number of the item
// chosen ("Sign": any item but the first is True). Leaving the price refuses one above 9999.99 or
// below 0 with its message, the price set to 0 for the user to type again; OK checks the same.
class TfrmEcrPrgSharp410Dept : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TfrmEcrPrgSharp410Dept() override;

    // The list of that name: "cbxAmtEntry", "cbxSign", "cbxScale", "cbxRegistrationType",
    // "cbxDepartmentType".
    QComboBox* combo(const QString& name) const;
    QLineEdit* edtPrice() const;

    // The price check; true when it passed.
    bool Validate();

protected:
    TfrmEcrPrgSharp410Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                           bool rcc2A);
    bool AcceptRow() override;

private:
    // Stamps the rows when no grid does (the form on a table of its own).
    std::unique_ptr<sharp::DateStamps> m_stamps;
};

// "Department" of an RCC2A register: the commission group and the kitchen printer and chit flags
// too.
class TfrmEcrPrgSharp410Dept2A : public TfrmEcrPrgSharp410Dept
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410Dept2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                             ui::TableModel* Source = nullptr);
};

// Registers the forms and the listing ("TFrmEcrPrgSharp410DeptQr") by their class names.
void registerSharp410DeptForms();
