/*
 * Builds the record forms, the grids, the fill-defaults form and the printed listing for PLU
 * tables. An anonymous namespace at the top holds the data they share: field names, the Type
 * table, the fill controls and the list of fields to verify. The single-record form builds its
 * editors from the field ranges of the table class, and a flag adds what the 2A variant has more.
 * The grid runs Verify and Fill Blanks as fixed sequences, and its 2A subclass changes them
 * through the small virtual hooks they call. The register function at the end must run before a
 * form or the listing can be found by name.
 */
#include "models/sharp410/plu_forms.h"

#include "core/settings/settings_file.h"
#include "editing/zelkor_edit.h"
#include "models/common/block_listing.h"
#include "models/common/plu_files.h"
#include "models/common/plu_grid_commands.h"
#include "models/common/table_form_fields.h"
#include "models/sharp410/plu_tables.h"
#include "models/sharp410/price_check.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

using sharp::PluFillDefault;
using FillControl = TfrmEcrPrgSharp750FillPLU::Control;
using FillKind = TfrmEcrPrgSharp750FillPLU::Control::Kind;

// The table's own column names. They serve both as lookup keys and as text in the messages of
// Verify, so a spelling changed here must match the table definition.
const QString kPlu410FormCode = QStringLiteral("PLU Code");
const QString kPlu410FormType = QStringLiteral("Type");
const QString kPlu410FormName = QStringLiteral("Descriptor");

QString plu410Text(const char* text)
{
    return QString::fromLatin1(text);
}

QStringList plu410Items(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << plu410Text(item);
    return list;
}

// The Types of an RCC2A item and the digits of each.
struct Plu410Type
{
    const char* type;
    int digits;
    qint64 below; // the codes of the Type lie below this
};
// Each bound is 10 to the power of the digits: UPC_E has 6 digits, so its codes lie below 1000000.
// CodeLengthOf reads the digits and PluTypeRefusal reads the bound, so the two must be changed
// together. The names are compared exactly, case included, with what the Type column holds.
constexpr Plu410Type kPlu410Types[] = {{"PLU", 5, 100000LL},
                                       {"EAN_13", 13, 10000000000000LL},
                                       {"EAN_8", 8, 100000000LL},
                                       {"UPC_A", 12, 1000000000000LL},
                                       {"UPC_E", 6, 1000000LL}};

// The code box: 14 digits and a sign, the most any Type takes.
constexpr int kPlu410AnyCodeLength = 15;

// Shows or hides a form row: the editor and its label.
void showRow410(QWidget* editor, bool shown)
{
    // A form layout keeps the label as a separate widget, so hiding the editor alone would leave
    // its caption standing. When the parent has some other layout, only the editor changes.
    editor->setVisible(shown);
    if (auto* rows = qobject_cast<QFormLayout*>(editor->parentWidget()->layout()))
        if (QWidget* label = rows->labelForField(editor))
            label->setVisible(shown);
}

// Decides what Verify calls blank. A null always is; a number 0 or a flag that is false is a value
// and passes.
bool blank410(const db::Table& table, const QString& field)
{
    const QVariant value = table.value(field);
    if (value.isNull())
        return true;
    // A descriptor of nothing but spaces counts as blank. Any other text field is blank only when
    // it has no characters at all.
    if (field == kPlu410FormName)
        return value.toString().trimmed().isEmpty();
    return value.typeId() == QMetaType::QString && value.toString().isEmpty();
}

// The order is the order of the check: of several blank fields in one PLU, the one that stands
// first here is the one reported. The 2A grid inserts its Type at index 1, so the code has to stay
// first.
QStringList verifiedFields410()
{
    return plu410Items({"PLU Code",         "Descriptor",
                        "Price 1",          "Price 2",
                        "Dept Num",         "Amount Entry Type",
                        "Set PLU",          "Link PLU",
                        "Taxable 1",        "Taxable 2",
                        "Taxable 3",        "Taxable 4",
                        "Food Stamp",       "Sign",
                        "Tare Table Num",   "Scale Entry",
                        "Commission Group", "Age Limitation",
                        "Mix Match Table",  "Base Quantity",
                        "Stock Quantity"});
}

