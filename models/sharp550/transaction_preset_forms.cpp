/*
 * Lets the user pick one of the 31 transaction keys from a list and edit its preset in a form that
 * suits the key. The list form turns the chosen row into a key number, finds that key's record in
 * the table and opens the record form for the key's range. The record forms share one base, which
 * builds its edit fields from the record layout of a key pattern; each derived form adds just a
 * caption and a pattern number. The list of names and the table of ranges must agree, since the
 * row position is the sole link between a name and its key.
 */
#include "models/sharp550/transaction_preset_forms.h"

#include "models/common/table_form_fields.h"
#include "models/sharp550/transaction_presets.h"
#include "platform/ui/choice_list.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

using TransFormFactory550 =
    std::function<TFrmEcrPrgMntCtrlDtl*(QWidget*, tEcrPrg*, db::Table&, ui::TableModel*)>;

// Turns a form class into a function that makes one, so the range table below can hold the
// different classes side by side. The form gets its owner from the caller.
template <class Form> TransFormFactory550 transForm550()
{
    return
        [](QWidget* owner, tEcrPrg* prg, db::Table& table, ui::TableModel* source) -> TFrmEcrPrgMntCtrlDtl* {
            return new Form(owner, prg, table, source);
        };
}

// The record form of each key, key 1 first.
TFrmEcrPrgMntCtrlDtl* createTransKeyForm550(int key, QWidget* owner, tEcrPrg* prg, db::Table& table,
                                            ui::TableModel* source)
{
    // Each entry gives the last key of a range, which starts after the entry before it, so the
    // entries must stay in rising order. Key 20 passes 4, 8, 11, 16, 18 and 19 and stops at 27,
    // the charge form, which serves keys 20 to 27.
    static const std::pair<int, TransFormFactory550> kForms[] = {
        {4, transForm550<TFrmEcrPrgSharp550TransPresetPercent>()},
        {8, transForm550<TFrmEcrPrgSharp550TransPresetNeg>()},
        {11, transForm550<TFrmEcrPrgSharp550TransPresetConv>()},
        {16, transForm550<TFrmEcrPrgSharp550TranPresetTaxRAPO>()},
        {18, transForm550<TFrmEcrPrgSharp550TransPresetCash>()},
        {19, transForm550<TFrmEcrPrgSharp550TransPresetCheck>()},
        {27, transForm550<TFrmEcrPrgSharp550TransPresetCharge>()},
        {28, transForm550<TFrmEcrPrgSharp550TransPresetCID>()},
        {30, transForm550<TFrmEcrPrgSharp550TransPresetCACHKCHN>()},
        {31, transForm550<TFrmEcrPrgSharp550TransPresetCHKCURRDISC>()},
    };
    for (const auto& [last, factory] : kForms)
        if (key <= last)
            return factory(owner, prg, table, source);
    // Reached for a key above 31. A key below 1 isn't caught: it would get the percent form.
    return nullptr;
}

// The check boxes' captions where they differ from their fields'.
QString transLabel550(const QString& field)
{
    // Changes the caption alone; the field is still looked up under its own name.
    return field == QLatin1String("Drawer Not Open") ? QStringLiteral("Drawer not open") : field;
}

} // namespace

TFrmEcrPrgSharp550TransPreset::TFrmEcrPrgSharp550TransPreset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source), m_lstKeys(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Transaction Preset"));
    m_lstKeys->setObjectName(QStringLiteral("lstKeys"));
    // The rows must stay in the order of KeyNames, because OpenSelectedKey computes the key from
    // the row. Sorting the widget would open the wrong records.
    m_lstKeys->addItems(KeyNames());
    body()->addWidget(m_lstKeys);
    // OK opens a key rather than closing the list.
    disconnect(btnOK(), &QPushButton::clicked, this, nullptr);
    // Has to follow the disconnect, which drops whatever links the click to this form and would
    // take this connection with it.
    connect(btnOK(), &QPushButton::clicked, this, [this] { OpenSelectedKey(); });
    // The keyboard shortcut is a separate action with its own connection, so it is redirected as
    // well; otherwise it would keep its former effect while the button opens a key. The form may
    // have no such shortcut, hence the test.
    if (QAction* ok = shortcut(QStringLiteral("OK1"))) {
        disconnect(ok, &QAction::triggered, this, nullptr);
        connect(ok, &QAction::triggered, this, [this] { OpenSelectedKey(); });
    }
    ui::chooseFromList(*m_lstKeys, ui::ChooseBy::DoubleClick, [this](const QModelIndex&) { OpenSelectedKey(); });
}

