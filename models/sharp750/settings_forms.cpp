/*
 * Builds the editors of two one-record programs, the preset and the system parameters, from tables
 * of entries instead of hand-placed controls. An entry names a field and gives its page, caption
 * and list items, and a protected constructor takes another model's entries through the same code.
 * The preset form leaves the rest to its base class. The system form turns each entry into a field
 * descriptor, hands them all over, and then keeps the carrier-off wait list in step with the speed
 * list, on activation and on each change of speed.
 */
#include "models/sharp750/settings_forms.h"

#include "models/sharp750/srv_table.h"
#include "models/sharp750/table_forms.h"
#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"

#include <QTabWidget>

namespace {

constexpr const char* kPresetPage1 = "Funciton Prohibit/Print Select/Report Skip";
constexpr const char* kPresetPage2 = "Function Select/Other";
constexpr const char* kPresetPage3 = "Secret Codes";

using sharp::PresetEntry;

// Needs its own caption because the field name is not what the user reads; such entries go on the
// first page.
constexpr PresetEntry check(const char* field, const char* caption)
{
    return {field, kPresetPage1, caption};
}
// The field name doubles as the caption, and `items` holds the list texts parted by "|".
constexpr PresetEntry choice(const char* field, const char* page, const char* items)
{
    return {field, page, field, items};
}
// There are no items here, as in check(), so the last member set to true is what tells a typed
// value from a check box.
constexpr PresetEntry edit(const char* field, const char* page)
{
    return {field, page, field, nullptr, true};
}

// Fields are named by text, so a field renamed in the preset record's layout or in its shared
// blocks must be renamed here as well.
constexpr PresetEntry kPreset[] = {
    check("Disc Entry In REG", "(-) Entry In REG Mode"),
    check("No Sale In REG", "No Sale In REG Mode"),
    check("Final In REG Zero Subttl", "Pay When Subtotal = 0"),
    check("Tip Paid In REG", "Tip Paid In REG Mode"),
    check("Trans In Out In REG", "TR In/Out In REG Mode"),
    check("OP XZ Report", "Server Report In OP X Z"),
    check("PO Operation In REG", "PO Entry In REG Mode"),
    check("Refund Return In REG", "Refund/Return Key In REG Mode"),
    check("First Last Item Void", "First Last Item Void"),
    check("Direct Void In REG", "Direct Void In REG Mode"),
    check("Indirect Void In REG", "Indirect Void In REG Mode"),
    check("Subtotal Void In REG", "Subtotal Void In REG Mode"),
    check("Void Mode In REG", "Void Mode In REG Mode"),
    check("Print Num Of Purchases", "Print Number Of Purchase"),
    check("Time Print", "Time Print"),
    check("Print GLU On Roll", "Item On Bill"),
    check("Share Print Int Dept", "Share %"),
    check("Zero Skip Server", "Server"),
    check("Zero Skip Trans", "Transaction"),
    check("Zero Skip Dept", "Department"),
    check("Zero Skip PLU", "PLU"),
    check("Zero Skip Hourly", "Hourly"),
    check("Zero Skip Daily", "Daily Net"),
    choice("Journal Select", kPresetPage1, "Full Print|Journal Select"),
    choice("Journal Letters", kPresetPage1, "Small letters|Normal letters"),
    choice("Table Number Entry", kPresetPage2, "Inhibit|Compulsory"),
    choice("Tip Entry Method", kPresetPage2, "Amount entry|Fix-rate"),
    choice("Server Drawer Assignment", kPresetPage2, "Inhibit|Compulsory"),
    choice("Shift Key Action", kPresetPage2, "Shift|Caps Lock"),
    choice("Employee Sales", kPresetPage2, "Charge Amount|Detail"),
    choice("Auto Hourly Report", kPresetPage2, "Enable|Disable"),
    choice("Drive Screen", kPresetPage2, "Auto|Manual"),
    choice("Compuls Condmt Cancel", kPresetPage2, "Mgr & Reg|Mgr"),
    choice("PLU Level Shift Type", kPresetPage2, "Auto|Manual"),
    choice("PLU Level Shift Mode", kPresetPage2, "Mgr & Reg|Mgr"),
    choice("PLU Price Shift Type", kPresetPage2, "Auto|Manual"),
    choice("PLU Price Shift Mode", kPresetPage2, "Mgr & Reg|Mgr"),
    choice("Level Returns To One", kPresetPage2, "By One Item|By One Receipt"),
    choice("Return Timing", kPresetPage2, "By One Item|By One Receipt"),
    choice("Person Number Entry", kPresetPage2, "Inhibit|Compulsory"),
    choice("Cover Count Entry", kPresetPage2, "Non compulsory|Compulsory"),
    choice("Hourly Rept Memory Type", kPresetPage2, "15 min|30 min"),
    edit("Till Timer", kPresetPage2),
    edit("Save Secret Code", kPresetPage2),
    edit("Hourly Report Start Time", kPresetPage2),
    edit("Reg Code", kPresetPage3),
    edit("PGM 1 Code", kPresetPage3),
    edit("Auto Key PGM Code", kPresetPage3),
    edit("OP XZ Code", kPresetPage3),
    edit("X1 Code", kPresetPage3),
    edit("Z1 Code", kPresetPage3),
    edit("X2 Code", kPresetPage3),
    edit("Z2 Code", kPresetPage3),
    edit("Start Up Code", kPresetPage3),
};

// These must equal the names in the system-parameter settings, because list() finds both controls
// through the table column of that name.
const QString kSpeed = QStringLiteral("SRN Trans Speed");
const QString kWait = QStringLiteral("SRN Carrier Off Wait");

} // namespace

