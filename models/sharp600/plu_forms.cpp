/*
 * Builds the 600's PLU record form, its two sale-list forms, and the listings of the PLU table and
 * of the sale items. In the record form an item is known by its number and Type together, so the
 * chosen type steers the number's length, the search, what a new row gets and whether Record
 * Delete shows. RowShown() and cbxTypeChange() both end in applyType(), and m_typeShown keeps the
 * last accepted choice so that a refused one can be undone. For tables without a Type, m_cbxType
 * stays null and the number alone is the key.
 */
#include "models/sharp600/plu_forms.h"

#include "core/model/polls/printout.h"
#include "core/model/tecr_fnct.h"
#include "editing/grid_listing.h"
#include "editing/zelkor_edit.h"
#include "models/common/block_listing.h"
#include "models/common/table_form_fields.h"
#include "models/sharp600/plu_table.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// These two fields together identify an item; the same number may stand under two types.
const QString kFormPluNum600 = QStringLiteral("PLU Num");
const QString kFormPluType600 = QStringLiteral("Type");
const QString kPage600Main = QStringLiteral("PLU");
const QString kPage600Prices = QStringLiteral("Prices");
const QString kPage600More = QStringLiteral("Options");
const QString kPage600Flags = QStringLiteral("Flags");

// The item types and the digits a number of each takes.
struct PluType600
{
    // Shown in the combo and stored in the table as it is, so changing the spelling would orphan
    // stored rows.
    const char* type;
    int digits;
};
// The order here is the order of the combo's items.
constexpr PluType600 kPluTypes600[] = {{"PLU", 5}, {"EAN_13", 13}, {"EAN_8", 8}, {"UPC_A", 12}, {"UPC_E", 6}};
// The box's length for a number of no known type: fourteen digits and a sign.
constexpr int kAnyTypeLength600 = 15;

// "EAN_8" gives 8. An empty or unknown type falls through to 15, so the box never gets too short
// for a number whose type is not known.
int typeDigits600(const QString& type)
{
    for (const PluType600& known : kPluTypes600)
        if (type == QLatin1String(known.type))
            return known.digits;
    return kAnyTypeLength600;
}

// A new row of the record form: the neutral values by kind, then a PLU of department 1, entry
// type 2, a zero first price allowed, and its number's short name ("PL00000" for number 0) as
// first name and as every kitchen-printer text.
void newPluRow600(db::Table& table)
{
    // Comes first, because the values set below replace some of the neutral ones.
    TFrmEcrPrgMnt::tblToUseNewRecord(table);
    // The 700's PLU tables, which this form edits too, lack some of these fields.
    const auto set = [&table](const QString& field, const QVariant& value) {
        if (table.fieldIndex(field) >= 0)
            table.setValue(field, value);
    };
    set(QStringLiteral("Index"), table.recordCount() + 1);
    set(QStringLiteral("Amt Entry Type"), 2);
    set(QStringLiteral("Department"), 1);
    set(kFormPluType600, QStringLiteral("PLU"));
    set(QStringLiteral("Zero Price 1"), true);
    // The padding widens short numbers but does not cut long ones, so left(7) does that: 42
    // becomes "PL00042", and 1234567 becomes "PL1234567" and then "PL12345".
    const QString shortName = (QStringLiteral("PL") +
                               QStringLiteral("%1").arg(table.value(kFormPluNum600).toLongLong(), 5, 10, QLatin1Char('0')))
                                  .left(7);
    for (int i = 1; i <= 6; ++i)
        set(QStringLiteral("KP Text %1").arg(i), shortName);
    set(QStringLiteral("Price Name 1"), shortName);
}

// Hides or shows a form row: the editor and its label.
void showFormRow(QWidget* editor, bool shown)
{
    // The label is a widget of its own in a QFormLayout, so hiding just the editor would leave its
    // caption behind. The editor must already sit in a parent with a layout. In another kind of
    // layout, or in a row without a label, the editor alone changes.
    editor->setVisible(shown);
    if (auto* rows = qobject_cast<QFormLayout*>(editor->parentWidget()->layout()))
        if (QWidget* label = rows->labelForField(editor))
            label->setVisible(shown);
}