// The names in key order, built once: the name at index 0 belongs to key 1. The groups end at keys
// 4, 8, 11, 16, 18, 19, 27, 28, 30 and 31, the same limits as in createTransKeyForm550. A name
// added or removed in the middle shifts the keys after it, so both places have to change together.
const QStringList& TFrmEcrPrgSharp550TransPreset::KeyNames()
{
    static const QStringList kNames = [] {
        QStringList names;
        for (int n = 1; n <= 4; ++n)
            names << QStringLiteral("% %1").arg(n);
        for (int n = 1; n <= 4; ++n)
            names << QStringLiteral("(-) %1").arg(n);
        for (int n = 1; n <= 3; ++n)
            names << QStringLiteral("Conversion %1").arg(n);
        names << QStringLiteral("Tax") << QStringLiteral("RA") << QStringLiteral("RA2")
              << QStringLiteral("PO") << QStringLiteral("PO2") << QStringLiteral("Cash1")
              << QStringLiteral("Cash2") << QStringLiteral("Check");
        // "Charge 1" lands at index 19 and is key 20; "Charge 8" is key 27.
        for (int n = 1; n <= 8; ++n)
            names << QStringLiteral("Charge %1").arg(n);
        names << QStringLiteral("CID") << QStringLiteral("CA/CHK HALO") << QStringLiteral("CHK/CHANGE HALO")
              << QStringLiteral("CHK CURRENCY DISCRIPTOR");
        return names;
    }();
    return kNames;
}

void TFrmEcrPrgSharp550TransPreset::FormActivate() {}

// Returns the opened form, or nullptr when no row is selected or the table lacks the key, so
// callers must expect null.
TFrmEcrPrgMntCtrlDtl* TFrmEcrPrgSharp550TransPreset::OpenSelectedKey()
{
    const int row = m_lstKeys->currentRow();
    // Qt gives -1 when the list has no current row, which would otherwise become key 0.
    if (row < 0)
        return nullptr;
    const int key = row + 1;
    // The search comes before the form is made, because the form works on this same source and
    // needs it to stand at the key's record. A table that was never received has no such record,
    // and the user is told to fetch it first.
    if (!dtsToUse()->locate({QStringLiteral("Key Number")}, {key})) {
        ui::prompter().error(
            QStringLiteral("The table holds no key %1; receive the transaction presets from the "
                           "register first")
                .arg(key));
        return nullptr;
    }
    // Never null here: the list has 31 rows and the ranges reach key 31. More names without a
    // wider last range would make the next line call through a null pointer.
    TFrmEcrPrgMntCtrlDtl* form = createTransKeyForm550(key, this, EcrPrg(), tblToUse(), dtsToUse());
    form->show();
    return form;
}

// Builds the whole form from the layout of the given pattern, so a field added to that layout
// appears here without a change to the form. The pattern comes from the derived class, not from
// the record, and so must be the one the records of its keys are stored with.
TFrmEcrPrgSharp550TransPresetKey::TFrmEcrPrgSharp550TransPresetKey(QWidget* AOwner, tEcrPrg* Prg,
                                                                   db::Table& Table, ui::TableModel* Source,
                                                                   const QString& caption, int pattern)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(caption);
    const sharp::RecordLayout& layout = tEcrPrgSharp550TransactnPrst::PatternLayout(pattern);
    const sharp::FormFields f(layout, *dtsToUse());
    ui::FieldDescriptor number = f.number(QStringLiteral("Key Number"), QStringLiteral("Key Number"), 1,
                                          tEcrPrgSharp550TransactnPrst::kKeys);
    ui::FieldDescriptor kind = f.number(QStringLiteral("Key Pattern"), QStringLiteral("Key Pattern"), 1, 8);
    // Shown for information only: the number identifies the record and the pattern decides how its
    // data are laid out, so editing either would make the record contradict its key.
    number.readOnly = true;
    kind.readOnly = true;
    std::vector<ui::FieldDescriptor> fields{number, kind};
    // Fields appear in layout order, after the two above. BCD fields become number boxes and
    // single bits become check boxes; a field with another codec gets no control and can't be seen
    // or edited here.
    for (const sharp::RecordLayout::Field& field : layout.fields()) {
        if (field.spec.codec == sharp::Codec::Bcd)
            fields.push_back(f.number(field.name, field.name));
        else if (field.spec.codec == sharp::Codec::Bit)
            fields.push_back(f.check(transLabel550(field.name), field.name));
    }
    setFields(std::move(fields));
}