// Describes the controls of the defaults form, which the constructor of TfrmEcrPrgSharp410FillPLU
// hands to the shared form. The first entry has no field: it only decides whether a number is
// added to the descriptors. The Kitchen, Chit and Rec Delete flags have no control here; the 2A
// grid adds them through FlagDefaults.
std::vector<FillControl> fillControls410()
{
    const QString zero = QStringLiteral("0");
    std::vector<FillControl> controls = {
        {plu410Text("chkAddNum"),
         plu410Text("Add Number to Descriptors"),
         FillKind::Shown,
         {},
         0,
         QStringLiteral("1")},
        {plu410Text("edtDescriptor"), plu410Text("Descriptor"), FillKind::Name, kPlu410FormName, 16,
         QStringLiteral("PLU")},
        {plu410Text("edtPrice1"), plu410Text("Price 1"), FillKind::Edit, plu410Text("Price 1"), 9, zero},
        {plu410Text("edtPrice2"), plu410Text("Price 2"), FillKind::Edit, plu410Text("Price 2"), 9, zero},
        {plu410Text("edtDepartment"), plu410Text("Department"), FillKind::Edit, plu410Text("Dept Num"), 2,
         zero},
        {plu410Text("edtCommission"), plu410Text("Commission Grp (0-9)"), FillKind::Edit,
         plu410Text("Commission Group"), 1, zero},
        {plu410Text("cbxAmtEntry"), plu410Text("Amount Entry"), FillKind::List,
         plu410Text("Amount Entry Type"), 0, zero,
         plu410Items({"Inhibited", "Open", "Preset", "Open & Preset"})},
        {plu410Text("cbxSign"), plu410Text("Sign"), FillKind::YesNo, plu410Text("Sign"), 0, zero,
         plu410Items({"+", "-"})},
        {plu410Text("cbxScale"), plu410Text("Scale Entry"), FillKind::List, plu410Text("Scale Entry"), 0,
         zero, plu410Items({"Inhibited", "Allowed", "Compulsory"})},
        {plu410Text("edtMixMatch"), plu410Text("Mix/Match Tbl"), FillKind::Edit,
         plu410Text("Mix Match Table"), 2, zero},
        {plu410Text("edtBaseQty"), plu410Text("Base Quantity"), FillKind::Edit, plu410Text("Base Quantity"),
         0, zero},
        {plu410Text("edtStock"), plu410Text("Stock Quantity"), FillKind::Edit, plu410Text("Stock Quantity"),
         0, zero},
        {plu410Text("edtTareTable"), plu410Text("Tare Table"), FillKind::Edit, plu410Text("Tare Table Num"),
         1, zero},
        {plu410Text("edtAge"), plu410Text("Age Limitation"), FillKind::Edit, plu410Text("Age Limitation"), 1,
         zero},
        {plu410Text("chkSetPLU"), plu410Text("Set PLU"), FillKind::Check, plu410Text("Set PLU"), 0, {}},
        {plu410Text("chkLinkPLU"), plu410Text("Link PLU"), FillKind::Check, plu410Text("Link PLU"), 0, {}},
    };
    // Gives chkTax1 to chkTax4. The caption and the field are the same text, "Taxable 1" to
    // "Taxable 4".
    for (int n = 1; n <= 4; ++n)
        controls.push_back({QStringLiteral("chkTax%1").arg(n),
                            QStringLiteral("Taxable %1").arg(n),
                            FillKind::Check,
                            QStringLiteral("Taxable %1").arg(n),
                            0,
                            {}});
    controls.push_back({plu410Text("chkFoodStamp"),
                        plu410Text("Food Stamp"),
                        FillKind::Check,
                        plu410Text("Food Stamp"),
                        0,
                        {}});
    return controls;
}

