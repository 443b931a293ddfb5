/*
 * Builds the option form on which a user picks the registers a report covers, and the variants of
 * it that pin some of those choices. Loading turns the owner's four numeric options into ticks in
 * a 256-row list, clicks and buttons change only the ticks, and saving turns them back into the
 * options together with option 7. A variant adds no controls: it hands a constant set of fixed
 * values to a shared middle class, which greys the matching controls when built and writes the
 * values in after each load. Registration at the end makes every concrete form available by its
 * class name.
 */
#include "models/sharp600/report_option_forms.h"

#include "comm/link/report_request.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_fnct.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"
#include "platform/ui/prompter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

using sharp::FixedOptions;

namespace {

// Option 7, the kind of register choice.
constexpr int kOpt600Registers = 7;
constexpr qint32 kOpt600StandAlone = 1;
constexpr qint32 kOpt600All = 2;
constexpr qint32 kOpt600Chosen = 4;
// The list mixes two special rows with the registers, so register n stands at item n + 1: register
// 1 is item 2 and register 254 is item 255, the last one. Code that goes from a register number to
// a row has to add that one.
constexpr int kOpt600StandAloneItem = 0;
constexpr int kOpt600AllItem = 1;
constexpr int kOpt600FirstRegisterItem = 2;
// The in-line preset: 26 fields of ten 6-character names (the last four).
constexpr int kOpt600PresetFields = 26;
// A field holds 10 x 6 = 60 characters. Twenty-five full fields name registers 1 to 250, and the
// first four names of field 26 complete the 254.
constexpr int kOpt600NamesAField = 10;
constexpr int kOpt600NameChars = 6;
constexpr int kOpt600ListHeight = 140;

constexpr int kOpt600AreaDaily = 0;
constexpr int kOpt600AreaPeriodic = 1;
constexpr int kOpt600Read = 0;
constexpr int kOpt600AllItems = 1;
constexpr int kOpt600NoPrintItem = 0;

// A member left out of an initializer stays unset, and its control then remains free for the user.
// C++ requires designated initializers to follow the order in which FixedOptions declares its
// members, so keep that order when adding one.
constexpr FixedOptions kOpt600NoZNoZero{.mode = kOpt600Read, .retrieve = kOpt600AllItems};
constexpr FixedOptions kOpt600NoArea2{.area = kOpt600AreaDaily};
constexpr FixedOptions kOpt600NoArea2NoZero{.area = kOpt600AreaDaily, .retrieve = kOpt600AllItems};
constexpr FixedOptions kOpt600NoArea2NoZNoZero{.area = kOpt600AreaDaily, .mode = kOpt600Read,
                                               .retrieve = kOpt600AllItems};
// The one set that fixes area, mode, retrieve and print together and also holds the register list
// to "Stand Alone", so nothing among these choices is left to the user.
constexpr FixedOptions kOpt600KeyCapture{.area = kOpt600AreaDaily, .mode = kOpt600Read, .retrieve = kOpt600AllItems,
                                         .print = kOpt600NoPrintItem, .standAloneOnly = true};
constexpr FixedOptions kOpt600NoArea1NoZero{.area = kOpt600AreaPeriodic, .retrieve = kOpt600AllItems};
constexpr FixedOptions kOpt600NoInline{.inLineSelection = true};
constexpr FixedOptions kOpt600NoInlineNoZero{.retrieve = kOpt600AllItems, .inLineSelection = true};
constexpr FixedOptions kOpt600NoInlineNoArea2NoZ{.area = kOpt600AreaDaily, .mode = kOpt600Read,
                                                 .inLineSelection = true};
constexpr FixedOptions kOpt600TLog{.area = kOpt600AreaPeriodic, .retrieve = kOpt600AllItems,
                                   .print = kOpt600NoPrintItem, .standAloneOnly = true};

// Gathers the four numeric options in index order. The order matters because word k carries the
// ticks of items 64k to 64k + 63.
sharp::RegisterChoice opt600Choice(const tEcrFnct& options)
{
    return {options.GetCompOpt(0), options.GetCompOpt(1), options.GetCompOpt(2), options.GetCompOpt(3)};
}

// Whether the machine's system parameters say it is one of an in-line system.
bool opt600InLine(const tEcr* model)
{
    const auto* sharpModel = dynamic_cast<const tEcrSharp*>(model);
    tEcrPrg* srv = tEcr::FindPrgByClass(model, tEcrSharp::ProgramClassOf(model, SharpProgram::Srv));
    // A machine that is not a Sharp model, or has no such program, counts as not in line, so the
    // caller keeps "Stand Alone".
    if (sharpModel == nullptr || srv == nullptr)
        return false;
    db::Table& table = srv->OpenTable();
    const QString field = sharpModel->GetInLineFields().inLine;
    // The tests run from left to right: an empty table or one without the field gives false before
    // any value is read. The result is kept in a local so that the table can be closed before
    // returning.
    const bool inLine = table.first() && table.fieldIndex(field) >= 0 && table.value(field).toBool();
    srv->CloseTable();
    return inLine;
}

} // namespace

