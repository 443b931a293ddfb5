/*
 * Builds two modal dialogs for filling blank PLU fields: one asks whose defaults to use, the other
 * collects a default for each field. The second is driven by a list of Control specs. The
 * constructor turns each spec into a widget stored under its name, and Defaults() walks the same
 * list in the same order to read the widgets back as field and value pairs. On OK, accept() first
 * checks the numbers against the program's field ranges and closes only if none is refused. Each
 * dialog's run() hands over to a process-wide runner when one is set, and otherwise shows the
 * dialog.
 */
#include "models/sharp750/plu_fill_forms.h"

#include "core/model/tecr_prg.h"
#include "platform/base/decimal.h"
#include "platform/ui/delegates.h"
#include "platform/ui/prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Holds the one runner shared by all instances of the option dialog. The function-local static is
// built empty on first use, so run() shows the real dialog until setRunner() stores something.
TEcrPrgSharp410PLUFillerOpt::Runner& optionRunner()
{
    static TEcrPrgSharp410PLUFillerOpt::Runner runner;
    return runner;
}

// A separate slot from optionRunner(), so a runner set for one dialog leaves the other untouched.
// Forms derived from this one share it, since run() and setRunner() both go through here.
TfrmEcrPrgSharp750FillPLU::Runner& defaultsRunner()
{
    static TfrmEcrPrgSharp750FillPLU::Runner runner;
    return runner;
}

using ControlSpec = TfrmEcrPrgSharp750FillPLU::Control;

// The key colour a PLU of the later families gets when the user's defaults fill it: yellow.
constexpr int kDefaultKeyColour = 14;

