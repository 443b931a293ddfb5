/*
 * Fits the shared Sharp forms to the 410 family by handing them captions, field lists and entry
 * lists. The SRV and preset forms each have a public constructor for the RCC1A entries that
 * delegates to a protected one taking the list; the 2A forms call the protected one with their own
 * entries. Their CheckRow overrides read the edited values from the current row of the model, show
 * an error for a refused value and return false. registerSharp410Forms ties each form to the class
 * name by which a program asks for it.
 */
#include "models/sharp410/table_forms.h"

#include "editing/program_form.h"
#include "models/common/setting_descriptors.h"
#include "models/sharp410/setting_tables.h"
#include "models/sharp410/status_tables.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QWidget>

namespace {

// Each pair is the caption, then the field's name in the record layout, which must match it letter
// for letter.
constexpr sharp::CounterCaption kZCounts410[] = {
    {"General Z1", "General Z1"}, {"Hourly Z1", "Hourly Z1"},   {"PLU Z", "PLU Z"},
    {"Cashier Z", "Cashier Z"},   {"PBLU Z1", "PBLU Z1"},       {"General Z2", "General Z2"},
    {"Daily Z2", "Daily Z2"},
};

// Here captions and names differ: "Overlapped Cashiers" shows the field "Cashier Over", the two
// characters at 26.
constexpr sharp::CounterCaption kFileAllocation410[] = {
    {"Departments", "Dept"},
    {"PLUs", "PLU"},
    {"PBLUs", "PBLU"},
    {"Cashiers", "Cashier"},
    {"PLU Pickup for PGM", "PLU Pickup PGM"},
    {"PLU Pickup for XZ", "PLU Pickup XZ"},
    {"Overlapped Cashiers", "Cashier Over"},
    {"KP", "KP"},
};

// The row's value of a field as the form's editors left it.
QVariant editedValue410(ui::TableModel& model, const char* field)
{
    // The edit role gives the value itself, not its display text. An invalid index yields a null
    // value, which the preset check takes as a blank.
    return model.index(model.currentRow(), model.column(QString::fromLatin1(field))).data(Qt::EditRole);
}

} // namespace

// --- Status tables ---------------------------------------------------------------------------------

TFrmEcrPrgSharp410CurrentGT::TFrmEcrPrgSharp410CurrentGT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TfrmEcrPrgSharp750GT(AOwner, Prg, Table, Source,
                           std::initializer_list<Total>{{"GT 1", "GT 1"},
                                                        {"GT 2", "GT 2"},
                                                        {"GT 3", "GT 3"},
                                                        {"Train Mode GT", "Train GT"},
                                                        {"Balance GT", "Balance GT"}},
                           true)
{
    // Set after the base constructor has run, so this title replaces any the base gave.
    setWindowTitle(QStringLiteral("Current GT"));
}

// A temporary table object supplies the field list, whatever program Prg is; it is destroyed once
// the base constructor has returned.
TFrmEcrPrgSharp410CurrentZCount::TFrmEcrPrgSharp410CurrentZCount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                 ui::TableModel* Source)
    : TFrmEcrPrgSharpZCounts(AOwner, Prg, Table, Source, tEcrPrgSharp410CurrentZCount().RecordFields(), kZCounts410)
{
    setWindowTitle(QStringLiteral("Current Z Counters"));
}

// Serves the 420 too, whose table inherits the Spec that names this form.
TFrmEcrPrgSharp410FileAllocation::TFrmEcrPrgSharp410FileAllocation(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                   ui::TableModel* Source)
    : TFrmEcrPrgSharpZCounts(AOwner, Prg, Table, Source, tEcrPrgSharp410FileAllocation().RecordFields(),
                             kFileAllocation410)
{
    setWindowTitle(QStringLiteral("File Allocation"));
}

// --- SRV Parameters --------------------------------------------------------------------------------

TFrmEcrPrgSharp410SrvParameter::TFrmEcrPrgSharp410SrvParameter(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                               ui::TableModel* Source)
    : TFrmEcrPrgSharp410SrvParameter(AOwner, Prg, Table, Source, tEcrPrgSharp410SRVParameter::FormEntries())
{
    // The delegated constructor has finished by now, so the editors can be looked up; a column
    // without an editor is passed over. This stands here and not in the protected constructor
    // because the 2A form goes through that one and must keep its "Tare Entry" editable.
    const int tare = dtsToUse()->column(QStringLiteral("Tare Entry"));
    if (QWidget* editor = fieldForm()->editor(tare))
        editor->setEnabled(false);
}