// "PLU": a block of labelled values a PLU, in four columns.
sharp::BlockListing pluListing410()
{
    struct Column
    {
        qreal x;
        // Caption and field are kept apart because they can differ: "Commission Grp" is printed
        // for the field "Commission Group".
        std::vector<std::pair<const char*, const char*>> cells; // caption, field
    };
    const Column columns[] = {
        {0,
         {{"PLU Code", "PLU Code"},
          {"Descriptor", "Descriptor"},
          {"Price 1", "Price 1"},
          {"Price 2", "Price 2"},
          {"Base Quantity", "Base Quantity"},
          {"Stock Quantity", "Stock Quantity"}}},
        {190,
         {{"Tare Table Num", "Tare Table Num"},
          {"Age Limitation", "Age Limitation"},
          {"Dept Num", "Dept Num"},
          {"Commission Grp", "Commission Group"},
          {"Amount Entry Typw", "Amount Entry Type"}}},
        {380,
         {{"Sign", "Sign"},
          {"Scale Entry", "Scale Entry"},
          {"Mix/Match Tbl", "Mix Match Table"},
          {"Set PLU", "Set PLU"},
          {"Link PLU", "Link PLU"}}},
        {540,
         {{"Taxable 1", "Taxable 1"},
          {"Taxable 2", "Taxable 2"},
          {"Taxable 3", "Taxable 3"},
          {"Taxable 4", "Taxable 4"},
          {"Food Stamp", "Food Stamp"}}},
    };
    sharp::BlockListing listing{QStringLiteral("PLU"), {}, true};
    for (const Column& column : columns) {
        int line = 0;
        for (const auto& [caption, field] : column.cells)
            listing.cells.push_back({line++, column.x, plu410Text(caption), 90, plu410Text(field), 90});
    }
    return listing;
}

} // namespace

namespace sharp410 {

// Reads the current row of the table. An empty or null Type matches no entry and is refused like
// an unknown one.
std::optional<QString> PluTypeRefusal(const db::Table& table)
{
    const QString type = table.value(kPlu410FormType).toString();
    const auto known = std::find_if(std::begin(kPlu410Types), std::end(kPlu410Types),
                                    [&](const Plu410Type& t) { return type == QLatin1String(t.type); });
    if (known == std::end(kPlu410Types))
        return QStringLiteral("This file will not send correctly because not all PLUs have a correct type.  "
                              "Please fill in all PLU types before sending!");
    // The code is compared as a number, so only its upper limit counts and a short code passes:
    // EAN_8 takes 99999999 and refuses 100000000. A null code reads as 0 and passes here; the pass
    // of Verify over blank fields reports it afterwards. The one arg call fills both places marked
    // %1.
    if (table.value(kPlu410FormCode).toLongLong() >= known->below)
        return QStringLiteral("This file will not send correctly because there is a %1 type mismatch.  "
                              "Please check the type with the %1 number before sending!")
            .arg(type);
    return std::nullopt;
}

int CodeLengthOf(const QString& type)
{
    for (const Plu410Type& known : kPlu410Types)
        if (type == QLatin1String(known.type))
            return known.digits;
    // 0 stands for "no limit", and applyType turns it into the widest box, 15 characters.
    return 0;
}

} // namespace sharp410

// --- Record forms --------------------------------------------------------------------------------

TfrmEcrPrgSharp410Plu::TfrmEcrPrgSharp410Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                             ui::TableModel* Source)
    : TfrmEcrPrgSharp410Plu(AOwner, Prg, Table, Source, false)
{
}

// The variant comes in as a flag because a virtual call made from this constructor would not reach
// the 2A class, which is not yet built at this point.
TfrmEcrPrgSharp410Plu::TfrmEcrPrgSharp410Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                             ui::TableModel* Source, bool rcc2A)
    : TFrmEcrPrgSharp750Plu(AOwner, Prg, Table, Source, std::function<void(db::Table&)>())
{
    TZelkorEdit* code = edtPLUCode();
    if (rcc2A) {
        code->setObjectName(QStringLiteral("edtPluCode"));
        code->SetEditMask(QStringLiteral("00000000000000"));
        code->SetRangeHigh(QStringLiteral("99999999999999"));
        // This is the limit until a row is shown; from then on applyType sets it from the Type of
        // the row.
        code->setMaxLength(kPlu410AnyCodeLength);
    }
    // The item-number encoder refuses a negative code, so none could ever be sent: the box takes
    // no minus sign.
    code->SetRangeLow(QStringLiteral("0"));
    // The whole form is built here, before the body of a derived constructor runs, so the 2A class
    // can look up its own editors at once.
    buildFields(rcc2A);
}