const QString kSaleItemsTable = QStringLiteral("PLUSaleItemsTable");

// "PLU/UPC": the labelled values in two columns, and beside them the numbered fields, a line a
// group.
sharp::BlockListing pluListing600()
{
    // Each pair is the printed heading and the table field. They can differ widely: the heading
    // "Menu Type" shows the field "Link PLU".
    const std::pair<const char*, const char*> left[] = {
        {"PLU Num", "PLU Num"},           {"Price Name 1", "Price Name 1"},   {"Price 1", "Price 1"},
        {"Department", "Department"},     {"Amt Entry Type", "Amt Entry Type"}, {"Repeat Round", "Repeat Round"},
        {"Record Delete", "Record Delete"}, {"Tare Tbl Num", "Tare Tbl Num"}, {"Commission", "Commission"},
        {"Type", "Type"},                 {"Base Qty", "Base Qty"},           {"Key Data", "Key Data"},
        {"Menu Type", "Link PLU"},        {"Priority Grp", "Priority Grp"},   {"Print Receipt", "Print Receipt"},
        {"Stock", "Stock"}};
    const std::pair<const char*, const char*> right[] = {
        {"Modified Output", "Modified Output"}, {"Food Stamp", "FS"},
        {"Set Link Tbl Num", "Set Link Tbl Num"}, {"Coupon PLU", "Coupon PLU"},
        {"Cond Type", "Condiment Type"},       {"Cond Entry", "Condiment Entry"},
        {"Cond Tbl Num", "Condiment Tbl Num"}, {"Min Stock", "Minimum Stock"},
        {"Mix Match Tbl", "Mix Match Tbl Num"}, {"CVM Character", "CVM Character"},
        {"Age Limit", "Age Limit"},            {"Sign", "Sign"},
        {"Price Shift", "Price Shift"},        {"Last Modified", "Last Modified"},
        {"Scale", "Scale"}};
    sharp::BlockListing listing{QStringLiteral("PLU/UPC"), {}, true};
    int line = 0;
    // A cell is line, left edge, heading, heading width, field and value width. This column ends
    // at 75 + 85 = 160, the next runs from 165 to 165 + 80 + 70 = 315, and the numbered groups
    // start at 320, so a wider cell must push the later columns along.
    for (const auto& [head, field] : left)
        listing.cells.push_back({line++, 0, QString::fromLatin1(head), 75, QString::fromLatin1(field), 85});
    // The second column starts again at the top line, beside the first.
    line = 0;
    for (const auto& [head, field] : right)
        listing.cells.push_back({line++, 165, QString::fromLatin1(head), 80, QString::fromLatin1(field), 70});
    struct Numbered
    {
        // Printed as it stands, with its "#"; the number is put into the field name alone.
        const char* head;
        const char* field; // "#" becomes the number
        int first;
        int last;
        // Room for one number and its value together, 10 of it for the number.
        qreal width;
    };
    // Price and Price Name start at 2 because their first values stand in the left column.
    // "Taxable#" and "Grp Disc#" have no space before the number, as the fields are called
    // "Taxable1" and "Grp Disc1".
    const Numbered numbered[] = {
        {"KP Text #", "KP Text #", 1, 6, 52},       {"Zero Price #", "Zero Price #", 1, 6, 52},
        {"Price #", "Price #", 2, 6, 52},           {"Price Name #", "Price Name #", 2, 6, 52},
        {"Group #", "Group #", 1, 3, 52},           {"Group Disc #", "Grp Disc#", 1, 3, 52},
        {"Tax #", "Taxable#", 1, 4, 52},            {"Output KP #", "Output KP Num #", 1, 3, 52},
    };
    line = 0;
    for (const Numbered& group : numbered) {
        // A cell with no field: just the group's caption.
        listing.cells.push_back({line, 320, QString::fromLatin1(group.head), 65, {}});
        for (int n = group.first; n <= group.last; ++n) {
            const QString number = QString::number(n);
            // The position follows the number itself, not the count of cells so far, so equal
            // numbers line up across groups. Price 2 stands at 385 + 52 = 437 with the place of
            // number 1 left blank, and its value gets 52 - 10 = 42.
            listing.cells.push_back({line, 385 + group.width * (n - 1), number, 10,
                                     QString::fromLatin1(group.field).replace(u'#', number), group.width - 10});
        }
        line += 2;
    }
    return listing;
}

} // namespace

