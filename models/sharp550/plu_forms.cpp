/*
 * Fits the shared PLU grid, record, fill and sale-list forms to the 550, whose PLUs have a
 * four-digit code, a descriptor and sixteen fields to fill in. Grid and record form start and
 * renumber rows through the same two functions, PluNewRow and SetNewPluCode, so a new PLU looks
 * alike in both. The sixteen fields, descriptor included, are listed in fillControls550,
 * VerifiedFields, RegisterPluDefaults and buildFields, and these must be kept in step. The eight
 * flags among them come from kPlu550Flags, except in VerifiedFields, which spells them out.
 */
#include "models/sharp550/plu_forms.h"

#include "editing/zelkor_edit.h"
#include "models/common/plu_files.h"
#include "models/common/table_form_fields.h"
#include "models/sharp550/plu_tables.h"
#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

#include <QLineEdit>

using sharp::PluFillDefault;

namespace {

using Fill550Control = TfrmEcrPrgSharp750FillPLU::Control;
using Fill550Kind = TfrmEcrPrgSharp750FillPLU::Control::Kind;

// These two names tie the shared forms to the 550's table; the descriptor's also marks where
// PluNewRow begins to blank fields.
const QString kPlu550FormCode = QStringLiteral("PLU Code");
const QString kPlu550FormName = QStringLiteral("Descriptor");

// Turns the plain char names of the constant tables into QStrings, which QStringLiteral cannot do
// for a pointer. The text is read as Latin-1, so names must stay within it.
QString plu550Text(const char* text)
{
    return QString::fromLatin1(text);
}

QStringList plu550Items(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << plu550Text(item);
    return list;
}

// The fill form and the record form share this list, so a type has the same position in both.
// Reordering it would change what a position means for PLUs already stored.
const QStringList& plu550Types()
{
    static const QStringList kTypes = plu550Items({"Inhibit", "Open", "Preset", "Open and Preset"});
    return kTypes;
}

const QStringList& plu550Scales()
{
    static const QStringList kScales = plu550Items({"Inhibit", "Allow", "Compulsory"});
    return kScales;
}

// The logical fields of a PLU with the captions the forms give them.
constexpr std::pair<const char*, const char*> kPlu550Flags[] = {
    {"chkIsLink", "Is Link PLU"},    {"chkSetPLU", "Set PLU"}, {"chkTax1", "Taxable 1"},
    {"chkTax2", "Taxable 2"},        {"chkTax3", "Taxable 3"}, {"chkTax4", "Taxable 4"},
    {"chkFS", "Food Stampable"},     {"chkNegative", "Negative"},
};

std::vector<Fill550Control> fillControls550()
{
    // The fill form takes its defaults as text, hence "0" rather than a number.
    const QString zero = QStringLiteral("0");
    std::vector<Fill550Control> controls = {
        {plu550Text("rgpPLUType"), plu550Text("PLU Type"), Fill550Kind::List, plu550Text("PLU Type"), 0, zero,
         plu550Types()},
        {plu550Text("rgpScale"), plu550Text("Scale Entry"), Fill550Kind::List, plu550Text("Scale Entry"), 0, zero,
         plu550Scales()},
        {plu550Text("edtDescriptor"), plu550Text("Descriptor"), Fill550Kind::Name, kPlu550FormName, 16,
         plu550Text("PLU")},
        {plu550Text("chkAddNum"), plu550Text("Add Number to Descriptor"), Fill550Kind::Shown, {}, 0, {}},
    };
    // A flag's field name serves as its caption too, and its first name becomes the control's
    // name. "Add Number to Descriptor" above has no field, since it is a choice about the
    // descriptor and not a value of the PLU.
    for (const auto& [name, field] : kPlu550Flags)
        controls.push_back({plu550Text(name), plu550Text(field), Fill550Kind::Check, plu550Text(field), 0, {}});
    controls.push_back({plu550Text("edtPrice"), plu550Text("Price"), Fill550Kind::Edit, plu550Text("Price"), 9, zero});
    // Caption and field differ here, as they do for the tare table: "Dept Number" is what the user
    // sees, "Dept Num" is the column. Swapping them would name a field the table does not have.
    controls.push_back({plu550Text("edtDept"), plu550Text("Dept Number"), Fill550Kind::Edit, plu550Text("Dept Num"), 2,
                        QStringLiteral("1")});
    controls.push_back(
        {plu550Text("edtTare"), plu550Text("Tare tbl Num"), Fill550Kind::Edit, plu550Text("Tare Tbl Num"), 2, zero});
    controls.push_back(
        {plu550Text("edtBaseQTY"), plu550Text("Base Qty"), Fill550Kind::Edit, plu550Text("Base Qty"), 2, zero});
    controls.push_back({plu550Text("edtPrintStation"), plu550Text("Print Station"), Fill550Kind::Edit,
                        plu550Text("Print Station"), 2, zero});
    return controls;
}

} // namespace