void TfrmEcrPrgSharp410Plu::buildFields(bool rcc2A)
{
    const tEcrPrgSharp410PLU plu1A;
    const tEcrPrgSharp410PLU2A plu2A;
    // The reference binds to one of the two objects without copying it, so the 2A object keeps its
    // own record fields and ranges when it is used through the base type.
    const tEcrPrgSharp410PLU& plu = rcc2A ? plu2A : plu1A;
    const sharp::FormFields f(plu.RecordFields(), *dtsToUse());
    // For a field whose editor takes its limits from the table class. The field must have a range
    // there, as value() throws on an empty optional.
    auto ranged = [&](const QString& label, const QString& field) {
        const tEcrFieldRange range = plu.GetFieldRange(field).value();
        return f.number(label, field, range.low, range.high, range.places, range.rounding);
    };
    // These lists go to an index combo, so the position of an item matters. "Delete" comes last,
    // which leaves the four entries before it at positions 0 to 3 in both variants.
    const QStringList entryItems =
        rcc2A ? plu410Items({"Inhibited", "Open (PLU Only)", "Preset", "Open & Preset (PLU Only)", "Delete"})
              : plu410Items({"Inhibited", "Open", "Preset", "Open & Preset"});
    std::vector<ui::FieldDescriptor> fields;
    // The text shown and the value stored are the same five words, and they must stay spelled as
    // in kPlu410Types: PluTypeRefusal and CodeLengthOf look them up there.
    if (rcc2A)
        fields.push_back(ui::comboField(QStringLiteral("Type"), f.column(kPlu410FormType),
                                        plu410Items({"PLU", "EAN_13", "EAN_8", "UPC_A", "UPC_E"}),
                                        {plu410Text("PLU"), plu410Text("EAN_13"), plu410Text("EAN_8"),
                                         plu410Text("UPC_A"), plu410Text("UPC_E")}));
    fields.push_back(f.text(QStringLiteral("Descriptor"), kPlu410FormName, 16));
    fields.push_back(ranged(QStringLiteral("Price 1"), QStringLiteral("Price 1")));
    fields.push_back(f.number(QStringLiteral("Price 2"), QStringLiteral("Price 2")));
    fields.push_back(f.number(QStringLiteral("Department"), QStringLiteral("Dept Num")));
    fields.push_back(f.number(QStringLiteral("Base Quantity"), QStringLiteral("Base Quantity")));
    fields.push_back(f.number(QStringLiteral("Tare Table"), QStringLiteral("Tare Table Num")));
    fields.push_back(f.number(QStringLiteral("Age Limitation"), QStringLiteral("Age Limitation")));
    fields.push_back(ranged(QStringLiteral("Stock Quantity"), QStringLiteral("Stock Quantity")));
    fields.push_back(f.number(QStringLiteral("Commission Grp (0-9)"), QStringLiteral("Commission Group")));
    fields.push_back(f.number(QStringLiteral("Mix/Match Tbl"), QStringLiteral("Mix Match Table")));
    fields.push_back(ui::indexComboField(QStringLiteral("Amount Entry"),
                                         f.column(QStringLiteral("Amount Entry Type")), entryItems));
    // The column holds a flag, not the character: false is "+" and true is "-". The default false
    // in RegisterFillDefaults therefore means a plus.
    fields.push_back(ui::comboField(QStringLiteral("Sign"), f.column(QStringLiteral("Sign")),
                                    plu410Items({"+", "-"}), {false, true}));
    fields.push_back(ui::indexComboField(QStringLiteral("Scale Entry"),
                                         f.column(QStringLiteral("Scale Entry")),
                                         plu410Items({"Inhibited", "Allowed", "Compulsory"})));
    fields.push_back(f.check(QStringLiteral("Link PLU"), QStringLiteral("Link PLU")));
    fields.push_back(f.check(QStringLiteral("Set PLU"), QStringLiteral("Set PLU")));
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(n), QStringLiteral("Taxable %1").arg(n)));
    fields.push_back(f.check(QStringLiteral("Food Stamp"), QStringLiteral("Food Stamp")));
    if (rcc2A) {
        fields.push_back(f.check(QStringLiteral("KP1 Print"), QStringLiteral("Kitchen1")));
        fields.push_back(f.check(QStringLiteral("KP2 Print"), QStringLiteral("Kitchen2")));
        fields.push_back(f.check(QStringLiteral("Chit Receipt"), QStringLiteral("Chit")));
        fields.push_back(f.check(QStringLiteral("Non Delete UPC (EAN)"), QStringLiteral("Rec Delete")));
    }
    // Creates the editors. The naming and the connections below look them up through fieldForm(),
    // so they have to come after this call.
    setFields(std::move(fields));

    std::vector<std::pair<const char*, const char*>> names = {{"Amount Entry Type", "cbxAmtEntry"},
                                                              {"Sign", "cbxSign"},
                                                              {"Scale Entry", "cbxScale"},
                                                              {"Price 1", "DBEdit3"},
                                                              {"Price 2", "DBEdit1"},
                                                              {"Base Quantity", "DBEdit5"},
                                                              {"Stock Quantity", "DBEdit8"},
                                                              {"Commission Group", "DBEdit9"}};
    // The 2A constructor finds its two widgets by exactly these object names. Renaming one here
    // without the other would leave it with a null pointer.
    if (rcc2A) {
        names.emplace_back("Type", "cbxType");
        names.emplace_back("Rec Delete", "chkDelete");
    }
    for (const auto& [field, name] : names)
        fieldForm()->editor(f.column(plu410Text(field)))->setObjectName(plu410Text(name));
    // Validate looks at both prices whichever of the four editors was left, so leaving "Base
    // Quantity" can also bring up a message about a price.
    for (const char* field : {"Price 1", "Price 2", "Base Quantity", "Commission Group"})
        connect(edit(plu410Text(field)), &QLineEdit::editingFinished, this, &TfrmEcrPrgSharp410Plu::Validate);
    connect(edit(QStringLiteral("Stock Quantity")), &QLineEdit::editingFinished, this,
            &TfrmEcrPrgSharp410Plu::DBEdit8Exit);
}

