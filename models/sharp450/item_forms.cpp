/*
 * Builds the screens for the 450's PLU and UPC/EAN items: dialogs for fill defaults, grids,
 * single-item forms and sale lists. Lists of field names, choices and default values feed the
 * functions of sharp450, which work on a db::Table or on plain text; the form classes answer their
 * base classes' hooks with those functions. A detail form can share a grid's ui::TableModel, whose
 * current row and edit state decide what a typed code does. An open edit is posted before a grid
 * search or a barcode print, and posted or dropped before a detail form moves to another code.
 * registerSharp450ItemForms makes the forms available by name.
 */
#include "models/sharp450/item_forms.h"

#include "core/settings/settings_file.h"
#include "editing/zelkor_edit.h"
#include "models/common/plu_files.h"
#include "models/common/plu_grid_commands.h"
#include "models/common/table_form_fields.h"
#include "models/sharp450/plu_table.h"
#include "models/sharp450/upc_table.h"
#include "models/common/date_stamps.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace {

using sharp::PluFillDefault;
using Control = TfrmEcrPrgSharp750FillPLU::Control;
using Kind = TfrmEcrPrgSharp750FillPLU::Control::Kind;

// Field names that occur in several places, held once so that column look-ups, default lists and
// forms agree. They are the table's names, not captions: the UPC/EAN code is "UPCEAN Code" as a
// field but "UPC/EAN Code" on screen.
const QString kItemPluCode = QStringLiteral("PLU Code");
const QString kItemUpcCode = QStringLiteral("UPCEAN Code");
const QString kItemDescriptor = QStringLiteral("Descriptor");
const QString kItemType = QStringLiteral("Type");

QString itemText(const char* text)
{
    return QString::fromLatin1(text);
}

// The entries go to the lists without stored values of their own, so their place carries the
// meaning: 0 is Inhibited, 3 is Open & Preset. A changed order would give rows already stored
// another meaning. The static list is built on the first call and kept, so the reference returned
// stays valid.
const QStringList& amountEntryItems()
{
    static const QStringList kItems = {QStringLiteral("Inhibited"), QStringLiteral("Open"), QStringLiteral("Preset"),
                                       QStringLiteral("Open & Preset")};
    return kItems;
}
const QStringList& scaleEntryItems()
{
    static const QStringList kItems = {QStringLiteral("Inhibited"), QStringLiteral("Allowed"),
                                       QStringLiteral("Compulsory")};
    return kItems;
}
// The sign is a yes/no field: the detail forms pair these entries with {false, true}, so "+"
// stores false and "-" stores true.
const QStringList& signItems()
{
    static const QStringList kItems = {QStringLiteral("+"), QStringLiteral("-")};
    return kItems;
}
// The order is that of ItemCodeType, 0 to 3. kUpcCodeLengths and the titles in UpcTypeRefusal are
// indexed by the same number, so a kind added or moved here must be added or moved there too.
const QStringList& typeItems()
{
    static const QStringList kItems = {QStringLiteral("UPC-E"), QStringLiteral("UPC-A"), QStringLiteral("EAN 8"),
                                       QStringLiteral("EAN 13")};
    return kItems;
}
// Paired with {false, true} in the UPC/EAN detail form: false is Delete At XZ, true is Non Delete.
// The fill default of false in RegisterUpcDefaults therefore means Delete At XZ.
const QStringList& recordDeleteItems()
{
    static const QStringList kItems = {QStringLiteral("Delete At XZ"), QStringLiteral("Non Delete")};
    return kItems;
}
// Allowed comes first here and Inhibited second, the other way round than in scaleEntryItems, so
// the two lists can't stand in for each other although their texts are the same.
const QStringList& priceShiftItems()
{
    static const QStringList kItems = {QStringLiteral("Allowed"), QStringLiteral("Inhibited"),
                                       QStringLiteral("Compulsory")};
    return kItems;
}

// Every field but the code and the three dates left blank, for the user to fill in.
void blankItemFields(db::Table& table, const QString& codeField)
{
    for (const db::FieldDef& field : table.def().fields) {
        // Names are compared without regard to case. Besides the code and the dates, the field
        // named by sharp::RecordLayout::kRegisterRecord keeps its value.
        if (field.name.compare(codeField, Qt::CaseInsensitive) == 0 ||
            sharp::DateStamps::Fields().contains(field.name, Qt::CaseInsensitive) ||
            field.name.compare(QLatin1String(sharp::RecordLayout::kRegisterRecord), Qt::CaseInsensitive) == 0)
            continue;
        // An empty QVariant is a null, not 0 or false. Code that reads such a field must allow for
        // it, as UpcTypeRefusal does by taking a null type as 0.
        table.setValue(field.name, QVariant());
    }
}

// The UPC/EAN detail form asks this for each row it creates, not once when it opens.
bool registerDefaultsForNewItems()
{
    return settings::OpenSettingsFile(QStringLiteral("SharpExport"))
        ->readBool(QStringLiteral("Default"), settings::kRegisterDefaultsForNewItems);
}

// The longest code each symbology holds, by type.
constexpr int kUpcCodeLengths[] = {6, 12, 8, 13};