// `zeroPrices`: the later families' PLU; `printerTexts` (with it): the 770's, whose kitchen-printer
// texts, third printer, "Repeat Round" and commission the form fills too, and whose key
// attribute is always 0.
std::vector<ControlSpec> controlSpecs(bool zeroPrices, bool printerTexts = false)
{
    using K = ControlSpec::Kind;
    const QString checked = QStringLiteral("1");
    std::vector<ControlSpec> specs;
    auto add = [&specs](const char* name, const char* label, K kind, const QString& field, int maxLength = 0,
                        const QString& initial = {}, const QStringList& items = {}) {
        specs.push_back({QString::fromLatin1(name), QString::fromLatin1(label), kind, field, maxLength, initial, items});
    };
    // Adds a run of controls that differ only in their number, counted from 1. The number replaces
    // %1 in the name, the label and the field alike, so "edtPrice%1" with "Price %1" gives
    // edtPrice1 for "Price 1" and so on. Field spellings differ in their spacing ("Taxable%1" but
    // "Price %1") and have to be kept exactly.
    auto numbered = [&specs](const char* name, const char* label, K kind, const char* field, int count, int maxLength,
                             const QString& initial) {
        for (int i = 1; i <= count; ++i)
            specs.push_back({QString::fromLatin1(name).arg(i), QString::fromLatin1(label).arg(i), kind,
                             QString::fromLatin1(field).arg(i), maxLength, initial});
    };
    numbered("edtName%1", "Name %1", K::Name, "Price Name %1", 5, 16, {});
    // Relies on the five names being the first specs added: index 0 is edtName1, and 1 and 2 below
    // are edtName2 and edtName3. A control added ahead of them would shift these texts onto the
    // wrong ones.
    specs[0].initial = QStringLiteral("PLU");
    if (zeroPrices)
        specs[1].initial = specs[2].initial = QStringLiteral(" ");
    // The Shown kind keeps this box out of the filled fields, yet it still has an effect:
    // Defaults() looks it up by this exact name to decide whether the names get the number added.
    add("chkAddNum", "Add Number to Names", K::Shown, {}, 0, checked);
    numbered("edtPrice%1", "Price %1", K::Edit, "Price %1", 5, 7, QStringLiteral("0"));
    add("edtAssocDept", "Associated Dept", K::Edit, QStringLiteral("Department"), 2, QStringLiteral("1"));
    // The initial text is an index into the items, counted from 0, so "2" opens the list on
    // "Preset". The index is also what gets stored, so reordering the items changes the meaning of
    // the value.
    add("cbxAmtEntryType", "Amt Entry Type", K::List, QStringLiteral("Amt Entry Type"), 0, QStringLiteral("2"),
        {QStringLiteral("Inhibit"), QStringLiteral("Open"), QStringLiteral("Preset"), QStringLiteral("Open And Preset")});
    numbered("chkTax%1", "Taxable %1", K::Check, "Taxable%1", 4, 0, {});
    add("cbxScale", "Scale", K::List, QStringLiteral("Scale"), 0, QStringLiteral("0"),
        {QStringLiteral("Inhibit"), QStringLiteral("Enable"), QStringLiteral("Compulsory")});
    add("edtTare", "Tare Table Num", K::Edit, QStringLiteral("Tare Tbl Num"), 1, QStringLiteral("0"));
    if (printerTexts) {
        add("edtComm", "Commission", K::Edit, QStringLiteral("Commission"), 6, QStringLiteral("0"));
        numbered("chkZero%1", "Allow Zero Price %1", K::Check, "Zero Price %1", 5, 0, {});
        // The kind, not the name, decides the widget here: this is a check box despite its "edt"
        // prefix. It is reached through check("edtRound"), while edit("edtRound") gives nullptr.
        add("edtRound", "Repeat Round", K::Check, QStringLiteral("Repeat Round"));
    } else if (zeroPrices) {
        numbered("chkZeroPrice%1", "Allow Zero Price %1", K::Check, "Zero Price %1", 5, 0, {});
    } else {
        // These start checked, unlike the zero-price flags of the other two branches, so an
        // untouched form enables all nine items and the percent item.
        numbered("chkEnable%1", "Enable Item %1", K::Check, "Enabled Item%1", 9, 0, checked);
        add("chkEnablePrct", "Enable Item %", K::Check, QStringLiteral("Enabled Item Percent"), 0, checked);
    }
    // YesNo stores a truth value instead of an index: "Positive" gives false and "Negative" gives
    // true. The order of the two items therefore carries the meaning.
    add("cbxSign", "Sign", K::YesNo, QStringLiteral("Sign"), 0, QStringLiteral("0"),
        {QStringLiteral("Positive"), QStringLiteral("Negative")});
    add("cbxPriceShift", "Price Shift", K::List, QStringLiteral("Price Shift"), 0, QStringLiteral("0"),
        {QStringLiteral("Enable"), QStringLiteral("Inhibit"), QStringLiteral("Compulsory")});
    add("edtCouponPLU", "Coupon PLU", K::Edit, QStringLiteral("Coupon PLU"), 7, QStringLiteral("0"));
    add("cbxCondimentType", "Condiment Type", K::YesNo, QStringLiteral("Condiment Type"), 0, QStringLiteral("0"),
        {QStringLiteral("No"), QStringLiteral("Yes")});
    add("cbxCondimentEntry", "Condiment Entry", K::YesNo, QStringLiteral("Condiment Entry"), 0, QStringLiteral("0"),
        {QStringLiteral("Non-Compulsory"), QStringLiteral("Compulsory")});
    add("edtCondiment", "Condiment Tbl", K::Edit, QStringLiteral("Condiment Tbl Num"), 2, QStringLiteral("0"));
    // Although it has just two items, this is a List, so it stores the number 0 or 1 and not false
    // or true as the YesNo controls around it do.
    add("cbxMenuType", "Menu Type", K::List, QStringLiteral("Menu Type"), 0, QStringLiteral("0"),
        {QStringLiteral("Normal"), QStringLiteral("Link")});
    add("edtSetLink", "Set/Link Tbl", K::Edit, QStringLiteral("Set Link Tbl Num"), 2, QStringLiteral("0"));
    add("edtMixMatch", "Mix Match Tbl", K::Edit, QStringLiteral("Mix Match Tbl Num"), 2, QStringLiteral("0"));
    add("edtBaseQTY", "Base Qty", K::Edit, QStringLiteral("Base Qty"), 2, QStringLiteral("0"));
    numbered("edtRecipe%1", "Recipe Table %1", K::Edit, "Recipe Tbl %1", 5, 3, QStringLiteral("0"));
    add("edtHOurly1", "Hourly No 1", K::Edit, QStringLiteral("Hourly Grp 1"), 1, QStringLiteral("0"));
    add("edtHourly2", "Hourly No 2", K::Edit, QStringLiteral("Hourly Grp 2"), 1, QStringLiteral("0"));
    add("edtHourly3", "Hourly No 3", K::Edit, QStringLiteral("Hourly Grp 3"), 1, QStringLiteral("0"));
    numbered("edtGroup%1", "Group %1", K::Edit, "Group %1", 3, 2, QStringLiteral("0"));
    add("edtPriority", "Priority Group", K::Edit, QStringLiteral("Priority Grp"), 1, QStringLiteral("0"));
    add("chkModified", "Modified Output", K::Check, QStringLiteral("Modified Output"));
    add("chkReceipt", "CHIT Receipt", K::Check, QStringLiteral("CHIT Receipt"));
    add("edtKP1", "Output KP No. 1", K::Edit, QStringLiteral("Output KP Num 1"), 1, QStringLiteral("0"));
    add("edtKP2", "Output KP No. 2", K::Edit, QStringLiteral("Output KP Num 2"), 1, QStringLiteral("0"));
    if (printerTexts)
        add("edtKP3", "Output KP No. 3", K::Edit, QStringLiteral("Output KP Num 3"), 1, QStringLiteral("0"));
    add("edtCVM", "Cvm Ctrl Char", K::Edit, QStringLiteral("CVM CTRL CHAR"), 3, QStringLiteral("0"));
    add("edtMinStock", "Mininum Stock", K::Edit, QStringLiteral("Minimum Stock"), 8, QStringLiteral("0"));
    // A maximum length of 0 means the constructor sets no limit on the box, so the length of the
    // number is held back only by the range check on OK.
    add("edtStock", "Stock", K::Edit, QStringLiteral("Stock"), 0, QStringLiteral("0"));
    // The KP texts close this form. Returning here also leaves out the coupon object box below,
    // which the other two variants show.
    if (printerTexts) {
        numbered("edtKPText%1", "KP Text Price%1", K::Edit, "KP Text%1", 5, 16, {});
        return specs;
    }
    // Shown as the register's form has it; no PLU field stands behind it.
    add("edtCPObjPLU", "CP Object PLU", K::Shown, {}, 6, QStringLiteral("0"));
    return specs;
}