// --- Preset --------------------------------------------------------------------------------------

TfrmEcrPrgSharp750Preset::TfrmEcrPrgSharp750Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TfrmEcrPrgSharp750Preset(AOwner, Prg, Table, Source, kPreset, QStringLiteral("Preset"))
{
}

TfrmEcrPrgSharp750Preset::TfrmEcrPrgSharp750Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source,
                                                   std::span<const sharp::PresetEntry> entries,
                                                   const QString& caption)
    : TFrmEcrPrgSharpPreset(AOwner, Prg, Table, Source, entries, caption)
{
}

// --- System parameters ---------------------------------------------------------------------------

TFrmEcrPrgSharp750Srv::TFrmEcrPrgSharp750Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp750Srv(AOwner, Prg, Table, Source, tEcrPrgSharp750Srv::FormEntries(),
                            QStringLiteral("SRV Parameters"))
{
}

// Shared by the 750's public constructor and by other models' forms. Each entry must name a field
// of the table, since its column is used directly as an index into the table's definition.
TFrmEcrPrgSharp750Srv::TFrmEcrPrgSharp750Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                             std::span<const sharp::FormEntry> entries, const QString& caption)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    // Without a program there is nothing else to title the window, so the caption given is used
    // just in that case.
    if (Prg == nullptr)
        setWindowTitle(caption);
    std::vector<ui::FieldDescriptor> editors;
    for (const sharp::FormEntry& entry : entries) {
        const QString field = QString::fromLatin1(entry.field);
        const QString caption = QString::fromLatin1(entry.caption);
        const int column = dtsToUse()->column(field);
        // The kind of the field and the presence of items together choose the control. "InLine
        // System" is logical without items and gets a check box, "Scale Entry System" has items
        // and gets an index list, and "Record Num TLog" has neither and gets the editor that
        // editorFor picks for its field.
        const bool logical = tblToUse().def().fields[std::size_t(column)].kind == db::FieldKind::Logical;
        // A logical field behind a list stores its item as the field's truth (the first false).
        ui::FieldDescriptor editor =
            entry.items != nullptr && logical ? ui::comboField(caption, column, sharp::listItems(entry.items), {false, true})
            : entry.items != nullptr          ? ui::indexComboField(caption, column, sharp::listItems(entry.items))
            : logical                         ? ui::checkBoxField(caption, column)
                                              : sharp::editorFor<tEcrPrgSharp750>(EcrPrg(), tblToUse().def(), field, caption, column);
        // An entry without a group falls back on its option text, so entries that share an option
        // stand together; the option is also shown as the note.
        const char* group = entry.group != nullptr ? entry.group : entry.option;
        editors.push_back(editor.onPage(QString::fromLatin1(entry.page))
                              .withNote(entry.option != nullptr ? QString::fromLatin1(entry.option) : QString())
                              .inGroup(group != nullptr ? QString::fromLatin1(group) : QString()));
    }
    // The editors have to be handed over before list() can find the speed control among them. A
    // model without that control gets no connection, while a model that has it must have the wait
    // list too, because the handler uses that list without a test.
    setFields(std::move(editors));
    if (ui::IndexCombo* speed = list(kSpeed))
        connect(speed, &QComboBox::currentIndexChanged, this, [this] { cbxSRNTransSpeedChange(); });
}