// Describes the PLU defaults dialog as data for the 750 dialog it derives from. The braces go by
// position: widget name, caption, kind of control, table field, length, starting value and, for
// lists, the choices. The fields are the fifteen of VerifiedPluFields; chkAddNum has an empty
// field name, as it belongs to no column. The descriptor's length of 16 is repeated in the PLU
// detail form, so change both together.
std::vector<Control> pluControls450()
{
    const QString zero = QStringLiteral("0");
    return {
        {itemText("edtDescriptor"), itemText("Descriptor"), Kind::Name, kItemDescriptor, 16, QStringLiteral("PLU")},
        {itemText("edtPrice"), itemText("Price"), Kind::Edit, QStringLiteral("Price"), 0, zero},
        {itemText("edtDepartment"), itemText("Department"), Kind::Edit, QStringLiteral("Dept Num"), 2, QStringLiteral("1")},
        {itemText("edtBaseQTY"), itemText("Base Quantity"), Kind::Edit, QStringLiteral("Base Quantity"), 0, zero},
        {itemText("edtTare"), itemText("Tare Table"), Kind::Edit, QStringLiteral("Tare Table Num"), 1, zero},
        {itemText("edtAge"), itemText("Age Limitation"), Kind::Edit, QStringLiteral("Age Limitation"), 2, zero},
        {itemText("cbxAmtEntry"), itemText("Amount Entry"), Kind::List, QStringLiteral("Amount Entry Type"), 0, zero,
         amountEntryItems()},
        {itemText("cbxSign"), itemText("Sign"), Kind::YesNo, QStringLiteral("Sign"), 0, zero, signItems()},
        {itemText("cbxScale"), itemText("Scale Entry"), Kind::List, QStringLiteral("Scale Entry"), 0, zero,
         scaleEntryItems()},
        {itemText("chkLinkPLU"), itemText("Link PLU"), Kind::Check, QStringLiteral("Link PLU")},
        {itemText("chkTax1"), itemText("Taxable 1"), Kind::Check, QStringLiteral("Taxable 1")},
        {itemText("chkTax2"), itemText("Taxable 2"), Kind::Check, QStringLiteral("Taxable 2")},
        {itemText("chkTax3"), itemText("Taxable 3"), Kind::Check, QStringLiteral("Taxable 3")},
        {itemText("chkTax4"), itemText("Taxable 4"), Kind::Check, QStringLiteral("Taxable 4")},
        {itemText("chkFS"), itemText("Food Stamp"), Kind::Check, QStringLiteral("Food Stamp")},
        {itemText("chkAddNum"), itemText("Add Number to Descriptor"), Kind::Shown, {}, 0, QStringLiteral("1")},
    };
}

// Entries as in pluControls450, for the twenty-two fields of VerifiedUpcFields and chkAddNum. The
// descriptor is limited to 13 here, against 16 for a PLU, and the UPC/EAN detail form repeats that
// 13. cbxEAN starts at 0, UPC-E, which fits codes of up to six digits.
std::vector<Control> upcControls450()
{
    const QString zero = QStringLiteral("0");
    return {
        {itemText("edtDescriptor"), itemText("Descriptor"), Kind::Name, kItemDescriptor, 13, QStringLiteral("UPC")},
        {itemText("edtPrice"), itemText("Price"), Kind::Edit, QStringLiteral("Price"), 7, zero},
        {itemText("edtPrice2"), itemText("Price 2"), Kind::Edit, QStringLiteral("Price 2"), 7, zero},
        {itemText("edtPrice3"), itemText("Price 3"), Kind::Edit, QStringLiteral("Price 3"), 7, zero},
        {itemText("edtDept"), itemText("Department"), Kind::Edit, QStringLiteral("Dept Num"), 2, QStringLiteral("1")},
        {itemText("edtBaseQty"), itemText("Base Quantity"), Kind::Edit, QStringLiteral("Base Quantity"), 2, zero},
        {itemText("edtTareTbl"), itemText("Tare Table"), Kind::Edit, QStringLiteral("Tare Table Num"), 1, zero},
        {itemText("edtAge"), itemText("Age Limitation"), Kind::Edit, QStringLiteral("Age Limitation"), 2, zero},
        {itemText("edtMixMatch"), itemText("Mix and Match"), Kind::Edit, QStringLiteral("Mix Match Table"), 2, zero},
        {itemText("edtLastPurch"), itemText("Last Purchase Day"), Kind::Edit, QStringLiteral("Last Purch Date Day"), 0,
         zero},
        {itemText("edtLastPurchMonth"), itemText("Last Purchase Month"), Kind::Edit,
         QStringLiteral("Last Purch Date Mo"), 0, zero},
        {itemText("cbxRecDel"), itemText("Record Delete"), Kind::YesNo, QStringLiteral("Record Delete"), 0, zero,
         recordDeleteItems()},
        {itemText("cbxSign"), itemText("Sign"), Kind::YesNo, QStringLiteral("Sign"), 0, zero, signItems()},
        {itemText("cbxScale"), itemText("Scale Entry"), Kind::List, QStringLiteral("Scale Entry"), 0, zero,
         scaleEntryItems()},
        {itemText("cbxPriceShift"), itemText("Price Shift"), Kind::List, QStringLiteral("Price Shift"), 0, zero,
         priceShiftItems()},
        {itemText("cbxEAN"), itemText("EAN Code"), Kind::List, kItemType, 0, zero, typeItems()},
        {itemText("chkAddNum"), itemText("Add UPC to Descriptor"), Kind::Shown, {}, 0, QStringLiteral("1")},
        {itemText("chkLink"), itemText("Link UPC/EAN"), Kind::Check, QStringLiteral("Link UPCEAN")},
        {itemText("chkTax1"), itemText("Taxable 1"), Kind::Check, QStringLiteral("Taxable 1")},
        {itemText("chkTax2"), itemText("Taxable 2"), Kind::Check, QStringLiteral("Taxable 2")},
        {itemText("chkTax3"), itemText("Taxable 3"), Kind::Check, QStringLiteral("Taxable 3")},
        {itemText("chkTax4"), itemText("Taxable 4"), Kind::Check, QStringLiteral("Taxable 4")},
        {itemText("chkFS"), itemText("Food Stamp"), Kind::Check, QStringLiteral("Food Stamp")},
    };
}

// A price editor bounded as the program's record holds the price.
ui::FieldDescriptor itemPriceField(const sharp::FormFields& f, const tEcrPrg& prg, const QString& label,
                                   const QString& field)
{
    // The bounds come from the program's record. When it gives none for the field, they fall back
    // to 0 to 999999 with 2 places, so the editor is bounded in either case.
    const tEcrFieldRange range = prg.GetFieldRange(field).value_or(tEcrFieldRange{0, 999999, 2});
    return f.number(label, field, range.low, range.high, range.places, range.rounding);
}

// The value of last is the highest layout counted from 0, while the text counts the listings from
// 1: a last of 5 reads "Item Listing 1 to 6". The refused number is shown as it was passed.
QString refusedLayoutText(int layout, int last)
{
    return QStringLiteral("The listing layout %1 is unknown: choose one of Item Listing 1 to %2 in the preferences")
        .arg(layout)
        .arg(last + 1);
}

} // namespace