// The 600's defaults, in the order the register's form shows them.
std::vector<ControlSpec> controlSpecs600()
{
    using K = ControlSpec::Kind;
    const QString zero = QStringLiteral("0");
    std::vector<ControlSpec> specs;
    auto add = [&specs](const char* name, const char* label, K kind, const char* field, int maxLength = 0,
                        const QString& initial = {}, const QStringList& items = {}) {
        specs.push_back({QString::fromLatin1(name), QString::fromLatin1(label), kind, QString::fromLatin1(field),
                         maxLength, initial, items});
    };
    auto numbered = [&specs](const char* name, const char* label, K kind, const char* field, int count, int maxLength,
                             const QString& initial) {
        for (int i = 1; i <= count; ++i)
            specs.push_back({QString::fromLatin1(name).arg(i), QString::fromLatin1(label).arg(i), kind,
                             QString::fromLatin1(field).arg(i), maxLength, initial});
    };
    // TypeText opens on the item whose text equals the initial value and stores that text, so
    // "EAN_13" itself is the value and the position in the list does not matter.
    add("cbxType", "Type", K::TypeText, "Type", 0, QStringLiteral("PLU"),
        {QStringLiteral("PLU"), QStringLiteral("EAN_13"), QStringLiteral("EAN_8"), QStringLiteral("UPC_A"),
         QStringLiteral("UPC_E")});
    numbered("edtName%1", "Name Level %1", K::Name, "Price Name %1", 5, 16, {});
    // Index 1 and not 0, because the Type control comes first in this form; this is edtName1.
    specs[1].initial = QStringLiteral("PLU");
    // The sixth name is kept out of the numbered run because its kind differs: it gets the PLU
    // number whether or not "chkAddNum" is checked.
    add("edtName6", "Name Level 6", K::NumberedName, "Price Name 6", 16);
    numbered("edtPrice%1", "Price Level %1", K::Edit, "Price %1", 6, 0, zero);
    numbered("edtKP%1", "KP Text Level %1", K::Edit, "KP Text %1", 6, 16, {});
    numbered("chkZero%1", "Allow Zero Price %1", K::Check, "Zero Price %1", 6, 0, {});
    // Counts back from the end to the first of the six flags just added. Nineteen specs precede
    // them (Type, six names, six prices, six KP texts), so the size is 25 and 25 - 6 = 19 is
    // chkZero1. The line has to stay directly after the flags, since any control added in between
    // would move the mark.
    specs[specs.size() - 6].initial = QStringLiteral("1");
    add("edtDept", "Associated Dept", K::Edit, "Department", 2, QStringLiteral("1"));
    add("cbxSign", "Sign", K::YesNo, "Sign", 0, zero, {QStringLiteral("Positive"), QStringLiteral("Negative")});
    add("edtCouponPLU", "CP Object PLU", K::Edit, "Coupon PLU", 5, zero);
    add("cbxAmtEntryType", "Amt Entry Type", K::List, "Amt Entry Type", 0, QStringLiteral("2"),
        {QStringLiteral("Inhibit"), QStringLiteral("Open"), QStringLiteral("Preset"), QStringLiteral("Open And Preset")});
    add("cbxPriceShift", "Price Shift", K::List, "Price Shift", 0, zero,
        {QStringLiteral("Enable"), QStringLiteral("Inhibit"), QStringLiteral("Compulsory")});
    // A List here, so the value is the number 0 or 1. The 520 fills the same field from a check
    // box, which gives false or true.
    add("cbxLinkPLU", "Link PLU", K::List, "Link PLU", 0, zero, {QStringLiteral("Normal"), QStringLiteral("Link PLU")});
    add("edtSetLink", "Set/Link Tbl", K::Edit, "Set Link Tbl Num", 2, zero);
    add("edtMixMatch", "Mix Match Tbl", K::Edit, "Mix Match Tbl Num", 2, zero);
    add("edtTare", "Tare Table Num", K::Edit, "Tare Tbl Num", 1, zero);
    add("edtPriority", "Priority Group", K::Edit, "Priority Grp", 1, zero);
    add("edtCondiment", "Condiment Tbl", K::Edit, "Condiment Tbl Num", 2, zero);
    add("cbxCondimentEntry", "Condiment Entry", K::YesNo, "Condiment Entry", 0, zero,
        {QStringLiteral("Non-Compulsory"), QStringLiteral("Compulsory")});
    add("cbxScale", "Scale", K::List, "Scale", 0, zero,
        {QStringLiteral("Inhibit"), QStringLiteral("Enable"), QStringLiteral("Compulsory")});
    add("cbxCondimentType", "Condiment Type", K::YesNo, "Condiment Type", 0, zero,
        {QStringLiteral("No"), QStringLiteral("Yes")});
    add("edtCVM", "CVM Character", K::Edit, "CVM Character", 3, zero);
    add("edtAgeLimit", "Age Limit", K::Edit, "Age Limit", 2, zero);
    add("edtKeyData", "Key Data Entry No", K::Edit, "Key Data", 2, zero);
    add("edtComm", "Commission", K::Edit, "Commission", 3, zero);
    add("edtLastModified", "Last Modified At Register", K::Edit, "Last Modified", 3, zero);
    add("edtBaseQTY", "Base Qty", K::Edit, "Base Qty", 2, zero);
    add("edtMinStock", "Mininum Stock", K::Edit, "Minimum Stock", 7, zero);
    add("edtStock", "Stock", K::Edit, "Stock", 7, zero);
    numbered("edtKPOut%1", "No. %1", K::Edit, "Output KP Num %1", 3, 1, zero);
    // The label is just the number, so the three boxes are captioned "1", "2" and "3".
    numbered("edtGroup%1", "%1", K::Edit, "Group %1", 3, 2, zero);
    numbered("chkGrpDisc%1", "Group Discount %1", K::Check, "Grp Disc%1", 3, 0, {});
    numbered("chkTax%1", "Tax %1", K::Check, "Taxable%1", 4, 0, {});
    add("chkFS", "Food Stamp", K::Check, "FS");
    add("chkModified", "Modified Output", K::Check, "Modified Output");
    add("chkReceipt", "CHIT Receipt", K::Check, "Print Receipt");
    add("chkRound", "Repeat Round", K::Check, "Repeat Round");
    add("chkRecordDelete", "Record Delete", K::Check, "Record Delete");
    add("chkAddNum", "Add Number to Names", K::Shown, "", 0, QStringLiteral("1"));
    return specs;
}

