/*
 * Builds the maintenance forms for the scale tares, the barcode reader, the Set PLU sets and the
 * slip logo. Each constructor lets the base form set itself up, gives a title of its own when
 * there is no program, and takes its fields by name from a record layout, so the form follows the
 * table's description. The Set PLU form is the one whose layout depends on the program passed in.
 */
#include "models/sharp410/scale_plu_forms.h"

#include "models/common/table_form_fields.h"
#include "models/sharp410/scale_plu_tables.h"

#include <QLineEdit>

namespace {

constexpr int kScale410Tares = 9;
constexpr int kSlip410Lines = 6;
// Matches the 24 letters of the record's "Logo #" field; raising it here alone would let in text
// that the record has no room for.
constexpr int kSlip410Letters = 24;
constexpr int kSetPlu410Tied = 10;

// The record of the Set PLU program the form edits; the RCC1A one for a form without a program.
const sharp::RecordLayout& setPlu410Layout(tEcrPrg* Prg)
{
    // A null Prg fails the cast as well, so a missing program and one of another family both end
    // at the RCC1A layout below.
    if (const auto* table = dynamic_cast<const tEcrPrgSharp750*>(Prg))
        return table->RecordFields();
    // Static, because the caller keeps a reference to the layout after this function returns.
    static const tEcrPrgSharp410SetPLU rcc1A;
    return rcc1A.RecordFields();
}

} // namespace

TFrmEcrPrgSharp410ScaleTare::TFrmEcrPrgSharp410ScaleTare(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Scale Tare Preset"));
    // Made only to reach the record layout; the form edits the table, not this object.
    const tEcrPrgSharp410ScaleTare tares;
    const sharp::FormFields f(tares.RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields;
    // The names have to be those the layout makes from "Tare #", Tare 1 to Tare 9, as the fields
    // are looked up by name.
    for (int n = 1; n <= kScale410Tares; ++n)
        fields.push_back(f.number(QStringLiteral("Tare %1 Weight").arg(n), QStringLiteral("Tare %1").arg(n)));
    setFields(std::move(fields));
}

TfrmEcrPrgSharp410BarcodeReader::TfrmEcrPrgSharp410BarcodeReader(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                 ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Barcode Reader Table"));
    const tEcrPrgSharp410BarcodeTable reader;
    const sharp::FormFields f(reader.RecordFields(), *dtsToUse());
    // An item's place in its list is the number stored: 9600 is the second baud rate and is kept
    // as 1. Reordering the items would change the meaning of stored records.
    setFields({
        f.list(QStringLiteral("Data Bit"), QStringLiteral("Data Bit"), {QStringLiteral("8 bit"), QStringLiteral("7 bit")}),
        f.list(QStringLiteral("Stop Bit"), QStringLiteral("Stop Bit"), {QStringLiteral("2 bit"), QStringLiteral("1 bit")}),
        f.list(QStringLiteral("Parity Bit"), QStringLiteral("Parity Bit"),
               {QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("Non")}),
        f.list(QStringLiteral("Baud Rate"), QStringLiteral("Baud Rate"),
               {QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200")}),
    });
    btnExport()->hide();
    btnImport()->hide();
}

TFrmEcrPrgSharp410SetPLU::TFrmEcrPrgSharp410SetPLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Set PLU"));
    const sharp::RecordLayout& layout = setPlu410Layout(Prg);
    const sharp::FormFields f(layout, *dtsToUse());
    QStringList names{QStringLiteral("Number"), QStringLiteral("PLU Code")};
    for (int n = 1; n <= kSetPlu410Tied; ++n)
        names << QStringLiteral("Tied PLU %1").arg(n);
    std::vector<ui::FieldDescriptor> fields;
    for (const QString& name : names)
        fields.push_back(f.number(name, name));
    setFields(std::move(fields));
    for (int n = 1; n <= int(names.size()); ++n) {
        // The list counts from 0 and the edits from 1: n = 3 is Tied PLU 1, in DBEdit3. The editor
        // has to be a line edit, as its name and length are set straight away.
        auto* line = qobject_cast<QLineEdit*>(fieldForm()->editor(f.column(names[n - 1])));
        line->setObjectName(QStringLiteral("DBEdit%1").arg(n));
        // The codes as many digits as the record holds; the set's number its two.
        line->setMaxLength(layout.find(names[n - 1])->spec.width);
    }
}

QLineEdit* TFrmEcrPrgSharp410SetPLU::edit(int number) const
{
    // Goes by the object name set in the constructor; a number outside 1 to 12 gives a null
    // pointer.
    return findChild<QLineEdit*>(QStringLiteral("DBEdit%1").arg(number));
}

TFrmEcrPrgSharp410SlipText::TFrmEcrPrgSharp410SlipText(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Slip Logo Text"));
    const tEcrPrgSharp410SlipText slip;
    const sharp::FormFields f(slip.RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields;
    for (int n = 1; n <= kSlip410Lines; ++n)
        fields.push_back(f.text(QStringLiteral("Logo %1").arg(n), QStringLiteral("Logo %1").arg(n), kSlip410Letters));
    setFields(std::move(fields));
}

void registerSharp410ScalePluForms()
{
    // The string is the one a program's spec gives as its form or detail form, so both have to be
    // spelled alike.
    registerMaintenanceForm<TFrmEcrPrgSharp410ScaleTare>(QStringLiteral("TFrmEcrPrgSharp410ScaleTare"));
    registerMaintenanceForm<TfrmEcrPrgSharp410BarcodeReader>(QStringLiteral("TfrmEcrPrgSharp410BarcodeReader"));
    registerMaintenanceForm<TFrmEcrPrgSharp410SetPLU>(QStringLiteral("TFrmEcrPrgSharp410SetPLU"));
    registerMaintenanceForm<TFrmEcrPrgSharp410SlipText>(QStringLiteral("TFrmEcrPrgSharp410SlipText"));
}