QLineEdit* TfrmEcrPrgSharp410Plu::edit(const QString& field) const
{
    // Gives null for a field whose editor is not a line edit, such as the combo of "Sign" or the
    // check box of "Link PLU".
    return qobject_cast<QLineEdit*>(fieldForm()->editor(dtsToUse()->column(field)));
}

QString TfrmEcrPrgSharp410Plu::NumberField() const
{
    return kPlu410FormCode;
}

bool TfrmEcrPrgSharp410Plu::Validate()
{
    // Each price out of range is named and set to 0, for the user to type again.
    const bool first = sharp410::CheckPriceEdit(*edit(QStringLiteral("Price 1")));
    // Both results are taken before they are combined. Written as one && expression, a bad first
    // price would keep the second from being checked.
    const bool second = sharp410::CheckPriceEdit(*edit(QStringLiteral("Price 2")));
    return first && second;
}

bool TfrmEcrPrgSharp410Plu::DBEdit8Exit()
{
    QLineEdit* stock = edit(QStringLiteral("Stock Quantity"));
    const std::optional<base::Decimal> value = base::Decimal::parse(stock->text().trimmed());
    constexpr qint64 kStockLimit = 10000;
    // The limits themselves are refused: 9999 and -9999 pass, 10000 and -10000 do not. Text that
    // does not parse as a number is not judged here and counts as passed.
    if (!value.has_value() ||
        (*value < base::Decimal(kStockLimit, 0) && *value > base::Decimal(-kStockLimit, 0)))
        return true;
    ui::prompter().information(QStringLiteral("Invalid Stock Quantity"));
    // Setting the text from code does not itself raise editingFinished, so the reset does not
    // start the check again.
    stock->setText(QStringLiteral("0"));
    return false;
}

bool TfrmEcrPrgSharp410Plu::AcceptRow()
{
    // Both checks run before either result is looked at, so one press of OK reports a bad price
    // and a bad stock together. The shared form gets to accept the row only when both passed.
    const bool prices = Validate();
    const bool stock = DBEdit8Exit();
    return prices && stock && TFrmEcrPrgSharp750Plu::AcceptRow();
}

TfrmEcrPrgSharp410Plu2A::TfrmEcrPrgSharp410Plu2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                 ui::TableModel* Source)
    : TfrmEcrPrgSharp410Plu(AOwner, Prg, Table, Source, true), m_cbxType(combo(QStringLiteral("cbxType"))),
      m_chkDelete(findChild<QWidget*>(QStringLiteral("chkDelete")))
{
    setWindowTitle(QStringLiteral("PLU/UPC"));
    // activated comes only from a choice the user makes, not from the combo being set by code.
    // Moving to another row therefore does not go through cbxTypeExit.
    connect(m_cbxType, &QComboBox::activated, this, &TfrmEcrPrgSharp410Plu2A::cbxTypeExit);
}

void TfrmEcrPrgSharp410Plu2A::RowShown()
{
    // The base call comes first because applyType reads the Type from the combo, which has to show
    // the new row by then.
    TfrmEcrPrgSharp410Plu::RowShown();
    applyType(false);
}

