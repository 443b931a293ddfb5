/*
 * Builds the form that edits one PLU and moves between PLUs by a number box. The constructors
 * delegate in a chain: the last one makes the box and its connections, then buildFields lists the
 * editors for the 750 or a later family and hands them to the base form. Leaving the box or
 * pressing Enter runs edtPLUCodeExit, which settles the open row and then finds or appends the
 * typed number. In the other direction, the model's signals run RowShown, which writes the current
 * row's number into the box. The virtual methods let a family change how a number is found, added
 * and shown, while m_newRow supplies the values of new rows.
 */
#include "models/sharp750/plu_detail_form.h"

#include "editing/zelkor_edit.h"
#include "models/common/date_stamps.h"
#include "models/sharp750/plu_table.h"
#include "models/common/table_form_fields.h"
#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kDetailPluNum = QStringLiteral("PLU Num");
// Page captions. addSecondCouponEdit finds its page by comparing tab texts with this one, so the
// fields and the search have to use the same constant.
const QString kMain = QStringLiteral("PLU");
const QString kMore = QStringLiteral("Options");

// One drop-down list of the "Options" page, with what is needed to create it and to name its
// editor afterwards.
struct ComboSpec
{
    // The object name under which combo() finds the list.
    const char* name;
    const char* label;
    const char* field;
    // The order is part of the data: an item's position decides the value stored, so new items
    // belong at the end.
    QStringList items;
    // True for a yes/no field, which needs exactly two items, the one for false first. Otherwise
    // the field holds the item's index.
    bool logical;
};

// buildFields walks this list twice, first to create the editors and then to name them, so both
// passes agree on the fields.
const std::vector<ComboSpec>& comboSpecs()
{
    static const std::vector<ComboSpec> kSpecs = {
        {"cbxSign", "Sign", "Sign", {QStringLiteral("Positive"), QStringLiteral("Negative")}, true},
        {"cbxAmtEntryType", "Amt Entry Type", "Amt Entry Type",
         {QStringLiteral("Inhibit"), QStringLiteral("Open"), QStringLiteral("Preset"), QStringLiteral("Open And Preset")},
         false},
        {"cbxPriceShift", "Price Shift", "Price Shift",
         {QStringLiteral("Enable"), QStringLiteral("Inhibit"), QStringLiteral("Compulsory")}, false},
        {"cbxMenuType", "Menu Type", "Menu Type", {QStringLiteral("Normal"), QStringLiteral("Link")}, false},
        {"cbxCondimentEntry", "Condiment Entry", "Condiment Entry",
         {QStringLiteral("Non-Compulsory"), QStringLiteral("Compulsory")}, true},
        {"cbxScale", "Scale", "Scale", {QStringLiteral("Inhibit"), QStringLiteral("Enable"), QStringLiteral("Compulsory")},
         false},
        {"cbxCondimentType", "Condiment Type", "Condiment Type", {QStringLiteral("No"), QStringLiteral("Yes")}, true},
    };
    return kSpecs;
}