// The 520's: the 600's names, prices and texts of six levels and the item's Type, its link and
// set switches, kitchen printers and chit as check boxes, no zero-price flags.
std::vector<ControlSpec> controlSpecs520()
{
    using K = ControlSpec::Kind;
    const QString zero = QStringLiteral("0");
    std::vector<ControlSpec> specs;
    // The list returned by controlSpecs600() lives until the loop ends, so its specs can be
    // changed and moved from in place.
    for (ControlSpec& spec : controlSpecs600()) {
        // The 600's type, names, prices and texts come first; its other fields the 520 lacks.
        if (spec.name.startsWith(QLatin1String("chkZero")) || spec.name == QLatin1String("edtDept"))
            break;
        specs.push_back(std::move(spec));
    }
    auto add = [&specs](const char* name, const char* label, K kind, const char* field, int maxLength = 0,
                        const QString& initial = {}, const QStringList& items = {}) {
        specs.push_back({QString::fromLatin1(name), QString::fromLatin1(label), kind, QString::fromLatin1(field),
                         maxLength, initial, items});
    };
    // Several controls from here on have other names than their 600 counterparts though they fill
    // the same field, such as edtDepartmentNum for edtDept. Code that looks controls up by name
    // has to know which form it holds.
    add("edtDepartmentNum", "Associated Dept", K::Edit, "Department", 2, QStringLiteral("1"));
    add("cbxAmtEntryType", "Amt Entry Type", K::List, "Amt Entry Type", 0, QStringLiteral("2"),
        {QStringLiteral("Inhibit"), QStringLiteral("Open"), QStringLiteral("Preset"), QStringLiteral("Open And Preset")});
    add("cbxPriceShift", "Price Shift", K::List, "Price Shift", 0, zero,
        {QStringLiteral("Enable"), QStringLiteral("Inhibit"), QStringLiteral("Compulsory")});
    add("cbxScale", "Scale", K::List, "Scale", 0, zero,
        {QStringLiteral("Inhibit"), QStringLiteral("Enable"), QStringLiteral("Compulsory")});
    add("edtTareTblNum", "Tare Table Num", K::Edit, "Tare Tbl Num", 1, zero);
    add("edtCondimentTable", "Condiment Tbl", K::Edit, "Condiment Tbl Num", 2, zero);
    add("edtMixMatchTblNum", "Mix Match Tbl", K::Edit, "Mix Match Tbl Num", 2, zero);
    add("edtCommission", "Commission", K::Edit, "Commission", 2, zero);
    add("edtAge", "Age Limit", K::Edit, "Age Limit", 2, zero);
    add("edtCVM", "CVM Character", K::Edit, "CVM Character", 3, zero);
    add("edtBaseQTY", "Base Qty", K::Edit, "Base Qty", 2, zero);
    add("edtStock", "Stock", K::Edit, "Stock", 7, zero);
    for (int i = 1; i <= 3; ++i)
        specs.push_back({QStringLiteral("edtGroup%1").arg(i), QString::number(i), K::Edit,
                         QStringLiteral("Group %1").arg(i), 2, zero});
    for (int i = 1; i <= 4; ++i)
        specs.push_back({QStringLiteral("chkTax%1").arg(i), QStringLiteral("Tax %1").arg(i), K::Check,
                         QStringLiteral("Taxable%1").arg(i)});
    add("chkFS", "Food Stamp", K::Check, "FS");
    add("chkRecordDelete", "Record Delete", K::Check, "Record Delete");
    // Checked means a negative sign. It gives the same true that the other forms' "cbxSign" list
    // gives for its second item.
    add("chkSign", "Negative", K::Check, "Sign");
    add("chkLinkPLU", "Link PLU", K::Check, "Link PLU");
    add("chkSetPLU", "Set PLU", K::Check, "Set PLU");
    add("chkCondType", "Condiment Type", K::Check, "Condiment Type");
    add("chkCondEntry", "Condiment Entry Compulsory", K::Check, "Condiment Entry");
    add("chkKP1", "KP1 Print", K::Check, "KP1");
    add("chkKP2", "KP2 Print", K::Check, "KP2");
    add("chkChit", "Chit Receipt", K::Check, "Chit");
    add("chkAddNum", "Add Number to Names", K::Shown, "", 0, QStringLiteral("1"));
    return specs;
}