// What both register types need belongs in this constructor. The span does not own its entries, so
// a caller must pass a list that outlives the form's use of it.
TFrmEcrPrgSharp410SrvParameter::TFrmEcrPrgSharp410SrvParameter(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                               ui::TableModel* Source,
                                                               std::span<const sharp::FormEntry> entries)
    : TFrmEcrPrgSharp750Srv(AOwner, Prg, Table, Source, entries, QStringLiteral("SRV Parameters"))
{
}

bool TFrmEcrPrgSharp410SrvParameter::CheckRow()
{
    ui::TableModel& model = *dtsToUse();
    // The three methods are judged in one call. An empty answer means they are accepted; otherwise
    // the answer is itself the message for the user.
    const QString refusal =
        sharp::SrvCodes::TaxMethodRefusal(editedValue410(model, "Tax 1 2 Method"), editedValue410(model, "Tax 3 Method"),
                                          editedValue410(model, "Tax 4 Method"));
    if (refusal.isEmpty())
        return true;
    ui::prompter().error(refusal);
    return false;
}

// CheckRow is inherited, so the same tax method rule holds for this form.
TFrmEcrPrgSharp410SrvParameter2A::TFrmEcrPrgSharp410SrvParameter2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                   ui::TableModel* Source)
    : TFrmEcrPrgSharp410SrvParameter(AOwner, Prg, Table, Source, tEcrPrgSharp410SRVParameter2A::FormEntries())
{
}

// --- Preset Options --------------------------------------------------------------------------------

TFrmEcrPrgSharp410Preset::TFrmEcrPrgSharp410Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgSharp410Preset(AOwner, Prg, Table, Source, tEcrPrgSharp410Preset::FormEntries())
{
}

// Adds no behaviour of its own; the entry list alone separates the RCC1A form from the 2A one.
TFrmEcrPrgSharp410Preset::TFrmEcrPrgSharp410Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source, std::span<const sharp::PresetEntry> entries)
    : TfrmEcrPrgSharp750Preset(AOwner, Prg, Table, Source, entries, QStringLiteral("Preset Options"))
{
}

// Static, so the text can be had without building a form. Its limits must be kept in step with
// those CheckRow tests.
QString TFrmEcrPrgSharp410Preset::PowerSavingTimeMessage()
{
    return QStringLiteral("Value for Power Saving Time must be between 1 and 254 \n\ror equal to 999 to disable.");
}

bool TFrmEcrPrgSharp410Preset::CheckRow()
{
    // The null test has to come first, because a null value converts to 0 and would be refused as
    // out of range. So blank, 1, 254 and 999 pass, while 0, 255 and 998 are refused; text that is
    // no number also converts to 0 and is refused.
    const QVariant time = editedValue410(*dtsToUse(), "Power Saving Time");
    // 999 turns power saving off; a blank time is the register's to keep.
    if (time.isNull() || time.toLongLong() == 999 || (time.toLongLong() >= 1 && time.toLongLong() <= 254))
        return true;
    ui::prompter().error(PowerSavingTimeMessage());
    return false;
}

// The power-saving time is checked here as well, by the inherited CheckRow.
TFrmEcrPrgSharp410Preset2A::TFrmEcrPrgSharp410Preset2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgSharp410Preset(AOwner, Prg, Table, Source, tEcrPrgSharp410Preset2A::FormEntries())
{
}

// The names are plain strings, so the compiler cannot notice one that differs from the form name
// in a program's Spec. The stack report and tax table forms are registered with their own tables
// instead.
void registerSharp410Forms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp410CurrentGT>(QStringLiteral("TFrmEcrPrgSharp410CurrentGT"));
    registerMaintenanceForm<TFrmEcrPrgSharp410CurrentZCount>(QStringLiteral("TFrmEcrPrgSharp410CurrentZCount"));
    registerMaintenanceForm<TFrmEcrPrgSharp410FileAllocation>(QStringLiteral("TFrmEcrPrgSharp410FileAllocation"));
    registerMaintenanceForm<TFrmEcrPrgSharp410SrvParameter>(QStringLiteral("TFrmEcrPrgSharp410SrvParameter"));
    registerMaintenanceForm<TFrmEcrPrgSharp410SrvParameter2A>(QStringLiteral("TFrmEcrPrgSharp410SrvParameter2A"));
    registerMaintenanceForm<TFrmEcrPrgSharp410Preset>(QStringLiteral("TFrmEcrPrgSharp410Preset"));
    registerMaintenanceForm<TFrmEcrPrgSharp410Preset2A>(QStringLiteral("TFrmEcrPrgSharp410Preset2A"));
}