namespace sharp550 {

void PluNewRow(db::Table& table, bool registerDefaults)
{
    // The framework's values go in first, so that the 550's own department and descriptor replace
    // them.
    TFrmEcrPrgMnt::tblToUseNewRecord(table);
    table.setValue(QStringLiteral("Dept Num"), 1);
    // A row that has no code yet reads as 0 and is named "PLU00000"; code 12 gives "PLU00012".
    // SetNewPluCode later recognises the name made for 0.
    table.setValue(kPlu550FormName, sharp::RegisterPluName(table.value(kPlu550FormCode).toLongLong()));
    if (registerDefaults)
        return;
    const db::TableDef& def = table.def();
    // Blanking goes by position in the table, both ends included, so it also clears a department
    // or descriptor set above. A field inserted between the two ends is blanked as well, and one
    // placed after "Tare Tbl Num" is not. A negative index at either end leaves the row as it is.
    const int last = table.fieldIndex(QStringLiteral("Tare Tbl Num"));
    for (int i = table.fieldIndex(kPlu550FormName); i >= 0 && i <= last; ++i)
        table.setValue(def.fields[size_t(i)].name, QVariant());
}

void SetNewPluCode(ui::TableModel& model, qint64 code)
{
    const int row = model.currentRow();
    const int name = model.column(kPlu550FormName);
    // Tested before the code is written, while the row still holds what it was given on insertion.
    // Only the exact name made for code 0 counts as a default, so "PLU00000" becomes "PLU00123"
    // for code 123, but a descriptor such as "Milk" is kept.
    const bool defaulted = model.index(row, name).data(Qt::EditRole).toString() == sharp::RegisterPluName(0);
    model.setData(model.index(row, model.column(kPlu550FormCode)), code);
    if (defaulted)
        model.setData(model.index(row, name), sharp::RegisterPluName(code));
}

} // namespace sharp550

// --- User Defined Defaults -------------------------------------------------------------------------

TfrmEcrPrgSharp550FillPLU::TfrmEcrPrgSharp550FillPLU(const tEcrPrg* prg, QWidget* parent)
    : TfrmEcrPrgSharp750FillPLU(parent, prg, fillControls550())
{
    setWindowTitle(QStringLiteral("User Defined Defaults"));
}

// --- Grid --------------------------------------------------------------------------------------------

TfrmEcrPrgSharp550PluGrd::TfrmEcrPrgSharp550PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TfrmEcrPrgSharp750PluGrd(AOwner, Prg, Table, Source, sharp::DateStamps::Deleted::Never,
                               {kPlu550FormCode, kPlu550FormName})
{
    // Mask, upper limit and length all state the same four digits, as the record form's code box
    // does, so a wider code means changing them together.
    edtPLU()->SetEditMask(QStringLiteral("0000"));
    edtPLU()->SetRangeHigh(QStringLiteral("9999"));
    edtPLU()->setMaxLength(4);
}

void TfrmEcrPrgSharp550PluGrd::NewPluRow(db::Table& table, bool registerDefaults) const
{
    sharp550::PluNewRow(table, registerDefaults);
}

void TfrmEcrPrgSharp550PluGrd::SetNewNumber(qint64 number)
{
    // Works on the model's current row, so the new row must be current when the number is set.
    sharp550::SetNewPluCode(*dtsToUse(), number);
}

QString TfrmEcrPrgSharp550PluGrd::FillCompleteText() const
{
    return QStringLiteral("Fill Blanks has completed");
}

QStringList TfrmEcrPrgSharp550PluGrd::VerifiedFields() const
{
    // "PLU Code" is left out because it identifies the row; the others are the same sixteen fields
    // that RegisterPluDefaults fills.
    return plu550Items({"Descriptor", "Price", "Dept Num", "Base Qty", "Print Station", "PLU Type", "Is Link PLU",
                        "Set PLU", "Scale Entry", "Taxable 1", "Taxable 2", "Taxable 3", "Taxable 4",
                        "Food Stampable", "Negative", "Tare Tbl Num"});
}

std::vector<PluFillDefault> sharp550::RegisterPluDefaults()
{
    std::vector<PluFillDefault> defaults;
    // The descriptor is marked as the register's default because it depends on the PLU's code; a
    // plain "PLU" would give every row the same name.
    defaults.push_back({kPlu550FormName, plu550Text("PLU"), PluFillDefault::Name::RegisterDefault});
    defaults.push_back({plu550Text("Price"), 0});
    defaults.push_back({plu550Text("Dept Num"), 1});
    for (const char* field : {"Base Qty", "Print Station", "PLU Type", "Scale Entry", "Tare Tbl Num"})
        defaults.push_back({plu550Text(field), 0});
    // Flags get false and the numbers above get 0, so each default has the type of its field.
    for (const auto& [name, field] : kPlu550Flags)
        defaults.push_back({plu550Text(field), false});
    return defaults;
}

std::vector<PluFillDefault> TfrmEcrPrgSharp550PluGrd::RegisterFillDefaults() const
{
    return sharp550::RegisterPluDefaults();
}

std::optional<std::vector<PluFillDefault>> TfrmEcrPrgSharp550PluGrd::UserFillDefaults()
{
    TfrmEcrPrgSharp550FillPLU form(EcrPrg(), this);
    // No value means the user gave up the dialog, which the caller can tell from a list of
    // defaults. The dialog is a local object, so its answers are taken before it goes out of
    // scope.
    if (!form.run())
        return std::nullopt;
    return form.Defaults();
}