// The 770 shows its coupon PLU twice, under both its names ("edCouponPlu" mapped, and
// "edtCouponPLU" on the row after it).
void addSecondCouponEdit(ui::Form& form, int column, const QString& page)
{
    // The editor exists only once setFields has run, so this has to be called after it.
    auto* mapped = qobject_cast<QLineEdit*>(form.editor(column));
    mapped->setObjectName(QStringLiteral("edCouponPlu"));
    QTabWidget* pages = form.pages();
    QWidget* main = nullptr;
    for (int i = 0; i < pages->count() && main == nullptr; ++i)
        if (pages->tabText(i) == page)
            main = pages->widget(i);
    auto* rows = qobject_cast<QFormLayout*>(main->layout());
    auto* second = new QLineEdit(main);
    second->setObjectName(QStringLiteral("edtCouponPLU"));
    second->setAlignment(mapped->alignment());
    auto* label = new QLabel(QStringLiteral("Coupon PLU"), main);
    label->setBuddy(second);
    int row = -1;
    QFormLayout::ItemRole role{};
    // Qt gives row -1 when the edit is not in this layout, and the second edit then goes to the
    // end. With the mapped edit in row 11 it becomes row 12 and the rows below move down.
    rows->getWidgetPosition(mapped, &row, &role);
    rows->insertRow(row < 0 ? rows->rowCount() : row + 1, label, second);
    // The mapper reads and writes the first edit; the second shows what it holds and hands it
    // what is typed, so the edit typed into last is what OK stores.
    QObject::connect(mapped, &QLineEdit::textChanged, second, [second](const QString& text) {
        // Typing in the second edit comes back here through the mapped one with the same text;
        // skipping setText then keeps the cursor where the user is typing.
        if (second->text() != text)
            second->setText(text);
    });
    // textEdited reports only what the user types, not setText, so a text copied from the mapped
    // edit is not sent back to it.
    QObject::connect(second, &QLineEdit::textEdited, mapped, [mapped](const QString& text) { mapped->setText(text); });
    // The connection carries later changes only, so the text already there is copied once.
    second->setText(mapped->text());
}

} // namespace

// Empty KeyFields have no layout, which makes buildFields show the 750's own fields.
TFrmEcrPrgSharp750Plu::TFrmEcrPrgSharp750Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp750Plu(AOwner, Prg, Table, Source, KeyFields{})
{
}

// The delegated constructor runs first, so the box, the stamps and m_newRow are in place before
// the editors are built.
TFrmEcrPrgSharp750Plu::TFrmEcrPrgSharp750Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                             const KeyFields& keyFields)
    : TFrmEcrPrgSharp750Plu(AOwner, Prg, Table, Source, keyFields.newRow)
{
    buildFields(keyFields);
}

// An empty newRow is replaced by tblToUseNewRecord, so m_newRow can be called without a test.
TFrmEcrPrgSharp750Plu::TFrmEcrPrgSharp750Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                             std::function<void(db::Table&)> newRow)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
    , m_newRow(newRow ? std::move(newRow) : std::function<void(db::Table&)>(&TFrmEcrPrgMnt::tblToUseNewRecord))
{
    setWindowTitle(QStringLiteral("PLU"));
    // With a Source, m_stamps stays null; edtPLUCodeExit does not depend on it and makes stamps of
    // its own for the row it appends.
    if (Source == nullptr)
        m_stamps = std::make_unique<sharp::DateStamps>(Table, *dtsToUse(), m_newRow,
                                                          sharp::DateStamps::Deleted::Never);

    auto* box = new QHBoxLayout;
    box->addWidget(new QLabel(QStringLiteral("PLU Number"), this));
    m_edtPLUCode = new TZelkorEdit(this);
    m_edtPLUCode->setObjectName(QStringLiteral("edtPLUCode"));
    m_edtPLUCode->SetFieldName(QStringLiteral("PLU Number"));
    m_edtPLUCode->SetDataType(TZelkorEdit::TDataType::DTInteger);
    m_edtPLUCode->SetEditMask(QStringLiteral("000000"));
    m_edtPLUCode->SetRangeLow(QStringLiteral("0"));
    m_edtPLUCode->SetRangeHigh(QStringLiteral("999999"));
    m_edtPLUCode->setMaxLength(7);
    box->addWidget(m_edtPLUCode);
    box->addStretch();
    body()->addLayout(box);

    // Both signals lead to the jump, so Enter followed by leaving the box runs it twice. For a
    // number above 0 the second run posts the row and finds the same number again.
    connect(m_edtPLUCode, &TZelkorEdit::exited, this, &TFrmEcrPrgSharp750Plu::edtPLUCodeExit);
    connect(m_edtPLUCode, &QLineEdit::returnPressed, this, &TFrmEcrPrgSharp750Plu::edtPLUCodeExit);
    // Edits, reloads and moves to another row all refresh the box.
    connect(dtsToUse(), &QAbstractItemModel::dataChanged, this, &TFrmEcrPrgSharp750Plu::dtsToUseDataChange);
    connect(dtsToUse(), &ui::TableModel::currentRowChanged, this, &TFrmEcrPrgSharp750Plu::dtsToUseDataChange);
}