void TfrmEcrPrgSharp410Plu2A::cbxTypeExit()
{
    applyType(true);
}

void TfrmEcrPrgSharp410Plu2A::applyType(bool cut)
{
    // A Type none of the five (shown as an extra item, or none) lifts the limit.
    const QString type = m_cbxType->currentText();
    // 0 when the Type is not in the table; the tests on length below rely on that.
    const int length = sharp410::CodeLengthOf(type);
    TZelkorEdit* code = edtPLUCode();
    // An EAN-13 box takes its 13 digits without cutting what it shows.
    if (cut && length > 0 && type != QLatin1String("EAN_13") && code->text().size() > length)
        code->setText(code->text().left(length));
    code->setMaxLength(length > 0 ? length : kPlu410AnyCodeLength);
    // Only the exact text "PLU" hides the row. With an empty or unknown Type it stays visible.
    showRow410(m_chkDelete, type != QLatin1String("PLU"));
}

// --- User Defined Defaults -------------------------------------------------------------------------

TfrmEcrPrgSharp410FillPLU::TfrmEcrPrgSharp410FillPLU(const tEcrPrg* prg, QWidget* parent)
    : TfrmEcrPrgSharp750FillPLU(parent, prg, fillControls410())
{
    setWindowTitle(QStringLiteral("User Defined Defaults"));
}

QString TfrmEcrPrgSharp410FillPLU::PriceRefusal(const QString& /*field*/, const QString& bound) const
{
    return QStringLiteral("The price can not exceed $") + bound;
}

// --- Grids -------------------------------------------------------------------------------------------

TfrmEcrPrgSharp410PluGrd::TfrmEcrPrgSharp410PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TfrmEcrPrgSharp750PluGrd(AOwner, Prg, Table, Source, sharp::DateStamps::Deleted::Never,
                               {kPlu410FormCode, kPlu410FormName})
{
    edtPLU()->SetEditMask(QStringLiteral("0000000000000"));
    edtPLU()->SetRangeHigh(QStringLiteral("9999999999999"));
    edtPLU()->setMaxLength(14);
}

void TfrmEcrPrgSharp410PluGrd::NewPluRow(db::Table& table, bool registerDefaults) const
{
    // Calls the new-record step of TFrmEcrPrgMnt by name, passing over the grid class in between.
    // It has to come first, since the descriptor is made from the code of the new row: code 42
    // gives "PLU#42".
    TFrmEcrPrgMnt::tblToUseNewRecord(table);
    table.setValue(kPlu410FormName,
                   QStringLiteral("PLU#") + QString::number(table.value(kPlu410FormCode).toLongLong()));
    if (registerDefaults)
        return;
    // Every field between the code and the three dates blank, for the user to fill in.
    const db::TableDef& def = table.def();
    // The loop goes by position in the table definition, not by name. A field added between the
    // code and "Stock Quantity" is blanked too, while one placed after it keeps the value the new
    // record gave it.
    for (int i = table.fieldIndex(kPlu410FormCode) + 1;
         i <= table.fieldIndex(QStringLiteral("Stock Quantity")); ++i)
        table.setValue(def.fields[size_t(i)].name, QVariant());
}

QStringList TfrmEcrPrgSharp410PluGrd::VerifiedFields() const
{
    return verifiedFields410();
}

// Stops at the first finding with one message and leaves the grid on the PLU concerned, as each
// check reads the table through the current row. Since all rows pass RowRefusal before any is
// searched for blanks, a wrong Type in the last row is reported ahead of a blank price in the
// first.
void TfrmEcrPrgSharp410PluGrd::btnVerifyClick()
{
    // The row being edited is written first, so that the check sees what the user typed. If that
    // fails, Verify ends without a message of its own.
    if (!PostRow())
        return;
    ui::TableModel* model = dtsToUse();
    // A table model may load its rows in portions. Without this, rowCount() could cover only those
    // loaded so far, and the rest would go unchecked.
    model->fetchAll();
    for (int row = 0; row < model->rowCount(); ++row) {
        model->setCurrentRow(row);
        if (const std::optional<QString> refusal = RowRefusal(tblToUse())) {
            ui::prompter().information(*refusal);
            return;
        }
    }
    const QStringList fields = VerifiedFields();
    for (int row = 0; row < model->rowCount(); ++row) {
        model->setCurrentRow(row);
        for (const QString& field : fields) {
            if (blank410(tblToUse(), field)) {
                ui::prompter().information(QStringLiteral("Field ") + field + QStringLiteral(" is blank"));
                return;
            }
        }
    }
    ui::prompter().information(VerifiedText());
}