TfmEcrRptOptSharp600::TfmEcrRptOptSharp600(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp(owner, parent),
      m_machines(new QListWidget(pnlMain())),
      m_all(new QPushButton(QStringLiteral("Check All Satellites"), pnlMain())),
      m_uncheck(new QPushButton(QStringLiteral("Uncheck All Satellites"), pnlMain())),
      m_range(new QPushButton(QStringLiteral("Check Range"), pnlMain())),
      m_from(new QSpinBox(pnlMain())),
      m_to(new QSpinBox(pnlMain()))
{
    m_machines->setObjectName(QStringLiteral("lstMachines"));
    m_all->setObjectName(QStringLiteral("btnAll"));
    m_uncheck->setObjectName(QStringLiteral("btnUncheck"));
    m_range->setObjectName(QStringLiteral("btnRange"));
    m_from->setObjectName(QStringLiteral("spnFrom"));
    m_to->setObjectName(QStringLiteral("spnTo"));
    QStringList items{QStringLiteral("Stand Alone"), QStringLiteral("All")};
    for (int n = 1; n <= kRegisters; ++n)
        items << QString::number(n);
    // The order of the captions fixes the item numbers used everywhere else: the two special rows
    // first, then the registers in ascending order.
    m_machines->addItems(items);
    for (int i = 0; i < kItems; ++i) {
        QListWidgetItem* item = m_machines->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so each row is given one
        // here and starts unticked.
        item->setCheckState(Qt::Unchecked);
    }
    // Short enough that the form with every choice fits a 1024 x 768 screen; the list scrolls.
    m_machines->setFixedHeight(kOpt600ListHeight);
    for (QSpinBox* spin : {m_from, m_to}) {
        spin->setRange(1, kRegisters);
        spin->setValue(1);
    }
    auto* registers = new QGroupBox(pnlMain());
    // Adding the list, buttons and spin boxes to this layout moves them from the main panel into
    // the group box. The group box thereby becomes their parent, which the fixed variants use to
    // grey them all at once.
    auto* grid = new QGridLayout(registers);
    grid->addWidget(m_machines, 0, 0, 1, 5);
    grid->addWidget(m_all, 1, 0, 1, 2);
    grid->addWidget(m_uncheck, 1, 2, 1, 3);
    auto* fromLabel = new QLabel(QStringLiteral("From:"), registers);
    auto* toLabel = new QLabel(QStringLiteral("To:"), registers);
    fromLabel->setObjectName(QStringLiteral("lblFrom"));
    toLabel->setObjectName(QStringLiteral("lblTo"));
    grid->addWidget(fromLabel, 2, 0);
    grid->addWidget(m_from, 2, 1);
    grid->addWidget(toLabel, 2, 2);
    grid->addWidget(m_to, 2, 3);
    grid->addWidget(m_range, 2, 4);
    addControl(registers);
    // The signal delivers an item pointer while the click rule works on row numbers, so the lambda
    // converts one to the other.
    connect(m_machines, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstMachinesClick(m_machines->row(item)); });
    connect(m_all, &QPushButton::clicked, this, &TfmEcrRptOptSharp600::btnAllClick);
    connect(m_uncheck, &QPushButton::clicked, this, &TfmEcrRptOptSharp600::btnUncheckClick);
    connect(m_range, &QPushButton::clicked, this, &TfmEcrRptOptSharp600::btnRangeClick);
}