// Gives nullptr both for a field the table lacks and for one whose editor is not an index list,
// such as a check box, so callers can use it as a test.
ui::IndexCombo* TFrmEcrPrgSharp750Srv::list(const QString& field) const
{
    const int column = dtsToUse()->column(field);
    return column < 0 ? nullptr : qobject_cast<ui::IndexCombo*>(fieldForm()->editor(column));
}

QStringList TFrmEcrPrgSharp750Srv::carrierWaits(int speed)
{
    // At the same position the faster line waits half as long: item 1 is 6.4 msec at speed 0 and
    // 3.2 msec at speed 1. That is why a wait is carried over by position and not by its text,
    // although "3.2 msec" and "6.4 msec" occur in both lists.
    if (speed == 0)
        return {QStringLiteral("3.2 msec"), QStringLiteral("6.4 msec"), QStringLiteral("9.6 msec"),
                QStringLiteral("12.8 msec")};
    if (speed == 1)
        return {QStringLiteral("1.6 msec"), QStringLiteral("3.2 msec"), QStringLiteral("4.8 msec"),
                QStringLiteral("6.4 msec")};
    return {};
}

// Works from the stored row, whereas cbxSRNTransSpeedChange() works from what the controls show at
// that moment.
void TFrmEcrPrgSharp750Srv::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    if (QTabWidget* pages = fieldForm()->pages())
        pages->setCurrentIndex(0);
    // The waits of the speed stored, then the wait stored among them.
    ui::IndexCombo* wait = list(kWait);
    // A model without the line settings stops here, after the base activation and the return to
    // the first page.
    if (wait == nullptr || list(kSpeed) == nullptr)
        return;
    // The stored speed is first turned into a list position, and the wait's choices must be in
    // place before its stored value is set, as that value is looked up among them.
    const int speed = list(kSpeed)->choiceOf(tblToUse().value(kSpeed));
    wait->setChoices(carrierWaits(speed));
    wait->setStoredValue(tblToUse().value(kWait));
}

void TFrmEcrPrgSharp750Srv::cbxSRNTransSpeedChange()
{
    ui::IndexCombo* wait = list(kWait);
    // Read before setChoices() replaces the list. With "9.6 msec" chosen at 480 Kbps the position
    // is 2, and after a change to 1 Mbps position 2 gives "4.8 msec".
    const int position = wait->currentIndex();
    const int speed = list(kSpeed)->currentIndex();
    // A position at or past choiceCount() is not one of the listed speeds; it is passed as -1, for
    // which carrierWaits() offers nothing.
    wait->setChoices(carrierWaits(speed < list(kSpeed)->choiceCount() ? speed : -1));
    // A position beyond the end of the new list becomes -1, which leaves no wait selected.
    wait->setCurrentIndex(position < wait->count() ? position : -1);
}