QString TfrmEcrPrgSharp410PluGrd::VerifiedText() const
{
    return QStringLiteral("Verification complete");
}

std::vector<PluFillDefault> TfrmEcrPrgSharp410PluGrd::NumberDefaults() const
{
    // The value is null because there is no fixed one: the UnusedNumber rule stands in its place.
    return {{kPlu410FormCode, QVariant(), PluFillDefault::Name::UnusedNumber}};
}

std::vector<PluFillDefault> TfrmEcrPrgSharp410PluGrd::FlagDefaults() const
{
    return {};
}

std::vector<PluFillDefault> TfrmEcrPrgSharp410PluGrd::RegisterFillDefaults() const
{
    // Builds the list in a set order: what NumberDefaults gives, then the descriptor, the plain
    // fields and the flags of FlagDefaults. The subclass adds its fields through the two virtual
    // calls and does not need to override this method.
    std::vector<PluFillDefault> defaults = NumberDefaults();
    defaults.push_back({kPlu410FormName, QStringLiteral("PLU#"), PluFillDefault::Name::AddNumber});
    for (const char* field : {"Price 1", "Price 2", "Dept Num", "Amount Entry Type"})
        defaults.push_back({plu410Text(field), 0});
    for (const char* field :
         {"Set PLU", "Link PLU", "Taxable 1", "Taxable 2", "Taxable 3", "Taxable 4", "Food Stamp", "Sign"})
        defaults.push_back({plu410Text(field), false});
    for (const char* field : {"Tare Table Num", "Scale Entry", "Commission Group", "Age Limitation",
                              "Mix Match Table", "Base Quantity", "Stock Quantity"})
        defaults.push_back({plu410Text(field), 0});
    // The returned vector lives until the loop ends, so its elements can be moved out instead of
    // copied.
    for (PluFillDefault& flag : FlagDefaults())
        defaults.push_back(std::move(flag));
    return defaults;
}

std::optional<std::vector<PluFillDefault>> TfrmEcrPrgSharp410PluGrd::UserFillDefaults()
{
    TfrmEcrPrgSharp410FillPLU form(EcrPrg(), this);
    // A cancelled form gives no list at all, which the caller can tell apart from a list with
    // nothing in it.
    if (!form.run())
        return std::nullopt;
    std::vector<PluFillDefault> defaults = NumberDefaults();
    for (PluFillDefault& chosen : form.Defaults())
        defaults.push_back(std::move(chosen));
    // These fields have no control on the form, so they get their fixed defaults even when the
    // user sets the others.
    for (PluFillDefault& flag : FlagDefaults())
        defaults.push_back(std::move(flag));
    return defaults;
}

QString TfrmEcrPrgSharp410PluGrd::FillCompleteText() const
{
    return QStringLiteral("Fill Blanks complete");
}

void TfrmEcrPrgSharp410PluGrd::WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const
{
    sharp::ListingFields fields;
    fields.number = kPlu410FormCode;
    fields.name = kPlu410FormName;
    fields.department = QStringLiteral("Dept Num");
    fields.stock = QStringLiteral("Stock Quantity");
    fields.regionalDecimals = true;
    sharp::WritePluListing(table, layout, headers, out, sharp::ListingPrice::SignedPlain, fields);
}

TfrmEcrPrgSharp410PluGrd2A::TfrmEcrPrgSharp410PluGrd2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TfrmEcrPrgSharp410PluGrd(AOwner, Prg, Table, Source), m_range(kPlu410FormCode)
{
    // Below the grid, beside the rows it prints: the panel above is full.
    auto* row = new QHBoxLayout;
    m_btnPrintBarcodes = new QPushButton(QStringLiteral("Print Barcodes"), this);
    m_btnPrintBarcodes->setObjectName(QStringLiteral("btnPrintBarcodes"));
    // In a dialog, Enter can press an auto-default button. Turning this off keeps Enter in the
    // grid from starting a print.
    m_btnPrintBarcodes->setAutoDefault(false);
    row->addWidget(m_btnPrintBarcodes);
    row->addStretch();
    // The base grid must already have a box layout as its own layout. The row is added at its end
    // and belongs to it from then on.
    qobject_cast<QBoxLayout*>(layout())->addLayout(row);
    connect(m_btnPrintBarcodes, &QPushButton::clicked, this,
            &TfrmEcrPrgSharp410PluGrd2A::btnPrintBarcodesClick);
    DBGrid1()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The clicked signal carries only the cell, so the state of the Shift key is read from the
    // application at that moment.
    connect(DBGrid1(), &QAbstractItemView::clicked, this, [this](const QModelIndex& cell) {
        DBGrid1CellClick(cell.row(), QGuiApplication::keyboardModifiers());
    });
}