// --- Record form ---------------------------------------------------------------------------------

TFrmEcrPrgSharp600Plu::TFrmEcrPrgSharp600Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp750Plu(AOwner, Prg, Table, Source, &newPluRow600)
{
    // The base creates this box; here it gets the name and limits of the 600.
    TZelkorEdit* number = edtPLUCode();
    number->setObjectName(QStringLiteral("edtPluNumber"));
    number->SetEditMask(QStringLiteral("00000000000000"));
    // No item number is negative: the box takes no minus sign.
    number->SetRangeLow(QStringLiteral("0"));
    number->SetRangeHigh(QStringLiteral("99999999999999"));
    // The widest length, until applyType() narrows it to the shown row's type. In a table without
    // a Type it stays at this value.
    number->setMaxLength(kAnyTypeLength600);

    // Serves only as the source of the 600's field descriptions, even when the form edits another
    // model's table. It is declared before f and so outlives it.
    const tEcrPrgSharp600PLU plu;
    // The editors of fields the table lacks (the 700's PLU tables have no "Type", kitchen-printer
    // texts, CVM character or groups 1 to 3) are left out.
    const sharp::FormFields f(plu.RecordFields(), *dtsToUse(), sharp::FormFields::MissingFields::Left);
    // Takes the limits from the field named by rangeOf, which may differ from the edited field:
    // all six prices are bounded as "Price 1". A range must exist for that name.
    auto ranged = [&](const QString& label, const QString& field, const QString& rangeOf) {
        const tEcrFieldRange range = sharp::PluSectionFieldRange(rangeOf).value();
        return f.number(label, field, range.low, range.high, range.places);
    };
    QStringList types;
    for (const PluType600& known : kPluTypes600)
        types << QString::fromLatin1(known.type);
    // The first item stands for false and the second for true, so "Negative" stores true in Sign.
    auto logical = [&](const QString& label, const QString& field, const QStringList& items) {
        return ui::comboField(label, f.column(field), items, {false, true}).onPage(kPage600Main);
    };
    // Stores the item's position, so the order of the items is the code itself and must not be
    // rearranged. Inhibit is 1 for Price Shift but 0 for Scale, and the entry type 2 of a new row
    // is "Preset".
    auto listed = [&](const QString& label, const QString& field, const QStringList& items) {
        return ui::indexComboField(label, f.column(field), items).onPage(kPage600Main);
    };
    std::vector<ui::FieldDescriptor> fields{
        ui::comboField(QStringLiteral("Type"), f.column(kFormPluType600), types, QVariantList(types.begin(), types.end()))
            .onPage(kPage600Main),
        logical(QStringLiteral("Sign"), QStringLiteral("Sign"), {QStringLiteral("Positive"), QStringLiteral("Negative")}),
        f.number(QStringLiteral("Associated Dept"), QStringLiteral("Department")).onPage(kPage600Main),
        f.number(QStringLiteral("CP Object PLU"), QStringLiteral("Coupon PLU")).onPage(kPage600Main),
        listed(QStringLiteral("Amt Entry Type"), QStringLiteral("Amt Entry Type"),
               {QStringLiteral("Inhibit"), QStringLiteral("Open"), QStringLiteral("Preset"),
                QStringLiteral("Open And Preset")}),
        listed(QStringLiteral("Price Shift"), QStringLiteral("Price Shift"),
               {QStringLiteral("Enable"), QStringLiteral("Inhibit"), QStringLiteral("Compulsory")}),
        listed(QStringLiteral("Link PLU"), QStringLiteral("Link PLU"), {QStringLiteral("Normal"), QStringLiteral("Link PLU")}),
        logical(QStringLiteral("Condiment Entry"), QStringLiteral("Condiment Entry"),
                {QStringLiteral("Non-Compulsory"), QStringLiteral("Compulsory")}),
        listed(QStringLiteral("Scale"), QStringLiteral("Scale"),
               {QStringLiteral("Inhibit"), QStringLiteral("Enable"), QStringLiteral("Compulsory")}),
        logical(QStringLiteral("Condiment Type"), QStringLiteral("Condiment Type"), {QStringLiteral("No"), QStringLiteral("Yes")}),
    };
    // The level carries its leading space, so "Price" and level 3 make the field name "Price 3".
    for (int i = 1; i <= 6; ++i) {
        const QString level = QStringLiteral(" %1").arg(i);
        fields.push_back(f.text(QStringLiteral("Name") + level, QStringLiteral("Price Name") + level, 16).onPage(kPage600Prices));
        fields.push_back(ranged(QStringLiteral("Price") + level, QStringLiteral("Price") + level, QStringLiteral("Price 1"))
                             .onPage(kPage600Prices));
        fields.push_back(f.text(QStringLiteral("KP Text") + level, QStringLiteral("KP Text") + level, 12).onPage(kPage600Prices));
        fields.push_back(
            f.check(QStringLiteral("Allow Zero Price") + level, QStringLiteral("Zero Price") + level).onPage(kPage600Prices));
    }
    // Label and field: these are plain numbers whose captions are often shorter than, or different
    // from, the field names.
    const std::pair<const char*, const char*> numbers[] = {
        {"Set/Link Tbl", "Set Link Tbl Num"}, {"Mix Match Tbl", "Mix Match Tbl Num"}, {"Tare Table Num", "Tare Tbl Num"},
        {"Priority Group", "Priority Grp"},   {"Condiment Tbl", "Condiment Tbl Num"}, {"Age Limit", "Age Limit"},
        {"Key Data Entry No", "Key Data"},    {"Commission", "Commission"},           {"Base Qty", "Base Qty"},
    };
    for (const auto& [label, field] : numbers)
        fields.push_back(f.number(QString::fromLatin1(label), QString::fromLatin1(field)).onPage(kPage600More));
    fields.push_back(f.number(QStringLiteral("CVM Character"), QStringLiteral("CVM Character"), 0, 255).onPage(kPage600More));
    fields.push_back(
        f.number(QStringLiteral("Last Modified At Register"), QStringLiteral("Last Modified"), 0, 999).onPage(kPage600More));
    // The minimum in tenths, unsigned; the stock as the grid bounds it.
    fields.push_back(f.number(QStringLiteral("Mininum Stock"), QStringLiteral("Minimum Stock"), 0, 9999999, 1)
                         .onPage(kPage600More));
    fields.push_back(ranged(QStringLiteral("Stock"), QStringLiteral("Stock"), QStringLiteral("Stock")).onPage(kPage600More));
    for (int i = 1; i <= 3; ++i)
        fields.push_back(f.number(QStringLiteral("KP Output No. %1").arg(i), QStringLiteral("Output KP Num %1").arg(i))
                             .onPage(kPage600More));
    for (int i = 1; i <= 3; ++i)
        fields.push_back(f.number(QStringLiteral("Group %1").arg(i), QStringLiteral("Group %1").arg(i)).onPage(kPage600More));
    // The label has a space before the number and the field has none: "Taxable 1" edits
    // "Taxable1".
    for (int i = 1; i <= 4; ++i)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(i), QStringLiteral("Taxable%1").arg(i)).onPage(kPage600Flags));
    const std::pair<const char*, const char*> checks[] = {
        {"Food Stamp", "FS"},           {"Modified Output", "Modified Output"}, {"CHIT Receipt", "Print Receipt"},
        {"Repeat Round", "Repeat Round"}, {"Group Discount 1", "Grp Disc1"},    {"Group Discount 2", "Grp Disc2"},
        {"Group Discount 3", "Grp Disc3"}, {"Record Delete", "Record Delete"},
    };
    for (const auto& [label, field] : checks)
        fields.push_back(f.check(QString::fromLatin1(label), QString::fromLatin1(field)).onPage(kPage600Flags));
    // Fields the table lacks arrive with a column below zero. They have to go before setFields(),
    // which would otherwise be given editors with no column behind them.
    std::erase_if(fields, [](const ui::FieldDescriptor& field) { return field.column < 0; });
    setFields(std::move(fields));

    const std::pair<const char*, const char*> names[] = {
        {"cbxType", "Type"},           {"cbxSign", "Sign"},
        {"cbxAmtEntryType", "Amt Entry Type"}, {"cbxPriceShift", "Price Shift"},
        {"cbxLinkPLU", "Link PLU"},    {"cbxCondimentEntry", "Condiment Entry"},
        {"cbxScale", "Scale"},         {"cbxCondimentType", "Condiment Type"},
        {"chkRecordDelete", "Record Delete"},
    };
    // Runs after setFields(), as the editors do not exist before it. The column test skips the
    // editors that were left out above.
    for (const auto& [name, field] : names)
        if (const int column = f.column(QString::fromLatin1(field)); column >= 0)
            fieldForm()->editor(column)->setObjectName(QString::fromLatin1(name));
    // Kept because applyType() shows or hides this box with the type.
    m_chkRecordDelete = fieldForm()->editor(f.column(QStringLiteral("Record Delete")));
    // A table without "Type" holds its numbers whole; nothing to choose.
    if (const int typeColumn = f.column(kFormPluType600); typeColumn >= 0) {
        m_cbxType = qobject_cast<QComboBox*>(fieldForm()->editor(typeColumn));
        // The activated signal comes from a choice by the user and not from setCurrentIndex().
        // Showing a row or putting back a refused type therefore does not call cbxTypeChange()
        // again.
        connect(m_cbxType, &QComboBox::activated, this, &TFrmEcrPrgSharp600Plu::cbxTypeChange);
    }
}