namespace sharp450 {

// The code is filled with zeros to five digits and the whole is cut to eight characters, which
// leaves five for the code after a three-letter prefix. Code 42 with "PLU" gives PLU00042; 123456
// gives PLU12345, so longer codes with the same first five digits get the same name.
QString ItemDescriptor(const QString& prefix, qint64 code)
{
    return (prefix + QString::number(code).rightJustified(5, QLatin1Char('0'))).left(8);
}

QString PluDetailDescriptor(const QString& codeText)
{
    const int width = std::max<int>(0, 8 - int(codeText.size()) - 3);
    return (QStringLiteral("PLU") + codeText.rightJustified(width, QLatin1Char('0'))).left(8);
}

// The order matters: the shared new-row step runs first, the item's own values go over it, and
// blanking comes last. Without register defaults the descriptor, tax and department set here are
// thus cleared again. The descriptor takes its number from the row, so the code has to be there
// beforehand; a null code reads as 0 and gives PLU00000.
void PluGridNewRow(db::Table& table, bool registerDefaults)
{
    TFrmEcrPrgMnt::tblToUseNewRecord(table);
    table.setValue(kItemDescriptor, ItemDescriptor(QStringLiteral("PLU"), table.value(kItemPluCode).toLongLong()));
    table.setValue(QStringLiteral("Taxable 1"), true);
    table.setValue(QStringLiteral("Dept Num"), 0);
    if (!registerDefaults)
        blankItemFields(table, kItemPluCode);
}

// Works as PluGridNewRow does, but starts the department at 1 and sets no tax. The UPC/EAN detail
// form uses it too, and completes a descriptor left blank here in CodeAppended.
void UpcGridNewRow(db::Table& table, bool registerDefaults)
{
    TFrmEcrPrgMnt::tblToUseNewRecord(table);
    table.setValue(QStringLiteral("Dept Num"), 1);
    table.setValue(kItemDescriptor, ItemDescriptor(QStringLiteral("UPC"), table.value(kItemUpcCode).toLongLong()));
    if (!registerDefaults)
        blankItemFields(table, kItemUpcCode);
}

// The fields the grid's check goes through. They are the same fifteen that RegisterPluDefaults has
// values for, so filling the blanks can complete each of them; a new field belongs in both lists
// and in pluControls450.
QStringList VerifiedPluFields()
{
    return {kItemDescriptor,
            QStringLiteral("Price"),
            QStringLiteral("Dept Num"),
            QStringLiteral("Base Quantity"),
            QStringLiteral("Amount Entry Type"),
            QStringLiteral("Link PLU"),
            QStringLiteral("Taxable 1"),
            QStringLiteral("Taxable 2"),
            QStringLiteral("Taxable 3"),
            QStringLiteral("Taxable 4"),
            QStringLiteral("Food Stamp"),
            QStringLiteral("Sign"),
            QStringLiteral("Tare Table Num"),
            QStringLiteral("Scale Entry"),
            QStringLiteral("Age Limitation")};
}

// The same twenty-two fields as in RegisterUpcDefaults and upcControls450. A row can have a value
// in each and still be refused: whether the type suits the code is tested apart, in
// UpcTypeRefusal.
QStringList VerifiedUpcFields()
{
    return {kItemDescriptor,
            QStringLiteral("Price"),
            QStringLiteral("Price 2"),
            QStringLiteral("Price 3"),
            QStringLiteral("Dept Num"),
            QStringLiteral("Base Quantity"),
            QStringLiteral("Record Delete"),
            kItemType,
            QStringLiteral("Link UPCEAN"),
            QStringLiteral("Taxable 1"),
            QStringLiteral("Taxable 2"),
            QStringLiteral("Taxable 3"),
            QStringLiteral("Taxable 4"),
            QStringLiteral("Food Stamp"),
            QStringLiteral("Sign"),
            QStringLiteral("Tare Table Num"),
            QStringLiteral("Scale Entry"),
            QStringLiteral("Age Limitation"),
            QStringLiteral("Price Shift"),
            QStringLiteral("Mix Match Table"),
            QStringLiteral("Last Purch Date Day"),
            QStringLiteral("Last Purch Date Mo")};
}

std::vector<PluFillDefault> RegisterPluDefaults()
{
    // The descriptor is marked Name::RegisterDefault instead of being given a plain value like the
    // fields that follow.
    std::vector<PluFillDefault> defaults = {{kItemDescriptor, QString(), PluFillDefault::Name::RegisterDefault}};
    // Number fields get an int 0 and the yes/no fields further down a bool false, to suit the kind
    // of field. The department is the one number that starts at 1.
    for (const char* field : {"Price", "Base Quantity", "Amount Entry Type", "Tare Table Num", "Scale Entry",
                              "Age Limitation"})
        defaults.push_back({QString::fromLatin1(field), 0});
    defaults.push_back({QStringLiteral("Dept Num"), 1});
    for (const char* field : {"Link PLU", "Taxable 1", "Taxable 2", "Taxable 3", "Taxable 4", "Food Stamp", "Sign"})
        defaults.push_back({QString::fromLatin1(field), false});
    return defaults;
}

std::vector<PluFillDefault> RegisterUpcDefaults()
{
    std::vector<PluFillDefault> defaults = {
        {kItemDescriptor, QStringLiteral("UPC"), PluFillDefault::Name::RegisterDefault}};
    // Type is among the zeros, so a row filled this way counts as UPC-E. That passes
    // UpcTypeRefusal up to six digits; an item with the code 1234567 still needs another type.
    for (const char* field : {"Price", "Price 2", "Price 3", "Base Quantity", "Type", "Tare Table Num", "Scale Entry",
                              "Age Limitation", "Price Shift", "Mix Match Table", "Last Purch Date Day",
                              "Last Purch Date Mo"})
        defaults.push_back({QString::fromLatin1(field), 0});
    defaults.push_back({QStringLiteral("Dept Num"), 1});
    for (const char* field : {"Record Delete", "Link UPCEAN", "Taxable 1", "Taxable 2", "Taxable 3", "Taxable 4",
                              "Food Stamp", "Sign"})
        defaults.push_back({QString::fromLatin1(field), false});
    return defaults;
}

// Returns the message that tells why the row would not send, or nullopt when it passes. The range
// test has to stay ahead of the rest, since the type then indexes two arrays of four entries.
std::optional<QString> UpcTypeRefusal(const db::Table& table)
{
    const QVariant typeValue = table.value(kItemType);
    const int type = typeValue.isNull() ? 0 : typeValue.toInt();
    if (type < 0 || type > 3)
        return QStringLiteral("This file will not send correctly because not all UPC/EANs have a correct type.  "
                              "Please fill in all UPC types before sending!");
    // The length is that of the number, so leading zeros don't count, and a null code has length 0
    // and passes. With type 2 (EAN 8) the code 12345678 has eight digits and passes, while
    // 123456789 has nine and is refused. A code shorter than its kind passes as well;
    // ItemCodeDigits fills such codes up with zeros.
    const QVariant code = table.value(kItemUpcCode);
    const QString codeText = code.isNull() ? QString() : QString::number(code.toLongLong());
    if (codeText.size() > kUpcCodeLengths[type]) {
        static const char* const kTypeTitles[] = {"UPC_E", "UPC_A", "EAN_8", "EAN_13"};
        return QStringLiteral("The %1 type is not correct.  Please select correct type before sending!")
            .arg(QString::fromLatin1(kTypeTitles[type]));
    }
    return std::nullopt;
}

// One routine serves both item tables: upc picks the code field and the two titles that differ,
// while descriptor, price and department have the same field names in both. The layout is not
// tested here; the grids' RefusedListingLayout says which numbers they take.
void WriteItemListing(db::Table& table, int layout, bool headers, QIODevice& out, bool upc)
{
    sharp::ListingFields fields;
    fields.number = upc ? kItemUpcCode : kItemPluCode;
    fields.name = kItemDescriptor;
    fields.price = QStringLiteral("Price");
    fields.department = QStringLiteral("Dept Num");
    fields.numberTitle = upc ? QStringLiteral("UPC Num") : QStringLiteral("PLU Num");
    fields.nameTitle = upc ? QStringLiteral("UPC Name") : QStringLiteral("PLU Name");
    fields.priceTitle = QStringLiteral("Price");
    sharp::WritePluListing(table, layout, headers, out, sharp::ListingPrice::SignedCents, fields);
}

// Splits at the first comma or semicolon and returns nullopt unless each part given is a number.
// "1234, 0" yields the code "1234" and the type " 0"; the parts are stored untrimmed, so whoever
// uses them has to trim. "1234," fails for its empty type, and "1,2,3" because "2,3" is no whole
// number.
std::optional<UpcSearch> ParseUpcSearch(const QString& text)
{
    const qsizetype split = text.indexOf(QRegularExpression(QStringLiteral("[,;]")));
    UpcSearch search{split < 0 ? text : text.left(split), std::nullopt};
    bool ok = false;
    // Just ok is wanted here; the search converts the text again. As the test is for a double,
    // "1e3" passes and is sought as 1000. Thirteen-digit codes keep every digit, since a double
    // holds whole numbers of that size exactly. An empty code is no number, so a type alone is
    // refused.
    search.code.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    if (split >= 0) {
        const QString type = text.mid(split + 1);
        type.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        search.type = type;
    }
    return search;
}

} // namespace sharp450

