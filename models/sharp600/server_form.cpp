/*
 * Builds the maintenance form for servers and the printed listing of the same records, and
 * registers both by name. One table of controls drives the form: the constructor reads it once to
 * make the field editors and again to give those editors their object names. The GLU codes follow
 * on a page of their own, numbered from 1. The listing is laid out separately as cells at fixed
 * positions, so a field added to the control table does not appear in print until it gets a cell
 * too.
 */
#include "models/sharp600/server_form.h"

#include "models/common/block_listing.h"
#include "models/common/table_form_fields.h"
#include "models/sharp600/server_tables.h"

namespace serverform600 {
namespace {

// The editors in the form's order, after their control names.
enum class Kind { Number, Name, Check };
struct Control
{
    const char* name;
    const char* label;
    const char* field;
    // An entry that gives no kind gets a number editor.
    Kind kind = Kind::Number;
};

// The field texts are the keys by which the constructor finds each editor again, so they must
// match the record's field names exactly.
constexpr Control kControls[] = {
    {"edtServerNum", "Server Number", "Server Code"},   {"edtServerName", "Server Name", "Server Name", Kind::Name},
    {"edtSecretCode", "Secret Code", "Secret Code"},    {"edtDrawerNum", "Drawer Number", "Drawer Num"},
    {"edtRate", "Rate", "Rate"},                        {"edtTerminalNum", "Terminal Num", "Terminal Num"},
    {"edtIRC", "IRC", "IRC"},                           {"chbxReg", "Register", "Reg", Kind::Check},
    {"chbxIndClkZ1", "Ind Clk Z1", "Ind Clk Z1", Kind::Check},
};

ui::FieldDescriptor editorOf(const sharp::FormFields& f, const Control& control)
{
    const QString label = QString::fromLatin1(control.label);
    const QString field = QString::fromLatin1(control.field);
    switch (control.kind) {
    case Kind::Name:
        return f.text(label, field, 8);
    case Kind::Check:
        return f.check(label, field);
    // Breaks out to the number editor below, so the function returns a descriptor whatever the
    // kind.
    case Kind::Number:
        break;
    }
    return f.number(label, field);
}

// At the left the codes, name, drawer and terminal one under the other; beside them the rate,
// IRC and flags; under "GLU Code #" the fifty codes in nine columns of six, each after its
// number.
sharp::BlockListing serverListing()
{
    // The two widths, 80 and 50, add up to 130, which is where the second column of cells starts.
    const auto cell = [](int line, qreal x, const char* head, const char* field) {
        return sharp::BlockCell{line, x, QString::fromLatin1(head), 80, QString::fromLatin1(field), 50};
    };
    sharp::BlockListing listing{QStringLiteral("Server"),
                                {cell(0, 0, "Server Code", "Server Code"), cell(1, 0, "Server Name", "Server Name"),
                                 cell(2, 0, "Secret Code", "Secret Code"), cell(3, 0, "Drawer Number", "Drawer Num"),
                                 cell(4, 0, "Terminal Number", "Terminal Num"), cell(0, 130, "Rate", "Rate"),
                                 cell(1, 130, "IRC", "IRC"), cell(2, 130, "Ind Clk Z1", "Ind Clk Z1"),
                                 cell(3, 130, "Register", "Reg"),
                                 {0, 262, QStringLiteral("GLU Code #"), 60, {}}}};
    for (int n = 1; n <= tEcrPrgSharp600Server::kGluCodes; ++n)
        listing.cells.push_back({1 + (n - 1) % 6, 262.0 + 30.0 * ((n - 1) / 6), QString::number(n), 12,
                                 tEcrPrgSharp600Server::GluField(n), 18});
    return listing;
}

} // namespace
} // namespace serverform600

TFrmEcrPrgSharp600Server::TFrmEcrPrgSharp600Server(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    using serverform600::Control;
    setWindowTitle(QStringLiteral("Server"));
    const sharp::FormFields f(tEcrPrgSharp600Server().RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields;
    for (const Control& control : serverform600::kControls)
        fields.push_back(serverform600::editorOf(f, control));
    const QString codes = QStringLiteral("GLU Codes");
    for (int n = 1; n <= tEcrPrgSharp600Server::kGluCodes; ++n)
        fields.push_back(f.number(QString::number(n), tEcrPrgSharp600Server::GluField(n)).onPage(codes));
    setFields(std::move(fields));

    // Runs after setFields, because the names go on the editors of the fields set there. The list
    // itself has been moved away by then, so the columns are looked up again by field name.
    for (const Control& control : serverform600::kControls)
        fieldForm()->editor(f.column(QString::fromLatin1(control.field)))->setObjectName(QString::fromLatin1(control.name));
    for (int n = 1; n <= tEcrPrgSharp600Server::kGluCodes; ++n)
        fieldForm()->editor(f.column(tEcrPrgSharp600Server::GluField(n)))->setObjectName(QStringLiteral("dbt%1").arg(n));
}

void registerSharp600ServerForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp600Server>(QStringLiteral("TFrmEcrPrgSharp600Server"));
    // Static, so the listing is built on the first call and outlives this function, however late
    // the registered factory is used.
    static const sharp::BlockListing kListing = serverform600::serverListing();
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp600ServerQr"), sharp::factoryOf(kListing));
}