// Chooses among three sets of fields: no layout gives the 750's, a layout alone the later
// families' key names and colour, a layout with printerTexts the 770's.
void TFrmEcrPrgSharp750Plu::buildFields(const KeyFields& keyFields)
{
    const bool keyTexts = keyFields.layout != nullptr;
    // Only lends its field layout. Declared before f, it is destroyed after it, so a reference f
    // keeps stays valid.
    const tEcrPrgSharp750PLU plu750;
    const sharp::FormFields f(keyTexts ? *keyFields.layout : plu750.RecordFields(), *dtsToUse());
    // The prices and the stock as the grid's cells bound them.
    auto section = [&](const QString& label, const QString& field) {
        // value() has no fallback, so section() suits only fields that have a range there: here
        // the five prices and the stock.
        const tEcrFieldRange range = sharp::PluSectionFieldRange(field).value();
        return f.number(label, field, range.low, range.high, range.places);
    };
    auto money = [&](const QString& label, const QString& field) { return section(label, field).onPage(kMain); };
    std::vector<ui::FieldDescriptor> fields;
    fields.push_back(f.number(QStringLiteral("Associated Dept"), QStringLiteral("Department")).onPage(kMain));
    // Names and prices alternate: Name 1, Price 1, Name 2 and so on.
    for (int i = 1; i <= 5; ++i) {
        fields.push_back(f.text(QStringLiteral("Name %1").arg(i), QStringLiteral("Price Name %1").arg(i), 16).onPage(kMain));
        fields.push_back(money(QStringLiteral("Price %1").arg(i), QStringLiteral("Price %1").arg(i)));
    }
    // Without a layout the flag has no effect, as the 750's fields have no kitchen-printer texts.
    const bool printerTexts = keyTexts && keyFields.printerTexts;
    if (printerTexts) {
        fields.push_back(f.number(QStringLiteral("CP Object PLU"), QStringLiteral("Coupon PLU")).onPage(kMain));
        for (int i = 1; i <= 5; ++i)
            fields.push_back(
                f.text(QStringLiteral("KP Text Price%1").arg(i), QStringLiteral("KP Text%1").arg(i), 16).onPage(kMain));
    } else if (keyTexts) {
        fields.push_back(f.number(QStringLiteral("CP Object PLU"), QStringLiteral("Coupon PLU")).onPage(kMain));
        for (int i = 1; i <= 5; ++i)
            fields.push_back(f.text(QStringLiteral("Key Name %1").arg(i), QStringLiteral("Key Text%1").arg(i), 16).onPage(kMain));
        // The field holds the index of the colour, so the third name in keyColors stands for 2.
        fields.push_back(ui::indexComboField(QStringLiteral("Key Color"), f.column(QStringLiteral("Key Attrib")),
                                             keyFields.keyColors)
                             .onPage(kMain));
    } else {
        fields.push_back(f.number(QStringLiteral("Coupon PLU"), QStringLiteral("Coupon PLU")).onPage(kMain));
    }
    for (const ComboSpec& spec : comboSpecs()) {
        const QString label = QString::fromLatin1(spec.label);
        const int column = f.column(QString::fromLatin1(spec.field));
        // For the yes/no lists the first item is false and the second true: "Negative" stores true
        // in "Sign". The others store the index: "Compulsory" is 2 in "Scale".
        fields.push_back((spec.logical ? ui::comboField(label, column, spec.items, {false, true})
                                       : ui::indexComboField(label, column, spec.items))
                             .onPage(kMore));
    }
    for (int i = 1; i <= 3; ++i)
        fields.push_back(f.number(QStringLiteral("Hourly No %1").arg(i), QStringLiteral("Hourly Grp %1").arg(i)).onPage(kMore));
    for (int i = 1; i <= 3; ++i)
        fields.push_back(f.number(QStringLiteral("Group %1").arg(i), QStringLiteral("Group %1").arg(i)).onPage(kMore));
    fields.push_back(f.number(QStringLiteral("Base Qty"), QStringLiteral("Base Qty")).onPage(kMore));
    // The later families keep the minimum in ten-thousandths, unsigned.
    fields.push_back((keyTexts && !printerTexts
                          ? f.number(QStringLiteral("Mininum Stock"), QStringLiteral("Minimum Stock"), 0, 99999999, 4)
                               : f.number(QStringLiteral("Mininum Stock"), QStringLiteral("Minimum Stock"), -9999999,
                                          9999999, 3))
                         .onPage(kMore));
    fields.push_back(section(QStringLiteral("Stock"), QStringLiteral("Stock")).onPage(kMore));
    for (int i = 1; i <= 5; ++i)
        fields.push_back(
            f.number(QStringLiteral("Recipe Table %1").arg(i), QStringLiteral("Recipe Tbl %1").arg(i)).onPage(kMore));
    fields.push_back(f.number(QStringLiteral("Set/Link Tbl"), QStringLiteral("Set Link Tbl Num")).onPage(kMore));
    fields.push_back(f.number(QStringLiteral("Mix Match Tbl"), QStringLiteral("Mix Match Tbl Num")).onPage(kMore));
    fields.push_back(f.number(QStringLiteral("Condiment Tbl"), QStringLiteral("Condiment Tbl Num")).onPage(kMore));
    fields.push_back(f.number(QStringLiteral("Tare Table Num"), QStringLiteral("Tare Tbl Num")).onPage(kMore));
    fields.push_back(f.number(QStringLiteral("Priority Group"), QStringLiteral("Priority Grp")).onPage(kMore));
    fields.push_back(f.number(QStringLiteral("Output KP No. 1"), QStringLiteral("Output KP Num 1")).onPage(kMore));
    fields.push_back(f.number(QStringLiteral("Output KP No. 2"), QStringLiteral("Output KP Num 2")).onPage(kMore));
    if (printerTexts)
        fields.push_back(f.number(QStringLiteral("Output KP No. 3"), QStringLiteral("Output KP Num 3")).onPage(kMore));
    fields.push_back(f.number(QStringLiteral("Cvm Ctrl Char"), QStringLiteral("CVM CTRL CHAR")).onPage(kMore));
    const QString checks = QStringLiteral("Flags");
    for (int i = 1; i <= 4; ++i)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(i), QStringLiteral("Taxable%1").arg(i)).onPage(checks));
    fields.push_back(f.check(QStringLiteral("Modified Output"), QStringLiteral("Modified Output")).onPage(checks));
    fields.push_back(f.check(QStringLiteral("CHIT Receipt"), QStringLiteral("CHIT Receipt")).onPage(checks));
    if (printerTexts)
        fields.push_back(f.check(QStringLiteral("Repeat Round"), QStringLiteral("Repeat Round")).onPage(checks));
    // The layouts differ here: the later families have five zero-price flags, the 750 nine item
    // flags and one for percent. Asking for a field of the other layout would find no column.
    if (keyTexts) {
        for (int i = 1; i <= 5; ++i)
            fields.push_back(
                f.check(QStringLiteral("Allow Zero Price %1").arg(i), QStringLiteral("Zero Price %1").arg(i)).onPage(checks));
    } else {
        for (int i = 1; i <= 9; ++i)
            fields.push_back(
                f.check(QStringLiteral("Enable Item %1").arg(i), QStringLiteral("Enabled Item%1").arg(i)).onPage(checks));
        fields.push_back(f.check(QStringLiteral("Enable Item %"), QStringLiteral("Enabled Item Percent")).onPage(checks));
    }
    // From here on the editors exist; naming them and adding the second coupon edit have to
    // follow.
    setFields(std::move(fields));
    for (const ComboSpec& spec : comboSpecs())
        fieldForm()->editor(f.column(QString::fromLatin1(spec.field)))->setObjectName(QString::fromLatin1(spec.name));
    // The same condition as for adding the colour list: in the other two cases "Key Attrib" has no
    // editor to name.
    if (keyTexts && !printerTexts)
        fieldForm()->editor(f.column(QStringLiteral("Key Attrib")))->setObjectName(QStringLiteral("cbKeyColor"));
    if (printerTexts)
        addSecondCouponEdit(*fieldForm(), f.column(QStringLiteral("Coupon PLU")), kMain);
}