// --- Defaults dialogs --------------------------------------------------------------------------------

TfrmEcrPrgSharp450FillPLU::TfrmEcrPrgSharp450FillPLU(const tEcrPrg* prg, QWidget* parent)
    : TfrmEcrPrgSharp750FillPLU(parent, prg, pluControls450())
{
    setWindowTitle(QStringLiteral("User Defined Defaults"));
}

QString TfrmEcrPrgSharp450FillPLU::PriceRefusal(const QString& field, const QString& bound) const
{
    // Called with two texts, arg fills both places in one pass, so a percent sign within the
    // field's name is not taken for a place mark.
    return QStringLiteral("The %1 can not exceed $%2").arg(field, bound);
}

// Runs on the same 750 dialog as the PLU defaults, so run and Defaults are used alike for both;
// the list of controls is what sets it apart.
TfrmEcrPrgSharp450FillEAN::TfrmEcrPrgSharp450FillEAN(const tEcrPrg* prg, QWidget* parent)
    : TfrmEcrPrgSharp750FillPLU(parent, prg, upcControls450())
{
    setWindowTitle(QStringLiteral("User Defined Defaults"));
}

// --- PLU grid ----------------------------------------------------------------------------------------

TfrmEcrPrgSharp450PluGrd::TfrmEcrPrgSharp450PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TfrmEcrPrgSharp750PluGrd(AOwner, Prg, Table, Source, sharp::DateStamps::Deleted::Never,
                               {kItemPluCode, kItemDescriptor})
{
    btnVerify()->setToolTip(QStringLiteral("This button checks for incorrect PLU Fields"));
    // Lets the grid's code box go down to minus six digits, the same low bound as in the PLU
    // detail form. Keep the two equal, or a code taken by one would be refused by the other.
    edtPLU()->SetRangeLow(QStringLiteral("-999999"));
}

void TfrmEcrPrgSharp450PluGrd::NewPluRow(db::Table& table, bool registerDefaults) const
{
    sharp450::PluGridNewRow(table, registerDefaults);
}

QStringList TfrmEcrPrgSharp450PluGrd::VerifiedFields() const
{
    return sharp450::VerifiedPluFields();
}

std::vector<PluFillDefault> TfrmEcrPrgSharp450PluGrd::RegisterFillDefaults() const
{
    return sharp450::RegisterPluDefaults();
}

// Returns nullopt when run gives false, which is not the same as an empty list of defaults. The
// dialog lives for this call alone, so its values are fetched before it goes.
std::optional<std::vector<PluFillDefault>> TfrmEcrPrgSharp450PluGrd::UserFillDefaults()
{
    TfrmEcrPrgSharp450FillPLU form(EcrPrg(), this);
    if (!form.run())
        return std::nullopt;
    return form.Defaults();
}

QString TfrmEcrPrgSharp450PluGrd::FillCompleteText() const
{
    return QStringLiteral("Fill Blanks has completed");
}

void TfrmEcrPrgSharp450PluGrd::WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const
{
    sharp450::WriteItemListing(table, layout, headers, out, false);
}

// Layouts 0 to 5 are taken, one more than for UPC/EAN items. A nullopt means that the layout may
// go on to WriteListing.
std::optional<QString> TfrmEcrPrgSharp450PluGrd::RefusedListingLayout(int layout) const
{
    if (layout >= 0 && layout <= 5)
        return std::nullopt;
    return refusedLayoutText(layout, 5);
}

// --- UPC/EAN grid ------------------------------------------------------------------------------------