void TFrmEcrPrgSharp600Plu::RowShown()
{
    // The base goes first, so that the combo already shows the new row when its index is read.
    TFrmEcrPrgSharp750Plu::RowShown();
    if (m_cbxType == nullptr)
        return;
    // The index is -1 when the row has no listed type; a refused change then goes back to an empty
    // combo.
    m_typeShown = m_cbxType->currentIndex();
    applyType();
}

void TFrmEcrPrgSharp600Plu::applyType()
{
    const QString type = m_cbxType->currentIndex() < 0 ? QString() : m_cbxType->currentText();
    // A stored number longer than its type allows is shown whole (a send refuses it), never cut.
    const int length = std::max<int>(typeDigits600(type), int(edtPLUCode()->text().size()));
    // With type PLU a text of 4 characters gives a length of 5, and one of 7 characters gives 7.
    edtPLUCode()->setMaxLength(length);
    // An empty type also counts as not PLU, so the box is shown then too.
    showFormRow(m_chkRecordDelete, type != QLatin1String("PLU"));
}

void TFrmEcrPrgSharp600Plu::cbxTypeChange()
{
    const QString type = m_cbxType->currentText();
    try {
        // Called for its check alone and its result is dropped: a number that does not fit the
        // type throws EConvertError. The check comes before anything is changed, so a refusal has
        // just the combo to put back.
        tEcrPrgSharp600PLU::ItemDigits(edtPLUCode()->AsInteger(), type);
    } catch (const EConvertError& e) {
        // Put back before the message is made, because the message names the type that stays by
        // reading the combo.
        m_cbxType->setCurrentIndex(m_typeShown);
        ui::prompter().information(
            QStringLiteral("The Type stays %1: %2").arg(m_cbxType->currentText(), QString::fromUtf8(e.what())));
        return;
    }
    // The accepted type becomes the one that a later refusal returns to.
    m_typeShown = m_cbxType->currentIndex();
    applyType();
}