std::vector<ControlSpec> specsOf(TfrmEcrPrgSharp750FillPLU::PluFields fields)
{
    using PluFields = TfrmEcrPrgSharp750FillPLU::PluFields;
    switch (fields) {
    case PluFields::Sharp600:
        return controlSpecs600();
    case PluFields::Sharp520:
        return controlSpecs520();
    default:
        // The first flag is true for both ZeroPrices and PrinterTexts, the second for PrinterTexts
        // alone. The 770's list thus starts from the later families' one and takes its own
        // branches inside it.
        return controlSpecs(fields != PluFields::Sharp750, fields == PluFields::PrinterTexts);
    }
}

} // namespace

// --- TEcrPrgSharp410PLUFillerOpt --------------------------------------------------------------------

TEcrPrgSharp410PLUFillerOpt::TEcrPrgSharp410PLUFillerOpt(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fill blanks option"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral(" Fill Options "), this);
    box->setObjectName(QStringLiteral("rgOpts"));
    auto* items = new QVBoxLayout(box);
    m_rgOpts = new QButtonGroup(this);
    const QStringList captions = {QStringLiteral("Register Defaults"), QStringLiteral("User Defined Defaults")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new QRadioButton(captions.at(i), box);
        items->addWidget(item);
        // The button's id is its position in the captions, and userDefined() tests for id 1.
        // Reordering the captions without changing that test would swap the two answers.
        m_rgOpts->addButton(item, i);
    }
    // One choice is checked from the start, so OK always finds an answer, and it is the register's
    // defaults unless the user changes it.
    m_rgOpts->button(0)->setChecked(true);
    layout->addWidget(box);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

bool TEcrPrgSharp410PLUFillerOpt::userDefined() const
{
    return m_rgOpts->checkedId() == 1;
}

bool TEcrPrgSharp410PLUFillerOpt::run()
{
    // An empty std::function tests false, so the dialog is shown for real when no runner is set.
    // With one set, its result is returned as it is and no window opens.
    if (const Runner& runner = optionRunner())
        return runner(*this);
    return exec() == QDialog::Accepted;
}

void TEcrPrgSharp410PLUFillerOpt::setRunner(Runner runner)
{
    // Replaces the runner for all later calls in the process. Passing an empty Runner brings the
    // real dialog back.
    optionRunner() = std::move(runner);
}

// --- TfrmEcrPrgSharp750FillPLU ----------------------------------------------------------------------

TfrmEcrPrgSharp750FillPLU::TfrmEcrPrgSharp750FillPLU(const tEcrPrg* prg, QWidget* parent)
    : TfrmEcrPrgSharp750FillPLU(parent, prg, PluFields::Sharp750)
{
}

TfrmEcrPrgSharp750FillPLU::TfrmEcrPrgSharp750FillPLU(QWidget* parent, const tEcrPrg* prg, PluFields fields)
    : TfrmEcrPrgSharp750FillPLU(parent, prg, specsOf(fields))
{
    // The constructor delegated to has already set Own, and a delegating constructor cannot
    // initialise members itself, so the real value is assigned here. Left at Own, Defaults() would
    // omit the entries it adds for fields without a control.
    m_fields = fields;
}

// The constructor that does the actual building. Control names must be unique, because a repeated
// name would replace the earlier widget in m_controls and Defaults() would then read the later one
// for both specs.
TfrmEcrPrgSharp750FillPLU::TfrmEcrPrgSharp750FillPLU(QWidget* parent, const tEcrPrg* prg,
                                                     std::vector<Control> controls)
    : QDialog(parent), m_prg(prg), m_fields(PluFields::Own), m_specs(std::move(controls))
{
    setWindowTitle(QStringLiteral("User Designed Defaults"));
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* area = new QWidget(scroll);
    auto* grid = new QGridLayout(area);
    int at = 0;
    constexpr int kRows = 24;
    for (const ControlSpec& spec : m_specs) {
        QWidget* control = nullptr;
        switch (spec.kind) {
        case ControlSpec::Kind::Check:
            control = new QCheckBox(spec.label, area);
            break;
        case ControlSpec::Kind::List:
        case ControlSpec::Kind::YesNo:
        case ControlSpec::Kind::TypeText: {
            auto* combo = new QComboBox(area);
            combo->addItems(spec.items);
            // For TypeText the initial value is an item's text, for the other two lists it is an
            // index. An empty initial value converts to 0 and so selects the first item.
            if (spec.kind == ControlSpec::Kind::TypeText)
                combo->setCurrentText(spec.initial);
            else
                combo->setCurrentIndex(spec.initial.toInt());
            control = combo;
            break;
        }
        case ControlSpec::Kind::NumberedName:
        case ControlSpec::Kind::Name:
        case ControlSpec::Kind::Edit:
        case ControlSpec::Kind::Shown:
            // Shown covers both check boxes and edits, and the "chk" prefix tells them apart.
            // Name, NumberedName and Edit controls must not have names with that prefix, since
            // Defaults() reads them through edit() and uses the result without testing it.
            if (spec.name.startsWith(QLatin1String("chk"))) {
                control = new QCheckBox(spec.label, area);
            } else {
                auto* edit = new QLineEdit(spec.initial, area);
                if (spec.maxLength > 0)
                    edit->setMaxLength(spec.maxLength);
                control = edit;
            }
            break;
        }
        // Handles both ways a check box can come about, the Check kind and the "chk" prefix. Only
        // the exact text "1" checks it; anything else, including an empty initial value, leaves it
        // clear.
        if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(spec.initial == QLatin1String("1"));
        control->setObjectName(spec.name);
        m_controls[spec.name] = control;
        // Controls run down 24 rows and then start a new pair of grid columns, one for the label
        // and one for the control. The control at position 30 lands in row 6, with its label in
        // column 2 and itself in column 3.
        const int column = (at / kRows) * 2;
        const int row = at % kRows;
        // A check box carries its own caption, so its label cell stays empty.
        if (qobject_cast<QCheckBox*>(control) == nullptr)
            grid->addWidget(new QLabel(spec.label, area), row, column);
        grid->addWidget(control, row, column + 1);
        ++at;
    }
    // Done once the area has its layout and controls, because QScrollArea expects the layout to be
    // in place when it takes the widget.
    scroll->setWidget(area);
    layout->addWidget(scroll);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = buttons->addButton(QStringLiteral("C&ancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // QDialog::accept is virtual, so although the base class is named here, OK runs this form's
    // own accept() with its range check. Cancel closes without any check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 600);
}

QWidget* TfrmEcrPrgSharp750FillPLU::control(const QString& name) const
{
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second;
}

QLineEdit* TfrmEcrPrgSharp750FillPLU::edit(const QString& name) const
{
    // The cast gives nullptr for a control of another type just as for an unknown name. Callers
    // that are not sure of both have to test the result; check() and combo() behave the same way.
    return qobject_cast<QLineEdit*>(control(name));
}

QCheckBox* TfrmEcrPrgSharp750FillPLU::check(const QString& name) const
{
    return qobject_cast<QCheckBox*>(control(name));
}

QComboBox* TfrmEcrPrgSharp750FillPLU::combo(const QString& name) const
{
    return qobject_cast<QComboBox*>(control(name));
}

std::vector<sharp::PluFillDefault> TfrmEcrPrgSharp750FillPLU::Defaults() const
{
    using sharp::PluFillDefault;
    std::vector<PluFillDefault> defaults;
    const QCheckBox* addNumberBox = check(QStringLiteral("chkAddNum"));
    // A form given its own controls may have no "chkAddNum"; its names then go out without a
    // number.
    const bool addNumber = addNumberBox != nullptr && addNumberBox->isChecked();
    const bool itemTypes = m_fields == PluFields::Sharp600 || m_fields == PluFields::Sharp520;
    if (itemTypes) {
        // The number first: every name and the Type that follow use it.
        defaults.push_back({QStringLiteral("PLU Num"), QVariant(), PluFillDefault::Name::NextNumber});
        // These two fields have no control on the form, so they are added here for the 600 and 520
        // only. The remaining entries follow in the order of the controls.
        defaults.push_back({QStringLiteral("Index"), 0});
    }
    for (const ControlSpec& spec : m_specs) {
        const QString& name = spec.name;
        const QString& field = spec.field;
        switch (spec.kind) {
        case ControlSpec::Kind::Name:
            // The text goes out as typed and the number is not joined to it here. The entry only
            // carries the request, which the fill acts on when it knows each row's PLU number.
            defaults.push_back({field, edit(name)->text(),
                                addNumber ? PluFillDefault::Name::AddNumber : PluFillDefault::Name::None});
            break;
        case ControlSpec::Kind::NumberedName:
            defaults.push_back({field, edit(name)->text(), PluFillDefault::Name::AddNumber});
            break;
        case ControlSpec::Kind::Edit:
            // The text is neither trimmed nor converted, so even a number leaves here as a string.
            defaults.push_back({field, edit(name)->text()});
            break;
        case ControlSpec::Kind::TypeText:
            defaults.push_back({field, combo(name)->currentText()});
            break;
        case ControlSpec::Kind::Check:
            defaults.push_back({field, check(name)->isChecked()});
            break;
        case ControlSpec::Kind::List:
            defaults.push_back({field, combo(name)->currentIndex()});
            break;
        case ControlSpec::Kind::YesNo:
            // Turns the index into a truth value: item 1 gives true, item 0 gives false.
            defaults.push_back({field, combo(name)->currentIndex() == 1});
            break;
        case ControlSpec::Kind::Shown:
            break;
        }
    }
    // The 600 and 520 forms have a commission control of their own, and adding the entry below
    // would give that field twice. For Own, nothing beyond the given controls may be added.
    if (itemTypes || m_fields == PluFields::Own)
        return defaults;
    // The 770's form has a commission box too, so it needs only the fixed key attribute.
    if (m_fields == PluFields::PrinterTexts) {
        defaults.push_back({QStringLiteral("Key Attrib"), 0});
        return defaults;
    }
    // The register's own default for the one field the form has no control of.
    defaults.push_back({QStringLiteral("Commission"), 0});
    // Reached by the 750 and ZeroPrices alone: both get the commission of 0 above, and only the
    // latter has a key colour to fill.
    if (m_fields == PluFields::ZeroPrices)
        defaults.push_back({QStringLiteral("Key Attrib"), kDefaultKeyColour});
    return defaults;
}

QString TfrmEcrPrgSharp750FillPLU::PriceRefusal(const QString& field, const QString& bound) const
{
    // Both values go in through one arg() call, which replaces the two markers in a single pass,
    // so a percent sign inside the field's name is not taken for a marker.
    return QStringLiteral("%1 can not exceed $%2").arg(field, bound);
}

std::optional<std::pair<QString, QWidget*>> TfrmEcrPrgSharp750FillPLU::rangeRefusal() const
{
    // Without a program there are no ranges to ask for, so nothing is refused and OK closes the
    // form.
    if (m_prg == nullptr)
        return std::nullopt;
    for (const ControlSpec& spec : m_specs) {
        // Only Edit controls are checked. Names, lists, check boxes and Shown controls are passed
        // over, as is an Edit whose field the program gives no range for.
        QLineEdit* box = spec.kind == ControlSpec::Kind::Edit ? edit(spec.name) : nullptr;
        const std::optional<tEcrFieldRange> range =
            box != nullptr ? m_prg->GetFieldRange(spec.field) : std::nullopt;
        if (!range.has_value())
            continue;
        // A text that is no number is left to the fill, which refuses it before any row.
        const std::optional<base::Decimal> value = base::Decimal::parse(box->text().trimmed());
        if (!value.has_value())
            continue;
        const ui::NumberBounds bounds{spec.field, base::Decimal(range->low, range->places),
                                      base::Decimal(range->high, range->places), range->places};
        // The prefix would also match "Price Name 1" and "Price Shift", but those are not Edit
        // controls and have been skipped by now.
        const bool price = spec.field.startsWith(QLatin1String("Price"), Qt::CaseInsensitive);
        // Has to come before the general test, which would catch the same price and word it
        // differently. A price below its lower bound is not caught here and gets the general range
        // message.
        if (*value > bounds.high && price)
            return std::pair{PriceRefusal(spec.field, bounds.high.toString()), static_cast<QWidget*>(box)};
        if (*value > bounds.high || *value < bounds.low)
            return std::pair{ui::rangeMessage(bounds), static_cast<QWidget*>(box)};
    }
    return std::nullopt;
}

void TfrmEcrPrgSharp750FillPLU::accept()
{
    // Only the first refusal in control order is told. After correcting it the user presses OK
    // again, and the check starts over from the first control.
    if (const std::optional<std::pair<QString, QWidget*>> refusal = rangeRefusal()) {
        ui::prompter().information(refusal->first);
        refusal->second->setFocus();
        // Returning without calling the base class is what keeps the form open with its entries
        // intact.
        return;
    }
    // The class name is needed: a plain accept() would call this function again without end.
    QDialog::accept();
}

bool TfrmEcrPrgSharp750FillPLU::run()
{
    // A runner decides the result itself, so the range check takes place only if the runner calls
    // accept() on the form it is given.
    if (const Runner& runner = defaultsRunner())
        return runner(*this);
    return exec() == QDialog::Accepted;
}

void TfrmEcrPrgSharp750FillPLU::setRunner(Runner runner)
{
    // Applies to later calls of run() on this form and on the forms derived from it, until another
    // runner or an empty one is set.
    defaultsRunner() = std::move(runner);
}