TfrmEcrPrgSharp450UPCEANGrd::TfrmEcrPrgSharp450UPCEANGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TfrmEcrPrgSharp750PluGrd(AOwner, Prg, Table, Source, sharp::DateStamps::Deleted::Never,
                               {kItemUpcCode, kItemDescriptor}),
      m_range(kItemUpcCode)
{
    btnVerify()->setToolTip(QStringLiteral("This button checks for incorrect UPC/EAN Fields"));
    btnFillBlanks()->setToolTip(QStringLiteral("This button fills in blank UPC/EAN Fields with default values"));
    // This is the base class's PLU code box, reused for the longer code: it gets its own object
    // name, a mask of thirteen places and an upper bound of thirteen nines, equal to
    // kHighestItemCode and to the detail form's bound.
    edtPLU()->setObjectName(QStringLiteral("edtUPCEAN"));
    edtPLU()->SetEditMask(QStringLiteral("0000000000000"));
    edtPLU()->SetRangeHigh(QStringLiteral("9999999999999"));
    edtPLU()->setMaxLength(14);
    m_btnPrintBarcodes = addPanelButton(PnlCtrl(), QStringLiteral("btnPrintBarcodes"), QStringLiteral("Print Barcodes"));
    connect(m_btnPrintBarcodes, &QPushButton::clicked, this, &TfrmEcrPrgSharp450UPCEANGrd::btnPrintBarcodesClick);
    // Several rows must be selectable at once, because btnPrintBarcodesClick prints the selected
    // rows.
    DBGrid1()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The clicked signal carries just the cell, so the state of Shift and Ctrl is read from the
    // application while the click is handled. The form is the context object, so the connection
    // ends with it.
    connect(DBGrid1(), &QAbstractItemView::clicked, this, [this](const QModelIndex& cell) {
        DBGrid1CellClick(cell.row(), QGuiApplication::keyboardModifiers());
    });
}

// What m_range holds from earlier clicks is dropped at each activation, once the base class has
// done its part.
void TfrmEcrPrgSharp450UPCEANGrd::FormActivate()
{
    TfrmEcrPrgSharp750PluGrd::FormActivate();
    m_range.Reset();
}

QString TfrmEcrPrgSharp450UPCEANGrd::SearchRefusal()
{
    return QStringLiteral("You must enter a valid number or enter a valid number followed by\n\r"
                          "a comma or a semicolon and a number for the UPCEAN type.  \n\r\n\r"
                          "Example:      1234  or     1234, 0");
}

// Two things have to succeed before the current row moves: the text must parse, or the user is
// shown the accepted form, and a row under edit must post. An empty box does nothing.
void TfrmEcrPrgSharp450UPCEANGrd::btnSearchClick()
{
    const QString text = edtSearchValue()->text();
    if (text.isEmpty())
        return;
    const std::optional<sharp450::UpcSearch> search = sharp450::ParseUpcSearch(text);
    if (!search.has_value()) {
        ui::prompter().information(SearchRefusal());
        return;
    }
    if (!PostRow())
        return;
    // As the register's own look-up: the first item, in code order, whose code starts with the
    // digits typed (and whose type with the type typed). Codes are numbers, so "0654" seeks 654.
    const QString code = QString::number(qint64(search->code.trimmed().toDouble()));
    const db::LocateOptions prefix{true, true};
    ui::TableModel* model = dtsToUse();
    // With a type typed, both fields have to match in the same row. The type's toInt can't fail at
    // this point, since ParseUpcSearch has tested it. The values go in as text because the start
    // of a code is sought, not an equal number: 654 also finds 6540.
    const bool found = search->type.has_value()
                           ? model->locate({kItemUpcCode, kItemType},
                                           {code, QString::number(search->type->trimmed().toInt())}, prefix)
                           : model->locate({kItemUpcCode}, {code}, prefix);
    if (!found)
        ui::prompter().information(QStringLiteral("Item not found"));
}

// The range gets the grid's selection model, the same one btnPrintBarcodesClick takes its rows
// from, so what is selected by clicking is what prints.
void TfrmEcrPrgSharp450UPCEANGrd::DBGrid1CellClick(int row, Qt::KeyboardModifiers modifiers)
{
    m_range.Click(*dtsToUse(), *DBGrid1()->selectionModel(), row, modifiers);
}

void TfrmEcrPrgSharp450UPCEANGrd::btnPrintBarcodesClick()
{
    // A change still under edit would be missing from the table the barcodes are made from, so it
    // is posted first. If that is refused, nothing prints.
    if (!PostRow())
        return;
    const QString program = settings::GetBarcodeProgramPath();
    // The shared barcode routine is told the names of this table's columns, as the code is kept
    // under a different name than in the PLU table.
    sharp::BarcodeFields fields;
    fields.code = kItemUpcCode;
    fields.name = kItemDescriptor;
    fields.price = QStringLiteral("Price");
    fields.typeIndex = true;
    // The file goes to the data folder, which the user can always write.
    sharp::PrintBarcodes(*dtsToUse(), DBGrid1()->selectionModel()->selectedRows(), tblToUse(), program,
                         sharp::BarcodeHandOffDataPath(program), fields);
}

void TfrmEcrPrgSharp450UPCEANGrd::NewPluRow(db::Table& table, bool registerDefaults) const
{
    sharp450::UpcGridNewRow(table, registerDefaults);
}

QStringList TfrmEcrPrgSharp450UPCEANGrd::VerifiedFields() const
{
    return sharp450::VerifiedUpcFields();
}

std::vector<PluFillDefault> TfrmEcrPrgSharp450UPCEANGrd::RegisterFillDefaults() const
{
    return sharp450::RegisterUpcDefaults();
}

std::optional<std::vector<PluFillDefault>> TfrmEcrPrgSharp450UPCEANGrd::UserFillDefaults()
{
    TfrmEcrPrgSharp450FillEAN form(EcrPrg(), this);
    if (!form.run())
        return std::nullopt;
    return form.Defaults();
}

QString TfrmEcrPrgSharp450UPCEANGrd::FillCompleteText() const
{
    return QStringLiteral("Fill Blanks has completed");
}

std::optional<QString> TfrmEcrPrgSharp450UPCEANGrd::RowRefusal(const db::Table& table) const
{
    return sharp450::UpcTypeRefusal(table);
}

QString TfrmEcrPrgSharp450UPCEANGrd::VerifiedText() const
{
    return QStringLiteral("UPCEAN Table Verified");
}

void TfrmEcrPrgSharp450UPCEANGrd::WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const
{
    sharp450::WriteItemListing(table, layout, headers, out, true);
}