// Searches by number and chosen type, so EAN_8 12345670 is not found under PLU. Without a Type
// column or a choice the number alone decides.
bool TFrmEcrPrgSharp600Plu::FindNumber(qint64 number)
{
    if (m_cbxType == nullptr || m_cbxType->currentIndex() < 0)
        return dtsToUse()->locate({kFormPluNum600}, {number});
    return dtsToUse()->locate({kFormPluNum600, kFormPluType600}, {number, m_cbxType->currentText()});
}

bool TFrmEcrPrgSharp600Plu::AddsNumber(qint64 number)
{
    // With no choice made, the question names "PLU", the same type that SetNewNumber() then
    // stores.
    const QString type =
        m_cbxType == nullptr || m_cbxType->currentIndex() < 0 ? QStringLiteral("PLU") : m_cbxType->currentText();
    return ui::prompter().confirm(QStringLiteral("There is no %1 numbered %2. Add it?").arg(type).arg(number));
}

// The base handles the number; this adds the type to the current row, so the new row can be found
// again by the pair FindNumber() looks for. Tables without a Type need just the base's part.
void TFrmEcrPrgSharp600Plu::SetNewNumber(qint64 number)
{
    TFrmEcrPrgSharp750Plu::SetNewNumber(number);
    if (m_cbxType == nullptr)
        return;
    const QString type = m_cbxType->currentIndex() < 0 ? QStringLiteral("PLU") : m_cbxType->currentText();
    ui::TableModel* model = dtsToUse();
    // Written through the model, so the row gets its type even when nothing is chosen in the
    // combo.
    model->setData(model->index(model->currentRow(), model->column(kFormPluType600)), type);
}