// Defined here, where DateStamps is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TFrmEcrPrgSharp750Plu::~TFrmEcrPrgSharp750Plu() = default;

// Null when no list has that name, as in a family that sets its own editors without these names.
QComboBox* TFrmEcrPrgSharp750Plu::combo(const QString& name) const
{
    return findChild<QComboBox*>(name);
}

void TFrmEcrPrgSharp750Plu::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    dtsToUseDataChange();
}

// The signals are connected to this plain method, and its virtual call reaches a family's own
// RowShown.
void TFrmEcrPrgSharp750Plu::dtsToUseDataChange()
{
    RowShown();
}

// A row without a number reads as 0, and the box shows that.
void TFrmEcrPrgSharp750Plu::RowShown()
{
    m_edtPLUCode->SetAsInteger(tblToUse().value(NumberField()).toLongLong());
}

// The box, the search, the new row and the test for an unnumbered row all ask here, so one
// override changes them together.
QString TFrmEcrPrgSharp750Plu::NumberField() const
{
    return kDetailPluNum;
}

bool TFrmEcrPrgSharp750Plu::FindNumber(qint64 number)
{
    return dtsToUse()->locate({NumberField()}, {number});
}

// Where an override answers false, edtPLUCodeExit adds nothing and the box goes back to the
// current row's number.
bool TFrmEcrPrgSharp750Plu::AddsNumber(qint64)
{
    return true;
}