std::optional<QString> TfrmEcrPrgSharp450UPCEANGrd::RefusedListingLayout(int layout) const
{
    // The UPC/EAN items have no listing of every field.
    if (layout >= 0 && layout <= 4)
        return std::nullopt;
    // A layout of 5, good for PLUs, ends here with a text that offers Item Listing 1 to 5.
    return refusedLayoutText(layout, 4);
}

// --- Detail forms ------------------------------------------------------------------------------------

TfrmEcrPrgSharp450ItemDtl::TfrmEcrPrgSharp450ItemDtl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source, const CodeBox& box,
                                                     std::function<void(db::Table&)> newRow)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source), m_box(box), m_newRow(std::move(newRow))
{
    // On a table of its own the form stamps the rows; under a grid the grid does.
    if (Source == nullptr)
        m_stamps = std::make_unique<sharp::DateStamps>(Table, *dtsToUse(), m_newRow,
                                                          sharp::DateStamps::Deleted::Never);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(m_box.label, this));
    // The limits come from the CodeBox, so both detail forms share this code. A PLU box takes
    // -999999 to 999999 in seven characters, the sign and six digits; a UPC/EAN box takes 0 to
    // 9999999999999.
    m_edtCode = new TZelkorEdit(this);
    m_edtCode->setObjectName(m_box.objectName);
    m_edtCode->SetFieldName(m_box.label);
    m_edtCode->SetDataType(TZelkorEdit::TDataType::DTInteger);
    m_edtCode->SetEditMask(m_box.mask);
    m_edtCode->SetRangeLow(QString::number(m_box.low));
    m_edtCode->SetRangeHigh(QString::number(m_box.high));
    m_edtCode->setMaxLength(m_box.maxLength);
    row->addWidget(m_edtCode);
    row->addStretch();
    body()->addLayout(row);
    // Leaving the box and pressing Enter both act on the code, so edtCodeExit can run twice for
    // one entry. It therefore has to cope with a row that it has itself just opened for editing.
    connect(m_edtCode, &TZelkorEdit::exited, this, &TfrmEcrPrgSharp450ItemDtl::edtCodeExit);
    connect(m_edtCode, &QLineEdit::returnPressed, this, &TfrmEcrPrgSharp450ItemDtl::edtCodeExit);
    // Keeps the box in step when the current row changes by other means than typing a code.
    connect(dtsToUse(), &ui::TableModel::currentRowChanged, this, &TfrmEcrPrgSharp450ItemDtl::showCode);
}

// Defined here, where date_stamps.h makes sharp::DateStamps a complete type, which destroying
// m_stamps requires.
TfrmEcrPrgSharp450ItemDtl::~TfrmEcrPrgSharp450ItemDtl() = default;

// Finds a list by the object name that nameEditor gave it; the result is null when no list has
// that name, so callers must test it.
QComboBox* TfrmEcrPrgSharp450ItemDtl::combo(const QString& name) const
{
    return findChild<QComboBox*>(name);
}

// Call it after setFields, as it looks for the editor of a column that is already on the form. A
// field without an editor is passed over silently.
void TfrmEcrPrgSharp450ItemDtl::nameEditor(const QString& field, const QString& objectName)
{
    if (QWidget* editor = fieldForm()->editor(dtsToUse()->column(field)))
        editor->setObjectName(objectName);
}

// The box is filled by hand after the base class has run, so it shows the current code even if
// activation brought no change of row.
void TfrmEcrPrgSharp450ItemDtl::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    showCode();
}

// A null code reads as 0 and is shown so. This overwrites whatever is in the box, including a code
// the user has typed but not yet acted on.
void TfrmEcrPrgSharp450ItemDtl::showCode()
{
    m_edtCode->SetAsInteger(tblToUse().value(m_box.field).toLongLong());
}

// Called by edtCodeExit once a new row has its code, for a form that must complete the row from
// it. It does nothing here; the UPC/EAN form overrides it.
void TfrmEcrPrgSharp450ItemDtl::CodeAppended(qint64 /*code*/) {}

// Goes to the item whose code was typed: deals with the row under edit, then opens the matching
// row or appends a new one. If the old row can't be saved it stops there, before any look-up.
void TfrmEcrPrgSharp450ItemDtl::edtCodeExit()
{
    ui::TableModel* model = dtsToUse();
    // Read before anything else, because posting, cancelling or appending can change the current
    // row, and showCode then rewrites the box.
    const qint64 code = m_edtCode->AsInteger();
    if (model->isEditing()) {
        // The code stored in the row decides, not the one typed. Above zero, the row is checked
        // and saved, and a refusal by either step ends the move. A row whose code is null or 0 has
        // its edit dropped instead, so a new row left without a code is not saved.
        if (tblToUse().value(m_box.field).toLongLong() > 0) {
            if (!AcceptRow() || !PostRow())
                return;
        } else {
            model->cancel();
        }
    }
    // Stands after the save or cancel, so that the order of the rows doesn't change under an edit
    // that is still to be settled.
    if (!tblToUse().indexName().isEmpty())
        model->setIndexName({});
    // No prefix option is passed, unlike in the grid's search: typing 65 is meant to open item 65,
    // not 654. A row found goes into edit mode at once, so the next code typed passes through the
    // save step above.
    if (model->locate({m_box.field}, {code})) {
        model->edit();
    } else {
        // No method of stamps is called; it works by its lifetime. It has to exist before
        // appendRow and last until the row has its code and CodeAppended has run. Under a grid
        // m_stamps is null, and this object is what brings in the form's own new-row step.
        const sharp::DateStamps stamps(tblToUse(), *model, m_newRow, sharp::DateStamps::Deleted::Never);
        model->appendRow();
        // Written through the model instead of the table, so that views on the model learn of the
        // change. CodeAppended has to come after it, once the row holds its code.
        model->setData(model->index(model->currentRow(), model->column(m_box.field)), code);
        CodeAppended(code);
    }
    // The call names a base class outright, so this class's own FormActivate does not run. That is
    // why showCode is called separately.
    TFrmEcrPrgMntCtrl::FormActivate();
    showCode();
}