// Returns false, after a message, when the table has a Type but none is chosen, since the number
// alone would not identify the item. Tables without a Type pass.
bool TFrmEcrPrgSharp600Plu::CheckRow()
{
    if (m_cbxType == nullptr || m_cbxType->currentIndex() >= 0)
        return true;
    ui::prompter().information(QStringLiteral("You must have a Type"));
    return false;
}

// --- Sale items listing ----------------------------------------------------------------------------

struct TFrmEcrPrgSharp600PLUSaleItemsQr::Store
{
    // Declared first and so destroyed last: the temporary directory is deleted with its files once
    // the listing and the database that use it are gone.
    QTemporaryDir folder;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<TFrmEcrPrgMntGrdQr> listing;
};

// The listing reads from a database table, so the items are first written to one in a temporary
// folder. The order is fixed: create the table, fill it, then open the listing on it.
TFrmEcrPrgSharp600PLUSaleItemsQr::TFrmEcrPrgSharp600PLUSaleItemsQr(const std::vector<sharp::SaleItem>& items)
    : m_store(std::make_unique<Store>())
{
    using db::FieldKind;
    m_store->database = std::make_unique<db::Database>(m_store->folder.path());
    db::TableDef def{kSaleItemsTable,
                     {{QStringLiteral("PLUNumber"), FieldKind::Number},
                      {QStringLiteral("Descriptor"), FieldKind::Alpha, 16},
                      {QStringLiteral("RegPrice"), FieldKind::Money},
                      {QStringLiteral("SalePrice"), FieldKind::Money},
                      {QStringLiteral("BaseQty"), FieldKind::LongInt}},
                     {{{}, {QStringLiteral("PLUNumber")}, true}}};
    m_store->database->createTable(def);
    {
        // The inner scope ends this cursor before the listing is opened on the same table.
        db::Table table(*m_store->database, kSaleItemsTable);
        table.open();
        for (const sharp::SaleItem& item : items) {
            table.append();
            // A double holds whole numbers exactly up to 2^53, about 9.007 * 10^15, so a number of
            // 14 digits keeps every digit.
            table.setValue(QStringLiteral("PLUNumber"), double(item.pluNumber));
            // Cut to the 16 characters that the field is defined with above.
            table.setValue(QStringLiteral("Descriptor"), item.descriptor.left(16));
            table.setValue(QStringLiteral("RegPrice"), item.regularPrice.toDouble());
            table.setValue(QStringLiteral("SalePrice"), item.salePrice.toDouble());
            table.setValue(QStringLiteral("BaseQty"), item.baseQuantity);
            // Completes the row begun by append(); each item becomes one row.
            table.post();
        }
    }
    m_store->listing = std::make_unique<TFrmEcrPrgMntGrdQr>(*m_store->database, kSaleItemsTable);
    m_store->listing->QuickRep().setTitle(QStringLiteral("PLU Sale Items"));
    m_store->listing->addColumn(QStringLiteral("PLU Number"), QStringLiteral("PLUNumber"), 100);
    m_store->listing->addColumn(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 130);
    m_store->listing->addColumn(QStringLiteral("Reg. Price"), QStringLiteral("RegPrice"), 80, Qt::AlignRight);
    m_store->listing->addColumn(QStringLiteral("Sale Price"), QStringLiteral("SalePrice"), 80, Qt::AlignRight);
    m_store->listing->addColumn(QStringLiteral("Base Qty"), QStringLiteral("BaseQty"), 60, Qt::AlignRight);
}