TFrmEcrPrgSharp550TransPresetPercent::TFrmEcrPrgSharp550TransPresetPercent(QWidget* AOwner, tEcrPrg* Prg,
                                                                           db::Table& Table,
                                                                           ui::TableModel* Source)
    : TFrmEcrPrgSharp550TransPresetKey(AOwner, Prg, Table, Source, QStringLiteral("Percent"), 1)
{
}

TFrmEcrPrgSharp550TransPresetNeg::TFrmEcrPrgSharp550TransPresetNeg(QWidget* AOwner, tEcrPrg* Prg,
                                                                   db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp550TransPresetKey(AOwner, Prg, Table, Source, QStringLiteral("Negative"), 2)
{
}

TFrmEcrPrgSharp550TransPresetConv::TFrmEcrPrgSharp550TransPresetConv(QWidget* AOwner, tEcrPrg* Prg,
                                                                     db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp550TransPresetKey(AOwner, Prg, Table, Source, QStringLiteral("Conversion"), 3)
{
}

// Serves five keys, 12 to 16: Tax, RA, RA2, PO and PO2, which share one layout.
TFrmEcrPrgSharp550TranPresetTaxRAPO::TFrmEcrPrgSharp550TranPresetTaxRAPO(QWidget* AOwner, tEcrPrg* Prg,
                                                                         db::Table& Table,
                                                                         ui::TableModel* Source)
    : TFrmEcrPrgSharp550TransPresetKey(AOwner, Prg, Table, Source, QStringLiteral("PO/RA/Tax"), 4)
{
}

// Cash, check and charge all use pattern 5, so these three forms have the same fields and differ
// in their captions. A change to that layout reaches keys 17 to 27.
TFrmEcrPrgSharp550TransPresetCash::TFrmEcrPrgSharp550TransPresetCash(QWidget* AOwner, tEcrPrg* Prg,
                                                                     db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp550TransPresetKey(AOwner, Prg, Table, Source, QStringLiteral("Cash"), 5)
{
}

TFrmEcrPrgSharp550TransPresetCheck::TFrmEcrPrgSharp550TransPresetCheck(QWidget* AOwner, tEcrPrg* Prg,
                                                                       db::Table& Table,
                                                                       ui::TableModel* Source)
    : TFrmEcrPrgSharp550TransPresetKey(AOwner, Prg, Table, Source, QStringLiteral("Check"), 5)
{
}

TFrmEcrPrgSharp550TransPresetCharge::TFrmEcrPrgSharp550TransPresetCharge(QWidget* AOwner, tEcrPrg* Prg,
                                                                         db::Table& Table,
                                                                         ui::TableModel* Source)
    : TFrmEcrPrgSharp550TransPresetKey(AOwner, Prg, Table, Source, QStringLiteral("Charge"), 5)
{
}

TFrmEcrPrgSharp550TransPresetCID::TFrmEcrPrgSharp550TransPresetCID(QWidget* AOwner, tEcrPrg* Prg,
                                                                   db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp550TransPresetKey(AOwner, Prg, Table, Source, QStringLiteral("CID"), 6)
{
}

// Serves both HALO keys, 29 and 30.
TFrmEcrPrgSharp550TransPresetCACHKCHN::TFrmEcrPrgSharp550TransPresetCACHKCHN(QWidget* AOwner, tEcrPrg* Prg,
                                                                             db::Table& Table,
                                                                             ui::TableModel* Source)
    : TFrmEcrPrgSharp550TransPresetKey(AOwner, Prg, Table, Source, QStringLiteral("CA/CHK/CHN"), 7)
{
}

// Key 31 alone; 8 is also the upper limit the base form sets for "Key Pattern".
TFrmEcrPrgSharp550TransPresetCHKCURRDISC::TFrmEcrPrgSharp550TransPresetCHKCURRDISC(QWidget* AOwner,
                                                                                   tEcrPrg* Prg,
                                                                                   db::Table& Table,
                                                                                   ui::TableModel* Source)
    : TFrmEcrPrgSharp550TransPresetKey(AOwner, Prg, Table, Source,
                                       QStringLiteral("Check Currency Discriptor"), 8)
{
}

// Registers the list form under its class name, and must run before the form is asked for by that
// name. The record forms aren't registered, as OpenSelectedKey creates them directly.
void registerSharp550TransPresetForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp550TransPreset>(QStringLiteral("TFrmEcrPrgSharp550TransPreset"));
}