void TfrmEcrPrgSharp550PluGrd::WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const
{
    // Tells the shared listing which columns to read. "Price" is given twice, once as the field
    // and once as its heading, and "Negative" is the flag that decides the sign.
    sharp::ListingFields fields;
    fields.number = kPlu550FormCode;
    fields.name = kPlu550FormName;
    fields.price = plu550Text("Price");
    fields.department = plu550Text("Dept Num");
    fields.priceTitle = plu550Text("Price");
    fields.sign = plu550Text("Negative");
    sharp::WritePluListing(table, layout, headers, out, sharp::ListingPrice::SignedPlain, fields);
}

// --- PLU ---------------------------------------------------------------------------------------------

TFrmEcrPrgSharp550Plu::TFrmEcrPrgSharp550Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp750Plu(AOwner, Prg, Table, Source, [](db::Table& table) { sharp550::PluNewRow(table, true); })
{
    edtPLUCode()->SetRangeHigh(QStringLiteral("9999"));
    edtPLUCode()->setMaxLength(4);
    // Called here and not from the base, because it needs the base's table model and form to be in
    // place already.
    buildFields();
}

QString TFrmEcrPrgSharp550Plu::NumberField() const
{
    return kPlu550FormCode;
}

void TFrmEcrPrgSharp550Plu::SetNewNumber(qint64 number)
{
    sharp550::SetNewPluCode(*dtsToUse(), number);
}

void TFrmEcrPrgSharp550Plu::buildFields()
{
    // This object is made just to ask for the record's fields and the price range; it is not the
    // program being edited.
    const tEcrPrgSharp550PLU plu;
    const sharp::FormFields f(plu.RecordFields(), *dtsToUse());
    // If the record gave no range for "Price", value() would throw and the form could not open, so
    // the name must match the record's.
    const tEcrFieldRange price = plu.GetFieldRange(plu550Text("Price")).value();
    std::vector<ui::FieldDescriptor> fields;
    fields.push_back(f.text(plu550Text("Descriptor"), kPlu550FormName, 16));
    fields.push_back(f.list(plu550Text("PLU Type"), plu550Text("PLU Type"), plu550Types()));
    fields.push_back(f.list(plu550Text("Scale Entry"), plu550Text("Scale Entry"), plu550Scales()));
    for (const auto& [name, field] : kPlu550Flags)
        fields.push_back(f.check(plu550Text(field), plu550Text(field)));
    fields.push_back(f.number(plu550Text("Price"), plu550Text("Price"), price.low, price.high, price.places));
    fields.push_back(f.number(plu550Text("Dept Number"), plu550Text("Dept Num")));
    fields.push_back(f.number(plu550Text("Tare tbl Num"), plu550Text("Tare Tbl Num")));
    fields.push_back(f.number(plu550Text("Base Qty"), plu550Text("Base Qty")));
    fields.push_back(f.number(plu550Text("Print Station"), plu550Text("Print Station")));
    // The editors must exist before the loop below can name them, so this call has to come first.
    setFields(std::move(fields));

    // Keyed by field name, not caption, and the editor numbers do not follow the order of the
    // fields: "Tare Tbl Num" is DBEdit8 but stands before DBEdit5. The flags get no object name
    // here.
    const std::pair<const char*, const char*> names[] = {
        {"PLU Type", "rgpPLUType"}, {"Scale Entry", "rgpScale"}, {"Descriptor", "DBEdit2"},
        {"Price", "DBEdit3"},       {"Dept Num", "DBEdit4"},     {"Tare Tbl Num", "DBEdit8"},
        {"Base Qty", "DBEdit5"},    {"Print Station", "DBEdit6"}};
    for (const auto& [field, name] : names)
        fieldForm()->editor(f.column(plu550Text(field)))->setObjectName(plu550Text(name));
}

// --- Sale list ---------------------------------------------------------------------------------------

TfrmEcrPrgSharp550PLUSale::TfrmEcrPrgSharp550PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TfrmEcrPrgSharp750PLUSale(AOwner, Prg, Table, Source, tEcrPrgSharp550PLU::kPluClass, false,
                                sharp::kSaleItemLines, SaleSearch::NumberAndName,
                                {.code = kPlu550FormCode, .name = kPlu550FormName, .price = plu550Text("Price"),
                                 .highestPrice = base::Decimal(999999, 2)})
{
}

void registerSharp550PluForms()
{
    // The text must equal the class name, since a form is asked for by that text and a misspelling
    // would show only at run time.
    registerMaintenanceForm<TfrmEcrPrgSharp550PluGrd>(QStringLiteral("TfrmEcrPrgSharp550PluGrd"));
    registerMaintenanceForm<TFrmEcrPrgSharp550Plu>(QStringLiteral("TFrmEcrPrgSharp550Plu"));
    registerMaintenanceForm<TfrmEcrPrgSharp550PLUSale>(QStringLiteral("TfrmEcrPrgSharp550PLUSale"));
}