// Defined here because Store is complete only in this file, and the unique_ptr needs the whole
// type to delete it.
TFrmEcrPrgSharp600PLUSaleItemsQr::~TFrmEcrPrgSharp600PLUSaleItemsQr()
{
    // The listing's cursor goes before the database it reads.
    m_store->listing.reset();
    m_store->database.reset();
}

report::Document TFrmEcrPrgSharp600PLUSaleItemsQr::Layout()
{
    return m_store->listing->Layout();
}

// --- Sale-list forms -------------------------------------------------------------------------------

TfrmEcrPrgSharp600PLUSale::TfrmEcrPrgSharp600PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TfrmEcrPrgSharp750PLUSale(AOwner, Prg, Table, Source, "tEcrPrgSharp600PLU", false,
                                sharp::kSaleItemLinesWithQuantity, SaleSearch::PickerIndexes)
{
}

// The listing is a local that lives to the end of the method, so its temporary table is still
// there while the document is output. A document without pages is not sent on.
void TfrmEcrPrgSharp600PLUSale::btnPrintClick()
{
    TFrmEcrPrgSharp600PLUSaleItemsQr listing(items());
    const report::Document document = listing.Layout();
    if (document.pageCount() > 0)
        OutputPrintout(document, false);
}

// Shares the 750's sale list with the PLU form above, but works on the dynamic UPC table and uses
// the item lines without a quantity.
TfrmEcrPrgSharp600DynUPCSale::TfrmEcrPrgSharp600DynUPCSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TfrmEcrPrgSharp750PLUSale(AOwner, Prg, Table, Source, "tEcrPrgSharp600DynUpc", false,
                                sharp::kSaleItemLines, SaleSearch::PickerIndexes)
{
    setWindowTitle(QStringLiteral("Dynamic UPC Sale List"));
    // The base creates this button and it is found by object name, so the name must stay the same
    // there. It is hidden rather than removed, which leaves the base's own use of it intact.
    findChild<QPushButton*>(QStringLiteral("btnPriceChange"))->hide();
}

void registerSharp600PluForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp600Plu>(QStringLiteral("TFrmEcrPrgSharp600Plu"));
    registerMaintenanceForm<TfrmEcrPrgSharp600PLUSale>(QStringLiteral("TfrmEcrPrgSharp600PLUSale"));
    registerMaintenanceForm<TfrmEcrPrgSharp600DynUPCSale>(QStringLiteral("TfrmEcrPrgSharp600DynUPCSale"));
    // Static, so the listing still exists when the factory is used after this function has
    // returned. It is built on the first call.
    static const sharp::BlockListing kPluListing = pluListing600();
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp600PLUQr"), sharp::factoryOf(kPluListing));
}
