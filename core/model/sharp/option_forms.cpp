/*
 * Builds the option forms of the reports and moves their choices between the controls and the
 * integer options of the owner. The base form maps four radio groups to options 1, 2, 5 and 6; the
 * in-line form adds a set of register boxes packed into option 7. Its SaveOpts and LoadOpts run
 * the base versions first, and loading ends by captioning the boxes from the preset program's
 * table. Forms with fixed choices use the two helpers at the end: DisableFixed greys the groups,
 * and LoadFixed must follow each load, which would otherwise leave the saved items checked.
 */
#include "core/model/sharp/option_forms.h"

#include "core/model/form_registry.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_fnct.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sharp {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        // The button's id is its place in the list, so the group's lookups by id work directly
        // with item indexes.
        m_buttons->addButton(button, i);
        layout->addWidget(button);
    }
    // A group with items thus starts with a choice; with an empty list this does nothing.
    setItemIndex(0);
}

int RadioGroup::count() const
{
    return int(m_buttons->buttons().size());
}

QRadioButton* RadioGroup::item(int index) const
{
    // An unknown id gives a null button, which the cast passes on as nullptr.
    return qobject_cast<QRadioButton*>(m_buttons->button(index));
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // The forms rely on an unknown index being ignored: a stored option without a matching item
    // leaves the present choice checked. Checking one button unchecks the others, as a
    // QButtonGroup is exclusive by default.
    if (QAbstractButton* button = m_buttons->button(index))
        button->setChecked(true);
}

} // namespace sharp

namespace {

// Option 2 as the register reads it, by item of the print group: the items go from "no
// printing" to "receipt", the register's values from "receipt and journal" to "none".
constexpr int kPrintValueOfItem[] = {3, 0, 2, 1};

// The inverse of the table above: value 3 is item 0, value 0 is item 1. A value outside 0..3 gives
// -1, and LoadOpts then leaves the print group alone.
int printItemOfValue(qint32 value)
{
    for (int item = 0; item < 4; ++item)
        if (kPrintValueOfItem[item] == value)
            return item;
    return -1;
}

constexpr qint32 kStandAloneBit = TfmEcrRptOptSharp::kStandAloneRegister;
constexpr qint32 kAllBit = 2;

qint32 registerBit(int n)
{
    // Bits 0 and 1 are taken by stand-alone and all, so register 1 is 4 and register 16 is 131072.
    return qint32(1) << (n + 1);
}

} // namespace