void TfrmEcrPrgSharp410PluGrd2A::FormActivate()
{
    TfrmEcrPrgSharp410PluGrd::FormActivate();
    // Forgets the last clicked row, so that a Shift-click after the form comes back does not start
    // from a click made before.
    m_range.Reset();
}

QStringList TfrmEcrPrgSharp410PluGrd2A::VerifiedFields() const
{
    QStringList fields = verifiedFields410();
    // Puts Type right after the code. A PLU with an empty Type does not get as far as this list,
    // because RowRefusal has already stopped Verify in the first pass.
    fields.insert(1, kPlu410FormType);
    return fields;
}

std::optional<QString> TfrmEcrPrgSharp410PluGrd2A::RowRefusal(const db::Table& table) const
{
    return sharp410::PluTypeRefusal(table);
}

std::vector<PluFillDefault> TfrmEcrPrgSharp410PluGrd2A::NumberDefaults() const
{
    std::vector<PluFillDefault> defaults = TfrmEcrPrgSharp410PluGrd::NumberDefaults();
    // Like the code, Type has a rule instead of a fixed value. It is added after the code, so the
    // base list keeps its place at the front.
    defaults.push_back({kPlu410FormType, QVariant(), PluFillDefault::Name::ItemType});
    return defaults;
}

std::vector<PluFillDefault> TfrmEcrPrgSharp410PluGrd2A::FlagDefaults() const
{
    std::vector<PluFillDefault> defaults;
    for (const char* field : {"Rec Delete", "Kitchen1", "Kitchen2", "Chit"})
        defaults.push_back({plu410Text(field), false});
    return defaults;
}

void TfrmEcrPrgSharp410PluGrd2A::DBGrid1CellClick(int row, Qt::KeyboardModifiers modifiers)
{
    m_range.Click(*dtsToUse(), *DBGrid1()->selectionModel(), row, modifiers);
}

void TfrmEcrPrgSharp410PluGrd2A::btnPrintBarcodesClick()
{
    // Writes the row being edited first, so the labels carry the values just typed. Nothing is
    // printed when that fails.
    if (!PostRow())
        return;
    const QString program = ::settings::GetBarcodeProgramPath();
    sharp::BarcodeFields fields;
    fields.code = kPlu410FormCode;
    fields.name = kPlu410FormName;
    // selectedRows() lists a row only when all of its columns are selected; a single marked cell
    // does not count.
    sharp::PrintBarcodes(*dtsToUse(), DBGrid1()->selectionModel()->selectedRows(), tblToUse(), program,
                         sharp::BarcodeHandOffPath(program), fields);
}

void registerSharp410PluForms()
{
    // The names are plain strings that the compiler does not check against the classes. A renamed
    // form needs its string changed here and wherever it is asked for.
    registerMaintenanceForm<TfrmEcrPrgSharp410Plu>(QStringLiteral("TfrmEcrPrgSharp410Plu"));
    registerMaintenanceForm<TfrmEcrPrgSharp410Plu2A>(QStringLiteral("TfrmEcrPrgSharp410Plu2A"));
    registerMaintenanceForm<TfrmEcrPrgSharp410PluGrd>(QStringLiteral("TfrmEcrPrgSharp410PluGrd"));
    registerMaintenanceForm<TfrmEcrPrgSharp410PluGrd2A>(QStringLiteral("TfrmEcrPrgSharp410PluGrd2A"));
    // Static, so the listing is built once and outlives this call, whatever the factory made from
    // it keeps hold of.
    static const sharp::BlockListing kListing = pluListing410();
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp410PLUQr"), sharp::factoryOf(kListing));
}
