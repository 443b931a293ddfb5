#pragma once

#include "editing/grid_listing.h"
#include "editing/record_forms.h"

class QComboBox;

// The detail forms and listings of the 750's employee and server tables (the 770 lists the
// employee listing and the server form and listing too).

class TFrmEcrPrgSharp750Employee : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp750Employee(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Entry Compulsory " is a list of the entry a server must make first; a stored value the list
// does not hold stays as it was.
class TFrmEcrPrgSharp750Server : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp750Server(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QComboBox* cbxEnterCompulsory() const;
};

class TfrmEcrPrgSharp750EmployeeQr : public TFrmEcrPrgMntGrdQr
{
public:
    TfrmEcrPrgSharp750EmployeeQr(db::Database& database, const QString& tableName, const QString& indexName = {});
};

class TFrmEcrPrgSharp750ServerQr : public TFrmEcrPrgMntGrdQr
{
public:
    TFrmEcrPrgSharp750ServerQr(db::Database& database, const QString& tableName, const QString& indexName = {});
};

// Registers the forms and listings above by their class names.
void registerSharp750StaffForms();