TfmEcrRptOptSharp::TfmEcrRptOptSharp(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOpt(owner, parent),
      m_mode(new sharp::RadioGroup(QStringLiteral("Mode"),
                                   {QStringLiteral("Read Reports (X)"), QStringLiteral("Reset Reports (Z)")},
                                   pnlMain())),
      m_area(new sharp::RadioGroup(
          QStringLiteral("Area to Poll"),
          {QStringLiteral("Daily ( X1/Z1 area)"), QStringLiteral("Periodic (X2/Z2 area)")}, pnlMain())),
      m_printAtEcr(new sharp::RadioGroup(QStringLiteral("Print tape at register"),
                                         {QStringLiteral("Do NOT print a report at the register"),
                                          QStringLiteral("Print report on receipt and Journal"),
                                          QStringLiteral("Print report on Journal"),
                                          QStringLiteral("Print report on receipt")},
                                         pnlMain())),
      m_zeroSkip(new sharp::RadioGroup(QStringLiteral("Retrieve"),
                                       {QStringLiteral("Zero Skip"), QStringLiteral("All Items")}, pnlMain()))
{
    m_mode->setObjectName(QStringLiteral("rgMode"));
    m_area->setObjectName(QStringLiteral("rgArea"));
    m_printAtEcr->setObjectName(QStringLiteral("rgPrntAtEcr"));
    m_zeroSkip->setObjectName(QStringLiteral("RgZeroSkip"));
    // The order of these calls is the order of the groups from top to bottom.
    addControl(m_mode);
    addControl(m_area);
    addControl(m_printAtEcr);
    addControl(m_zeroSkip);
}

TfmEcrRptOptSharp::~TfmEcrRptOptSharp() = default;

void TfmEcrRptOptSharp::addControl(QWidget* control)
{
    // The main panel's layout ends with a stretch and the button panel; controls go in order
    // before them.
    auto* layout = qobject_cast<QVBoxLayout*>(pnlMain()->layout());
    // This index is the place of the stretch. With only the stretch and the button panel present
    // it is 0, and the next control gets 1. The panel must already have its QVBoxLayout with both
    // in it.
    layout->insertWidget(layout->count() - 2, control);
}

void TfmEcrRptOptSharp::SaveOpts()
{
    tEcrFnct& options = owner();
    options.SetIntOpt(1, m_area->itemIndex());
    // With no button checked the index is -1, which has no entry in the table, so option 2 keeps
    // its former value. The other groups store their index unchanged.
    const int printItem = m_printAtEcr->itemIndex();
    if (printItem >= 0 && printItem < 4)
        options.SetIntOpt(2, kPrintValueOfItem[printItem]);
    options.SetIntOpt(5, m_mode->itemIndex());
    options.SetIntOpt(6, m_zeroSkip->itemIndex());
}

void TfmEcrRptOptSharp::LoadOpts()
{
    const tEcrFnct& options = owner();
    m_area->setItemIndex(options.GetIntOpt(1));
    const int printItem = printItemOfValue(options.GetIntOpt(2));
    if (printItem >= 0)
        m_printAtEcr->setItemIndex(printItem);
    m_mode->setItemIndex(options.GetIntOpt(5));
    m_zeroSkip->setItemIndex(options.GetIntOpt(6));
}

TfmEcrRptOptSharpInline::TfmEcrRptOptSharpInline(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp(owner, parent),
      m_consolidation(new QGroupBox(QStringLiteral("Consolidation"), pnlMain())),
      m_standAlone(new QCheckBox(QStringLiteral("Stand Alone"), m_consolidation)),
      m_all(new QCheckBox(QStringLiteral("All"), m_consolidation))
{
    m_consolidation->setObjectName(QStringLiteral("gbConsolidation"));
    m_standAlone->setObjectName(QStringLiteral("cbStandAlone"));
    m_all->setObjectName(QStringLiteral("cbAll"));
    auto* grid = new QGridLayout(m_consolidation);
    grid->addWidget(m_standAlone, 0, 0, 1, 2);
    grid->addWidget(m_all, 0, 2, 1, 2);
    for (int n = 1; n <= kRegisterCount; ++n) {
        // Two digits with a leading zero: box 1 is captioned "01" and named "cb01". Loading may
        // replace the caption, but the object name stays.
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        auto* box = new QCheckBox(number, m_consolidation);
        box->setObjectName(QStringLiteral("cb") + number);
        // Row 0 belongs to the two wide boxes and the registers follow four to a row: box 6 lands
        // in row 2, column 1, and box 16 in row 4, column 3.
        grid->addWidget(box, 1 + (n - 1) / 4, (n - 1) % 4);
        m_registers[std::size_t(n - 1)] = box;
        // clicked, not toggled: only the user's own clicks clear the other choices.
        connect(box, &QCheckBox::clicked, this, &TfmEcrRptOptSharpInline::handleRegisterClicked);
    }
    connect(m_standAlone, &QCheckBox::clicked, this, &TfmEcrRptOptSharpInline::handleStandAloneClicked);
    connect(m_all, &QCheckBox::clicked, this, &TfmEcrRptOptSharpInline::handleAllClicked);
    addControl(m_consolidation);
}

QCheckBox* TfmEcrRptOptSharpInline::cbRegister(int n) const
{
    return n >= 1 && n <= kRegisterCount ? m_registers[std::size_t(n - 1)] : nullptr;
}

void TfmEcrRptOptSharpInline::ClearRegNums()
{
    for (QCheckBox* box : m_registers)
        box->setChecked(false);
}

void TfmEcrRptOptSharpInline::handleStandAloneClicked(bool checked)
{
    // Unticking leaves the other boxes alone, so nothing at all may be ticked; SaveOpts covers
    // that case.
    if (!checked)
        return;
    m_all->setChecked(false);
    ClearRegNums();
}

void TfmEcrRptOptSharpInline::handleAllClicked(bool checked)
{
    if (!checked)
        return;
    m_standAlone->setChecked(false);
    ClearRegNums();
}

void TfmEcrRptOptSharpInline::handleRegisterClicked()
{
    // Registers can be combined with each other, so the other register boxes stay as they are.
    m_all->setChecked(false);
    m_standAlone->setChecked(false);
}

void TfmEcrRptOptSharpInline::SaveOpts()
{
    TfmEcrRptOptSharp::SaveOpts();
    qint32 selection = 0;
    // Stand-alone comes before all, and all before single registers, so the stored value never
    // mixes them. Registers 1 and 3 give 4 + 16 = 20.
    if (m_standAlone->isChecked()) {
        selection = kStandAloneBit;
    } else if (m_all->isChecked()) {
        selection = kAllBit;
    } else {
        for (int n = 1; n <= kRegisterCount; ++n)
            if (cbRegister(n)->isChecked())
                selection |= registerBit(n);
    }
    // Nothing chosen reads the register the machine is linked to.
    owner().SetIntOpt(7, selection == 0 ? kStandAloneBit : selection);
}

void TfmEcrRptOptSharpInline::LoadOpts()
{
    TfmEcrRptOptSharp::LoadOpts();
    const qint32 selection = owner().GetIntOpt(7);
    // Everything is cleared first, because the branches below tick only their own choice and would
    // leave ticks from an earlier load standing.
    m_standAlone->setChecked(false);
    m_all->setChecked(false);
    ClearRegNums();
    // The tests follow the same precedence as saving: a stored 3 ticks only "Stand Alone", while
    // 20 ticks registers 1 and 3.
    if ((selection & kStandAloneBit) != 0 || selection == 0)
        m_standAlone->setChecked(true);
    else if ((selection & kAllBit) != 0)
        m_all->setChecked(true);
    else
        for (int n = 1; n <= kRegisterCount; ++n)
            cbRegister(n)->setChecked((selection & registerBit(n)) != 0);
    // This has to come after the ticks are set, since it unticks places without a register; the
    // other way round, a stored bit could tick a greyed box.
    loadRegisterCaptions();
}

QByteArray TfmEcrRptOptSharpInline::InlinePresetClass() const
{
    return tEcrSharp::ProgramClassOf(owner().Owner(), SharpProgram::InlinePreset);
}

void TfmEcrRptOptSharpInline::loadRegisterCaptions()
{
    static const QString kNoRegister = QStringLiteral("000000");
    // Reset on each load, so that neither the early return nor a list without registers keeps an
    // earlier true.
    m_inlineRegisters = false;
    tEcrPrg* preset = tEcr::FindPrgByClass(owner().Owner(), InlinePresetClass());
    if (preset == nullptr) {
        // A model without an in-line preset has no registers to pick from: only "Stand Alone"
        // and "All" stay on offer.
        for (QCheckBox* box : m_registers) {
            // LoadOpts may just have ticked some of these. A stored 20 loses both ticks here, and
            // saving without another choice then stores 1.
            box->setChecked(false);
            box->setEnabled(false);
        }
        return;
    }
    db::Table& table = preset->OpenTable();
    // Closes the table on every way out of the function, an exception from a field read included.
    // The table reference must not be used beyond that.
    struct Closer
    {
        tEcrPrg& prg;
        ~Closer() { prg.CloseTable(); }
    } closer{*preset};
    // Without a row all captions are empty; the boxes stay enabled, but m_inlineRegisters remains
    // false.
    const bool hasRow = !table.isEmpty();
    for (int n = 1; n <= kRegisterCount; ++n) {
        QCheckBox* box = cbRegister(n);
        const QString caption =
            hasRow ? table.field(QStringLiteral("Register %1").arg(n)).asString() : QString();
        box->setText(caption);
        const bool noRegister = caption == kNoRegister;
        if (noRegister)
            box->setChecked(false);
        // Set in both directions, because an earlier load may have greyed a box that now has a
        // register.
        box->setEnabled(!noRegister);
        if (!caption.isEmpty() && !noRegister)
            m_inlineRegisters = true;
    }
}

// Sets all four groups, so one that is not fixed is enabled. The flags for the consolidation boxes
// are not read here; a form that has those boxes must apply them itself.
void sharp::DisableFixed(TfmEcrRptOptSharp& form, const FixedOptions& fixed)
{
    form.rgArea()->setEnabled(!fixed.area.has_value());
    form.rgMode()->setEnabled(!fixed.mode.has_value());
    form.RgZeroSkip()->setEnabled(!fixed.retrieve.has_value());
    form.rgPrntAtEcr()->setEnabled(!fixed.print.has_value());
}

void sharp::LoadFixed(TfmEcrRptOptSharp& form, const FixedOptions& fixed)
{
    // The test is for presence, not for the number, since item 0 is a real choice. Greyed groups
    // still accept an item set from code.
    if (fixed.area.has_value())
        form.rgArea()->setItemIndex(*fixed.area);
    if (fixed.mode.has_value())
        form.rgMode()->setItemIndex(*fixed.mode);
    if (fixed.retrieve.has_value())
        form.RgZeroSkip()->setItemIndex(*fixed.retrieve);
    if (fixed.print.has_value())
        form.rgPrntAtEcr()->setItemIndex(*fixed.print);
}

void registerSharpOptionForms()
{
    registerOptionForm<TfmEcrRptOptSharp>();
}
