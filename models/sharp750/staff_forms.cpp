/*
 * Builds the detail forms and the listings for the employee and server tables. A form takes its
 * field descriptions from a briefly created table object and ties them to the data set the base
 * class holds, then hands the finished editors to setFields(). A listing only declares columns
 * over the same fields, and the database, table and index names go straight to its base class. In
 * both, a caption is paired with a column name, and the column name is what must match the table.
 * registerSharp750StaffForms() must run before a form or listing is asked for by class name.
 */
#include "models/sharp750/staff_forms.h"

#include "models/sharp750/employee_table.h"
#include "models/sharp750/server_table.h"
#include "models/common/table_form_fields.h"
#include "platform/ui/index_choice.h"

#include <QComboBox>

TFrmEcrPrgSharp750Employee::TFrmEcrPrgSharp750Employee(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Employee"));
    // The temporary table object is gone after this statement, and dtsToUse() must already be
    // non-null, which is why the base class constructor has to receive the table first.
    const sharp::FormFields f(tEcrPrgSharp750Employee().RecordFields(), *dtsToUse());
    // Captions and columns differ in places, such as "Location#1" over "Location 1". Rewording a
    // caption is harmless to the data, but the second string must stay as the table spells it.
    setFields({
        f.number(QStringLiteral("Employee Code"), QStringLiteral("Employee Code")),
        f.number(QStringLiteral("Secret Code"), QStringLiteral("Secret Code")),
        f.text(QStringLiteral("Name"), QStringLiteral("Name"), 8),
        f.number(QStringLiteral("Server Code"), QStringLiteral("Server Code")),
        f.number(QStringLiteral("Manager Code"), QStringLiteral("Manager Code")),
        f.number(QStringLiteral("STD. Hours"), QStringLiteral("STD Hours")),
        f.number(QStringLiteral("Location#1"), QStringLiteral("Location 1")),
        f.number(QStringLiteral("Location#2"), QStringLiteral("Location 2")),
        f.number(QStringLiteral("Location#3"), QStringLiteral("Location 3")),
        f.number(QStringLiteral("Location#4"), QStringLiteral("Location 4")),
    });
}

TFrmEcrPrgSharp750Server::TFrmEcrPrgSharp750Server(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Server"));
    const sharp::FormFields f(tEcrPrgSharp750Server().RecordFields(), *dtsToUse());
    // These are the same fourteen columns that the server listing shows. "Entry Compulsory " ends
    // in a blank, but its column is plain "Compulsory", and the lookup below goes by the column.
    setFields({
        f.number(QStringLiteral("Server Number"), QStringLiteral("Server Code")),
        f.number(QStringLiteral("Secret Code"), QStringLiteral("Secret Code")),
        f.text(QStringLiteral("Server Name"), QStringLiteral("Server Name"), 8),
        f.number(QStringLiteral("Drawer Number"), QStringLiteral("Drawer Num")),
        f.number(QStringLiteral("Start Code(GLU)"), QStringLiteral("GLU Start")),
        f.number(QStringLiteral("End Code(GLU)"), QStringLiteral("GLU End")),
        f.number(QStringLiteral("Start Code (DT)"), QStringLiteral("Drive Start")),
        f.number(QStringLiteral("End Code (DT)"), QStringLiteral("Drive End")),
        f.number(QStringLiteral("Net Sales % Rate"), QStringLiteral("Net Sales")),
        f.number(QStringLiteral("Terminal Num"), QStringLiteral("Terminal Num")),
        f.number(QStringLiteral("lRC"), QStringLiteral("IRC")),
        f.check(QStringLiteral("Register"), QStringLiteral("Reg")),
        f.check(QStringLiteral("Ind Clk Z1"), QStringLiteral("Ind Clk Z1")),
        f.list(QStringLiteral("Entry Compulsory "), QStringLiteral("Compulsory"),
               tEcrPrgSharp750Server::CompulsoryItems()),
    });
    // The editor exists only once setFields() has run, so this has to stay after it. The object
    // name is the sole link to cbxEnterCompulsory(), so both strings must change together.
    fieldForm()->editor(f.column(QStringLiteral("Compulsory")))->setObjectName(QStringLiteral("cbxEnterCompulsory"));
}