TfmEcrRptOptSharp600::~TfmEcrRptOptSharp600() = default;

bool TfmEcrRptOptSharp600::isItemChecked(int item) const
{
    const QListWidgetItem* row = m_machines->item(item);
    // A row outside the list yields a null item and reads as unticked; setItemChecked ignores such
    // a row in the same way.
    return row != nullptr && row->checkState() == Qt::Checked;
}

void TfmEcrRptOptSharp600::setItemChecked(int item, bool checked)
{
    if (QListWidgetItem* row = m_machines->item(item))
        row->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TfmEcrRptOptSharp600::lstMachinesClick(int item)
{
    if (item == kOpt600StandAloneItem || item == kOpt600AllItem) {
        // The row is set outright instead of toggled, so clicking "Stand Alone" or "All" when it
        // is already ticked leaves it ticked and clears the rest.
        for (int i = 0; i < kItems; ++i)
            setItemChecked(i, i == item);
        return;
    }
    setItemChecked(kOpt600StandAloneItem, false);
    setItemChecked(kOpt600AllItem, false);
}

void TfmEcrRptOptSharp600::btnAllClick()
{
    // Ticks items 2 to 255 but not item 1, so the choice is saved as kind 4 with every register
    // listed, not as kind 2.
    for (int i = 0; i < kItems; ++i)
        setItemChecked(i, i >= kOpt600FirstRegisterItem);
}

void TfmEcrRptOptSharp600::btnUncheckClick()
{
    for (int i = 0; i < kItems; ++i)
        setItemChecked(i, i == kOpt600StandAloneItem);
}

void TfmEcrRptOptSharp600::btnRangeClick()
{
    // The range is added to registers already ticked. From 3 To 5 ticks items 4, 5 and 6. With
    // From above To the loop does not run, but the two special rows are still cleared below.
    for (int n = m_from->value(); n <= m_to->value(); ++n)
        setItemChecked(n + 1, true);
    setItemChecked(kOpt600StandAloneItem, false);
    setItemChecked(kOpt600AllItem, false);
}

void TfmEcrRptOptSharp600::LoadOpts()
{
    TfmEcrRptOptSharp::LoadOpts();
    const sharp::RegisterChoice choice = opt600Choice(owner());
    for (int i = 0; i < kItems; ++i)
        setItemChecked(i, sharp::isChosen(choice, i));
    // A report never given a choice is read from the stand-alone register (the request and the
    // poll index read no choice so): the form shows it ticked rather than refusing its own Accept.
    if (choice == sharp::RegisterChoice{})
        setItemChecked(kOpt600StandAloneItem, true);
    // The registers' names from the in-line preset's first row; a machine without one keeps the
    // numbers.
    tEcrPrg* preset = tEcr::FindPrgByClass(owner().Owner(), "tEcrPrgSharp600InlinePreset");
    // Leaving here skips just the captions; the ticks are already in place by now.
    if (preset == nullptr)
        return;
    db::Table& table = preset->OpenTable();
    if (table.first()) {
        int item = kOpt600FirstRegisterItem;
        for (int field = 1; field <= kOpt600PresetFields && item < kItems; ++field) {
            const QString text = table.value(QStringLiteral("Register %1").arg(field)).toString();
            // Each name is cut by position. In field 2, piece 2 is characters 12 to 17 and
            // captions item 14, register 13. A field shorter than 60 characters gives empty
            // captions for the pieces past its end.
            for (int piece = 0; piece < kOpt600NamesAField && item < kItems; ++piece, ++item)
                m_machines->item(item)->setText(text.mid(piece * kOpt600NameChars, kOpt600NameChars));
        }
    }
    preset->CloseTable();
}

void TfmEcrRptOptSharp600::SaveOpts()
{
    TfmEcrRptOptSharp::SaveOpts();
    tEcrFnct& options = owner();
    // Should both special rows be ticked, "Stand Alone" wins over "All", and either wins over
    // single registers. The ticks themselves are still stored in full below, whichever kind is
    // written.
    options.SetIntOpt(kOpt600Registers, isItemChecked(kOpt600StandAloneItem) ? kOpt600StandAlone
                                        : isItemChecked(kOpt600AllItem)      ? kOpt600All
                                                                             : kOpt600Chosen);
    sharp::RegisterChoice choice{};
    // Every item is written, ticked or not, into words that start at zero, so no tick from an
    // earlier save survives. Register 1 (item 2) lands in bit 61 of word 0 and register 254 (item
    // 255) in bit 0 of word 3.
    for (int i = 0; i < kItems; ++i)
        sharp::setChosen(choice, i, isItemChecked(i));
    for (int word = 0; word < 4; ++word)
        options.SetCompOpt(word, choice[std::size_t(word)]);
}

bool TfmEcrRptOptSharp600::AcceptAllowed()
{
    for (int i = 0; i < kItems; ++i)
        if (isItemChecked(i))
            return true;
    ui::prompter().information(QStringLiteral("Must select a Register."));
    return false;
}

TfrmEcrRptOptSharp600Fixed::TfrmEcrRptOptSharp600Fixed(tEcrFnct& owner, const FixedOptions& fixed, QWidget* parent)
    : TfmEcrRptOptSharp600(owner, parent), m_fixed(fixed)
{
    rgArea()->setEnabled(!m_fixed.area.has_value());
    rgMode()->setEnabled(!m_fixed.mode.has_value());
    RgZeroSkip()->setEnabled(!m_fixed.retrieve.has_value());
    rgPrntAtEcr()->setEnabled(!m_fixed.print.has_value());
    // The list's parent is the group box, so this greys the buttons and the range boxes along with
    // the list. The ticks can still be changed from code, which LoadOpts does.
    if (m_fixed.standAloneOnly || m_fixed.inLineSelection)
        lstMachines()->parentWidget()->setEnabled(false);
}

void TfrmEcrRptOptSharp600Fixed::LoadOpts()
{
    // The inherited load must come first, since it sets the controls from the stored options and
    // would otherwise overwrite the fixed values.
    TfmEcrRptOptSharp600::LoadOpts();
    if (m_fixed.area.has_value())
        rgArea()->setItemIndex(*m_fixed.area);
    if (m_fixed.mode.has_value())
        rgMode()->setItemIndex(*m_fixed.mode);
    if (m_fixed.retrieve.has_value())
        RgZeroSkip()->setItemIndex(*m_fixed.retrieve);
    if (m_fixed.print.has_value())
        rgPrntAtEcr()->setItemIndex(*m_fixed.print);
    if (m_fixed.standAloneOnly || m_fixed.inLineSelection)
        btnUncheckClick();
    // Has to follow the reset to "Stand Alone" above, which would clear "All" again. The click
    // rule unticks "Stand Alone" as it ticks "All", so exactly one row is left ticked.
    if (m_fixed.inLineSelection && opt600InLine(owner().Owner()))
        lstMachinesClick(kOpt600AllItem);
}

TfrmEcrRptOptSharp600NoZNoZero::TfrmEcrRptOptSharp600NoZNoZero(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp600Fixed(owner, kOpt600NoZNoZero, parent)
{
}
TfrmEcrRptOptSharp600NoArea2::TfrmEcrRptOptSharp600NoArea2(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp600Fixed(owner, kOpt600NoArea2, parent)
{
}
TfrmEcrRptOptSharp600NoArea2NoZero::TfrmEcrRptOptSharp600NoArea2NoZero(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp600Fixed(owner, kOpt600NoArea2NoZero, parent)
{
}
TfrmEcrRptOptSharp600NoArea2NoZNoZero::TfrmEcrRptOptSharp600NoArea2NoZNoZero(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp600Fixed(owner, kOpt600NoArea2NoZNoZero, parent)
{
}
TfrmEcrRptOptSharp600NoArea1_2NoZNoZero::TfrmEcrRptOptSharp600NoArea1_2NoZNoZero(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp600Fixed(owner, kOpt600KeyCapture, parent)
{
    // The new caption lasts, because loading the register names only rewrites rows from item 2 on.
    lstMachines()->item(0)->setText(QStringLiteral("Stand Alone Only"));
}
TfrmEcrRptOptSharp600NoArea1NoZero::TfrmEcrRptOptSharp600NoArea1NoZero(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp600Fixed(owner, kOpt600NoArea1NoZero, parent)
{
}
TfrmEcrRptOptSharp600NoInline::TfrmEcrRptOptSharp600NoInline(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp600Fixed(owner, kOpt600NoInline, parent)
{
}
TfrmEcrRptOptSharp600NoInlineNoZero::TfrmEcrRptOptSharp600NoInlineNoZero(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp600Fixed(owner, kOpt600NoInlineNoZero, parent)
{
}
TfrmEcrRptOptSharp600NoInlineNoArea2NoZ::TfrmEcrRptOptSharp600NoInlineNoArea2NoZ(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp600Fixed(owner, kOpt600NoInlineNoArea2NoZ, parent)
{
}
TfrmEcrRptOptSharp600TLog::TfrmEcrRptOptSharp600TLog(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp600Fixed(owner, kOpt600TLog, parent)
{
}

void registerSharp600OptionForms()
{
    // Each string must match its class name exactly, and the compiler does not check it; note that
    // this form begins with Tfm and the variants with Tfrm. TfrmEcrRptOptSharp600Fixed is not
    // registered, as its constructor needs a set of fixed values.
    registerOptionForm<TfmEcrRptOptSharp600>(QStringLiteral("TfmEcrRptOptSharp600"));
    registerOptionForm<TfrmEcrRptOptSharp600NoZNoZero>(QStringLiteral("TfrmEcrRptOptSharp600NoZNoZero"));
    registerOptionForm<TfrmEcrRptOptSharp600NoArea2>(QStringLiteral("TfrmEcrRptOptSharp600NoArea2"));
    registerOptionForm<TfrmEcrRptOptSharp600NoArea2NoZero>(QStringLiteral("TfrmEcrRptOptSharp600NoArea2NoZero"));
    registerOptionForm<TfrmEcrRptOptSharp600NoArea2NoZNoZero>(QStringLiteral("TfrmEcrRptOptSharp600NoArea2NoZNoZero"));
    registerOptionForm<TfrmEcrRptOptSharp600NoArea1_2NoZNoZero>(
        QStringLiteral("TfrmEcrRptOptSharp600NoArea1_2NoZNoZero"));
    registerOptionForm<TfrmEcrRptOptSharp600NoArea1NoZero>(QStringLiteral("TfrmEcrRptOptSharp600NoArea1NoZero"));
    registerOptionForm<TfrmEcrRptOptSharp600NoInline>(QStringLiteral("TfrmEcrRptOptSharp600NoInline"));
    registerOptionForm<TfrmEcrRptOptSharp600NoInlineNoZero>(QStringLiteral("TfrmEcrRptOptSharp600NoInlineNoZero"));
    registerOptionForm<TfrmEcrRptOptSharp600NoInlineNoArea2NoZ>(
        QStringLiteral("TfrmEcrRptOptSharp600NoInlineNoArea2NoZ"));
    registerOptionForm<TfrmEcrRptOptSharp600TLog>(QStringLiteral("TfrmEcrRptOptSharp600TLog"));
}
