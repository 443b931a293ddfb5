/*
 * Provides two maintenance forms for 410 text tables: a form of five currency symbols, and a grid
 * that checks the typed search value before the base form searches. registerSharp410TextForms
 * registers both under their class names and must have run before either is asked for by name.
 */
#include "models/sharp410/text_forms.h"

#include "models/common/table_form_fields.h"
#include "models/sharp410/text_tables.h"
#include "platform/ui/prompter.h"

#include <QButtonGroup>
#include <QLineEdit>

namespace {

// Each pair is a table field and its label. The order also numbers the editors: DBEdit1 is
// "Domestic" and DBEdit5 is "Foreign4".
constexpr const char* kCurrency410Fields[][2] = {{"Domestic", "Domestic Currency Symbol"},
                                                 {"Foreign1", "EX1 Currency Symbol"},
                                                 {"Foreign2", "EX2 Currency Symbol"},
                                                 {"Foreign3", "EX3 Currency Symbol"},
                                                 {"Foreign4", "EX4 Currency Symbol"}};
constexpr int kCurrency410Letters = 4;

// The "Search By" choice of the "Label" index: the second, after the primary "Number".
constexpr int kTransaction410ByLabel = 1;

} // namespace

TFrmEcrPrgSharp410CurrencyDesc::TFrmEcrPrgSharp410CurrencyDesc(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                               ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Currency Descriptor Text"));
    // A program object of its own supplies the record layout, so the fields can be built when Prg
    // is null.
    const tEcrPrgSharp410CurrencyDesc currencies;
    const sharp::FormFields f(currencies.RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields;
    for (const auto& [field, label] : kCurrency410Fields)
        fields.push_back(f.text(QString::fromLatin1(label), QString::fromLatin1(field), kCurrency410Letters));
    setFields(std::move(fields));
    // Runs after setFields, which gives the form the fields whose editors are named here; edit()
    // finds them by these names.
    for (int n = 1; n <= int(std::size(kCurrency410Fields)); ++n)
        fieldForm()
            ->editor(f.column(QString::fromLatin1(kCurrency410Fields[n - 1][0])))
            ->setObjectName(QStringLiteral("DBEdit%1").arg(n));
    btnExport()->hide();
    btnImport()->hide();
}

QLineEdit* TFrmEcrPrgSharp410CurrencyDesc::edit(int number) const
{
    // Gives null for a number outside 1 to 5, as no editor bears that name.
    return findChild<QLineEdit*>(QStringLiteral("DBEdit%1").arg(number));
}

TfrmEcrPrgSharp410TransactionGrd::TfrmEcrPrgSharp410TransactionGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                   ui::TableModel* Source)
    : TFrmEcrPrgMntGrd(AOwner, Prg, Table, Source)
{
}

void TfrmEcrPrgSharp410TransactionGrd::btnSearchClick()
{
    const QString value = edtSearchValue()->text().trimmed();
    bool ok = false;
    // The "Label" search takes decimals, so "12.5" passes here but is refused by the integer check
    // below. Empty text fails both, and the base search is then not run.
    if (searchItems()->checkedId() == kTransaction410ByLabel) {
        value.toDouble(&ok);
        if (!ok)
            ui::prompter().information(QStringLiteral("A Valid Number must be entered."));
    } else {
        value.toLongLong(&ok);
        if (!ok)
            ui::prompter().information(QStringLiteral("A Valid integer must be entered."));
    }
    if (!ok) {
        edtSearchValue()->setFocus();
        return;
    }
    TFrmEcrPrgMntGrd::btnSearchClick();
}

void registerSharp410TextForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp410CurrencyDesc>(QStringLiteral("TFrmEcrPrgSharp410CurrencyDesc"));
    registerMaintenanceForm<TfrmEcrPrgSharp410TransactionGrd>(QStringLiteral("TfrmEcrPrgSharp410TransactionGrd"));
}