// The lambda captures this before the object is built, so it must not run until the base
// constructor has made the code box it reads. In the CodeBox braces the high bound stands before
// the low one.
TfrmEcrPrgSharp450PLU::TfrmEcrPrgSharp450PLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TfrmEcrPrgSharp450ItemDtl(
          AOwner, Prg, Table, Source,
          {kItemPluCode, QStringLiteral("PLU Code"), QStringLiteral("edtPLUCode"), 7, QStringLiteral("000000"), 999999,
           -999999},
          [this](db::Table& table) {
              // The code typed names the new PLU.
              TFrmEcrPrgMnt::tblToUseNewRecord(table);
              // Takes the number from the box and not from the row, because edtCodeExit writes the
              // code to the row after appending it.
              table.setValue(kItemDescriptor, sharp450::PluDetailDescriptor(edtCode()->text().trimmed()));
              table.setValue(QStringLiteral("Taxable 1"), true);
          })
{
    setWindowTitle(QStringLiteral("PLU"));
    // A program object made here, not the Prg passed in, supplies the record's fields and the
    // price bounds. The columns still come from the model the form works on.
    const tEcrPrgSharp450PLU plus;
    const sharp::FormFields f(plus.RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields = {
        f.text(QStringLiteral("Descriptor"), kItemDescriptor, 16),
        itemPriceField(f, plus, QStringLiteral("Price"), QStringLiteral("Price")),
        f.number(QStringLiteral("Department"), QStringLiteral("Dept Num")),
        f.number(QStringLiteral("Base Quantity"), QStringLiteral("Base Quantity")),
        f.number(QStringLiteral("Tare Table"), QStringLiteral("Tare Table Num")),
        f.number(QStringLiteral("Age Limitation"), QStringLiteral("Age Limitation")),
        f.check(QStringLiteral("Link PLU"), QStringLiteral("Link PLU")),
    };
    // One text serves as both caption and field name, for Taxable 1 to Taxable 4, so translating
    // or rewording the caption means separating the two.
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(n), QStringLiteral("Taxable %1").arg(n)));
    fields.push_back(f.check(QStringLiteral("Food Stamp"), QStringLiteral("Food Stamp")));
    fields.push_back(f.list(QStringLiteral("Amount Entry"), QStringLiteral("Amount Entry Type"), amountEntryItems()));
    fields.push_back(ui::comboField(QStringLiteral("Sign"), f.column(QStringLiteral("Sign")), signItems(), {false, true}));
    fields.push_back(f.list(QStringLiteral("Scale Entry"), QStringLiteral("Scale Entry"), scaleEntryItems()));
    setFields(std::move(fields));
    nameEditor(QStringLiteral("Amount Entry Type"), QStringLiteral("cbxAmtEntry"));
    nameEditor(QStringLiteral("Sign"), QStringLiteral("cbxSign"));
    nameEditor(QStringLiteral("Scale Entry"), QStringLiteral("cbxScale"));
}

// A new row is prepared by the same function as in the grid and follows the setting for register
// defaults. The lambda needs no access to the form: the typed code is not read from the box but
// handed to CodeAppended afterwards.
TfrmEcrPrgSharp450UPCEAN::TfrmEcrPrgSharp450UPCEAN(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TfrmEcrPrgSharp450ItemDtl(AOwner, Prg, Table, Source,
                                {kItemUpcCode, QStringLiteral("UPC/EAN Code"), QStringLiteral("edtUPCEANCode"), 14,
                                 QStringLiteral("0000000000000"), 9999999999999LL, 0},
                                [](db::Table& table) { sharp450::UpcGridNewRow(table, registerDefaultsForNewItems()); })
{
    setWindowTitle(QStringLiteral("UPC/EAN"));
    const tEcrPrgSharp450UPCEAN upcs;
    const sharp::FormFields f(upcs.RecordFields(), *dtsToUse());
    // Each price asks for the range of its own field, so the record may bound the three
    // differently. The last purchase day and month are given bounds of 0 to 99 right here.
    std::vector<ui::FieldDescriptor> fields = {
        f.text(QStringLiteral("Descriptor"), kItemDescriptor, 13),
        itemPriceField(f, upcs, QStringLiteral("Price"), QStringLiteral("Price")),
        itemPriceField(f, upcs, QStringLiteral("Price 2"), QStringLiteral("Price 2")),
        itemPriceField(f, upcs, QStringLiteral("Price 3"), QStringLiteral("Price 3")),
        f.number(QStringLiteral("Department"), QStringLiteral("Dept Num")),
        f.number(QStringLiteral("Base Quantity"), QStringLiteral("Base Quantity")),
        f.number(QStringLiteral("Tare Table"), QStringLiteral("Tare Table Num")),
        f.number(QStringLiteral("Age Limitation"), QStringLiteral("Age Limitation")),
        f.number(QStringLiteral("Mix and Match"), QStringLiteral("Mix Match Table")),
        f.number(QStringLiteral("Last Purchase Day"), QStringLiteral("Last Purch Date Day"), 0, 99),
        f.number(QStringLiteral("Last Purchase Month"), QStringLiteral("Last Purch Date Mo"), 0, 99),
        f.check(QStringLiteral("Link UPC/EAN"), QStringLiteral("Link UPCEAN")),
    };
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(n), QStringLiteral("Taxable %1").arg(n)));
    fields.push_back(f.check(QStringLiteral("Food Stamp"), QStringLiteral("Food Stamp")));
    fields.push_back(ui::comboField(QStringLiteral("Record Delete"), f.column(QStringLiteral("Record Delete")),
                                    recordDeleteItems(), {false, true}));
    fields.push_back(ui::comboField(QStringLiteral("Sign"), f.column(QStringLiteral("Sign")), signItems(), {false, true}));
    fields.push_back(f.list(QStringLiteral("Scale Entry"), QStringLiteral("Scale Entry"), scaleEntryItems()));
    fields.push_back(f.list(QStringLiteral("Price Shift"), QStringLiteral("Price Shift"), priceShiftItems()));
    // The place in the list is the number in Type: EAN 13, the fourth entry, stands for 3, for
    // which UpcTypeRefusal allows thirteen digits.
    fields.push_back(f.list(QStringLiteral("EAN Code"), kItemType, typeItems()));
    setFields(std::move(fields));
    nameEditor(QStringLiteral("Record Delete"), QStringLiteral("cbxRecDel"));
    nameEditor(QStringLiteral("Sign"), QStringLiteral("cbxSign"));
    nameEditor(QStringLiteral("Scale Entry"), QStringLiteral("cbxScale"));
    nameEditor(QStringLiteral("Price Shift"), QStringLiteral("cbxPriceShift"));
    nameEditor(kItemType, QStringLiteral("cbxEAN"));
}