// Writes to the model's current row, so the new row has to be appended first.
void TFrmEcrPrgSharp750Plu::SetNewNumber(qint64 number)
{
    ui::TableModel* model = dtsToUse();
    model->setData(model->index(model->currentRow(), model->column(NumberField())), number);
}

// Settles the row shown, then jumps. With PLU 12 open and 57 typed, 12 is posted; 57 is then
// opened for editing if found, otherwise appended with the defaults and numbered 57.
void TFrmEcrPrgSharp750Plu::edtPLUCodeExit()
{
    ui::TableModel* model = dtsToUse();
    // Read before anything else: posting, cancelling or moving can fire the signals that make
    // RowShown overwrite the box.
    const qint64 number = m_edtPLUCode->AsInteger();
    if (model->isEditing()) {
        if (tblToUse().value(NumberField()).toLongLong() > 0) {
            // If the editors' values are not accepted or the row cannot be posted, the jump is
            // given up and the form stays on this row.
            if (!AcceptRow() || !PostRow())
                return;
        } else {
            model->cancel();
        }
    }
    // Drops a chosen sort order before the search. By now the open row is posted or cancelled, so
    // the order does not change under an edit.
    if (!tblToUse().indexName().isEmpty())
        model->setIndexName({});
    if (FindNumber(number)) {
        model->edit();
    } else if (AddsNumber(number)) {
        // The new row of this form: its own defaults (neutral values by kind on the 750), never the
        // grid's PLU defaults.
        const sharp::DateStamps stamps(tblToUse(), *model, m_newRow, sharp::DateStamps::Deleted::Never);
        // The stamps above have to exist before this call, so that the new row gets m_newRow's
        // values. The number is set afterwards, so no default replaces it.
        model->appendRow();
        SetNewNumber(number);
    }
    // Calls the base's version by name, passing over this form's own FormActivate. The refresh
    // after it also corrects the box when the typed number was neither found nor added.
    TFrmEcrPrgMntCtrl::FormActivate();
    dtsToUseDataChange();
}

// The form is registered under this text, which does not follow a renaming of the class.
void registerSharp750PluDetailForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp750Plu>(QStringLiteral("TFrmEcrPrgSharp750Plu"));
}