QComboBox* TFrmEcrPrgSharp750Server::cbxEnterCompulsory() const
{
    // The search covers child widgets at any depth and needs both the name and the type to fit. It
    // gives null if the editor is not a QComboBox, so callers depend on the field staying a list.
    return findChild<QComboBox*>(QStringLiteral("cbxEnterCompulsory"));
}

TfrmEcrPrgSharp750EmployeeQr::TfrmEcrPrgSharp750EmployeeQr(db::Database& database, const QString& tableName,
                                                           const QString& indexName)
    : TFrmEcrPrgMntGrdQr(database, tableName, indexName)
{
    addColumn(QStringLiteral("Number"), QStringLiteral("Employee Code"), 70, Qt::AlignRight);
    addColumn(QStringLiteral("Name"), QStringLiteral("Name"), 60);
    addColumn(QStringLiteral("Secret Code"), QStringLiteral("Secret Code"), 55, Qt::AlignRight);
    addColumn(QStringLiteral("Server Code"), QStringLiteral("Server Code"), 55, Qt::AlignRight);
    addColumn(QStringLiteral("Manager Code"), QStringLiteral("Manager Code"), 60, Qt::AlignRight);
    addColumn(QStringLiteral("STD Hours"), QStringLiteral("STD Hours"), 48, Qt::AlignRight);
    // Caption and column are the same text here, so n = 1 to 4 must give exactly the table's
    // "Location 1" to "Location 4".
    for (int n = 1; n <= 4; ++n)
        addColumn(QStringLiteral("Location %1").arg(n), QStringLiteral("Location %1").arg(n), 48, Qt::AlignRight);
}

TFrmEcrPrgSharp750ServerQr::TFrmEcrPrgSharp750ServerQr(db::Database& database, const QString& tableName,
                                                       const QString& indexName)
    : TFrmEcrPrgMntGrdQr(database, tableName, indexName)
{
    addColumn(QStringLiteral("Server"), QStringLiteral("Server Code"), 34, Qt::AlignRight);
    addColumn(QStringLiteral("Secret"), QStringLiteral("Secret Code"), 34, Qt::AlignRight);
    addColumn(QStringLiteral("Name"), QStringLiteral("Server Name"), 52);
    addColumn(QStringLiteral("Drawer"), QStringLiteral("Drawer Num"), 32, Qt::AlignRight);
    // The listing takes no captions from CompulsoryItems(), unlike the form, and aligns the column
    // right like the numeric ones.
    addColumn(QStringLiteral("Compulsory"), QStringLiteral("Compulsory"), 46, Qt::AlignRight);
    addColumn(QStringLiteral("Net Sales"), QStringLiteral("Net Sales"), 40, Qt::AlignRight);
    addColumn(QStringLiteral("IRC"), QStringLiteral("IRC"), 22, Qt::AlignRight);
    addColumn(QStringLiteral("Term"), QStringLiteral("Terminal Num"), 24, Qt::AlignRight);
    addColumn(QStringLiteral("GLU Start"), QStringLiteral("GLU Start"), 44, Qt::AlignRight);
    addColumn(QStringLiteral("GLU End"), QStringLiteral("GLU End"), 44, Qt::AlignRight);
    addColumn(QStringLiteral("Drive Start"), QStringLiteral("Drive Start"), 44, Qt::AlignRight);
    addColumn(QStringLiteral("Drive End"), QStringLiteral("Drive End"), 44, Qt::AlignRight);
    addColumn(QStringLiteral("Reg"), QStringLiteral("Reg"), 26);
    addColumn(QStringLiteral("Ind Clk Z1"), QStringLiteral("Ind Clk Z1"), 52);
}

void registerSharp750StaffForms()
{
    // Each string has to repeat its class name letter for letter. The employee listing starts with
    // "Tfrm", while the other three start with "TFrm".
    registerMaintenanceForm<TFrmEcrPrgSharp750Employee>(QStringLiteral("TFrmEcrPrgSharp750Employee"));
    registerMaintenanceForm<TFrmEcrPrgSharp750Server>(QStringLiteral("TFrmEcrPrgSharp750Server"));
    sharp::registerListingClass<TfrmEcrPrgSharp750EmployeeQr>("TfrmEcrPrgSharp750EmployeeQr");
    sharp::registerListingClass<TFrmEcrPrgSharp750ServerQr>("TFrmEcrPrgSharp750ServerQr");
}