// Fills in a descriptor that the new-row step left blank, as it does without register defaults:
// code 42 gives UPC00042. A descriptor already there is kept. The current row must be the one just
// appended, since both the test and the write go to it.
void TfrmEcrPrgSharp450UPCEAN::CodeAppended(qint64 code)
{
    ui::TableModel* model = dtsToUse();
    if (tblToUse().value(kItemDescriptor).toString().isEmpty())
        model->setData(model->index(model->currentRow(), model->column(kItemDescriptor)),
                       sharp450::ItemDescriptor(QStringLiteral("UPC"), code));
}

// --- Sale lists --------------------------------------------------------------------------------------

TfrmEcrPrgSharp450PLUSale::TfrmEcrPrgSharp450PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TfrmEcrPrgSharp750PLUSale(AOwner, Prg, Table, Source, tEcrPrgSharp450PLU::kPluClass, false,
                                sharp::kSaleItemLines, SaleSearch::NumberAndName,
                                {kItemPluCode, kItemDescriptor, QStringLiteral("Price"), QStringLiteral("PLU")})
{
}

// Differs from the PLU sale list in its item class and code field, and in its search by code,
// which also takes a type. Searching by name stays with the base class.
TfrmEcrPrgSharp450UPCSale::TfrmEcrPrgSharp450UPCSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TfrmEcrPrgSharp750PLUSale(AOwner, Prg, Table, Source, tEcrPrgSharp450UPCEAN::kUpcClass, false,
                                sharp::kSaleItemLines, SaleSearch::NumberAndName,
                                {kItemUpcCode, kItemDescriptor, QStringLiteral("Price"), QStringLiteral("UPC")})
{
    setWindowTitle(QStringLiteral("UPC Sale List"));
    // Button 0 is the search by code, the id that both search handlers test for. Its caption shows
    // the form of input that findFrom splits.
    if (QAbstractButton* byCode = rgpSearchBy()->button(0))
        byCode->setText(QStringLiteral("UPCEAN Code;Type"));
    // The labels are looked up by object name; one that isn't found is left out without a message,
    // so renaming them elsewhere would silently keep the old captions.
    for (const auto& [name, caption] : {std::pair{"lblBegin", "Begin Date"}, std::pair{"lblEnd", "End Date"}})
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name)))
            label->setText(QString::fromLatin1(caption));
}

// The search by code and type applies when button 0 is chosen, text is entered and there is an
// item model. In other cases the base class handles the click, so findFrom can rely on the model
// being there.
void TfrmEcrPrgSharp450UPCSale::btnSearchClick()
{
    if (rgpSearchBy()->checkedId() != 0 || edtSearchValue()->text().isEmpty() || pluModel() == nullptr) {
        TfrmEcrPrgSharp750PLUSale::btnSearchClick();
        return;
    }
    findFrom(0);
}

void TfrmEcrPrgSharp450UPCSale::btnSearchNextClick()
{
    if (rgpSearchBy()->checkedId() != 0 || edtSearchValue()->text().isEmpty() || pluModel() == nullptr) {
        TfrmEcrPrgSharp750PLUSale::btnSearchNextClick();
        return;
    }
    // Starting one row on keeps the search from finding the current item again. With no current
    // row, -1, the sum is 0 and the search begins at the top.
    findFrom(pluModel()->currentRow() + 1);
}

bool TfrmEcrPrgSharp450UPCSale::findFrom(int from)
{
    // "code;type": either part may be left out; a third part is not used.
    const QStringList parts = edtSearchValue()->text().toUpper().split(QRegularExpression(QStringLiteral("[,;]")));
    // A part that is missing comes back as an empty text, and an empty part matches every row:
    // "654" leaves the type open, and ";3" finds items of type 3 whatever their code.
    const QString code = parts.value(0);
    const QString type = parts.value(1);
    ui::TableModel* items = pluModel();
    // Rows are loaded before the loop because rowCount covers just those the model holds;
    // otherwise items further down could be missed.
    items->fetchAll();
    const int codeColumn = items->column(kItemUpcCode);
    const int typeColumn = items->column(kItemType);
    for (int row = std::max(0, from); row < items->rowCount(); ++row) {
        // A part may match anywhere in the text, not just at its start as in the grid's search: 65
        // finds 1654 as well as 6500. The row's code is written as a number without leading zeros,
        // so "0654" does not find 654. A null code reads as "0", while a null type is empty and
        // fits no type typed.
        const QString rowCode = QString::number(items->index(row, codeColumn).data(Qt::EditRole).toLongLong());
        const QString rowType = items->index(row, typeColumn).data(Qt::EditRole).toString();
        if ((code.isEmpty() || rowCode.contains(code)) && (type.isEmpty() || rowType.contains(type))) {
            // The row has to be current before showRegularPrice is called, so that the price shown
            // belongs to the item found.
            items->setCurrentRow(row);
            showRegularPrice();
            return true;
        }
    }
    // A failed search leaves the last row current. Search Next then starts past the end and
    // reports the same again; it does not wrap round to the top.
    if (items->rowCount() > 0)
        items->setCurrentRow(items->rowCount() - 1);
    ui::prompter().information(QStringLiteral("Item not found"));
    return false;
}

// The texts are the names by which the forms are looked up, so they must stay as they are even if
// a class is renamed. The two defaults dialogs are not registered, because the grids create them
// directly in UserFillDefaults.
void registerSharp450ItemForms()
{
    registerMaintenanceForm<TfrmEcrPrgSharp450PluGrd>(QStringLiteral("TfrmEcrPrgSharp450PluGrd"));
    registerMaintenanceForm<TfrmEcrPrgSharp450PLU>(QStringLiteral("TfrmEcrPrgSharp450PLU"));
    registerMaintenanceForm<TfrmEcrPrgSharp450UPCEANGrd>(QStringLiteral("TfrmEcrPrgSharp450UPCEANGrd"));
    registerMaintenanceForm<TfrmEcrPrgSharp450UPCEAN>(QStringLiteral("TfrmEcrPrgSharp450UPCEAN"));
    registerMaintenanceForm<TfrmEcrPrgSharp450PLUSale>(QStringLiteral("TfrmEcrPrgSharp450PLUSale"));
    registerMaintenanceForm<TfrmEcrPrgSharp450UPCSale>(QStringLiteral("TfrmEcrPrgSharp450UPCSale"));
}
