#pragma once

#include "editing/record_forms.h"

#include <QStringList>

#include <span>

namespace sharp {

// A control of a preset form: a check box (no items), a list of two items (false, true), a list
// whose item index is the field's number (`index`), or a number edit (`edit`), bounded by
// `low` and `high` where the form narrows the field, else as the register record holds it.
struct PresetEntry
{
    const char* field;
    const char* page;
    const char* caption;
    const char* items = nullptr;
    bool edit = false;
    bool index = false;
    qint64 low = 0;
    qint64 high = -1; // below low: the record's range
    const char* group = nullptr; // the box the control sits in with its neighbours; nullptr: none
};

// `entry` in the box `group`.
constexpr PresetEntry inGroup(PresetEntry entry, const char* group)
{
    entry.group = group;
    return entry;
}

// The items of a settings form's list, written as one text separated by '|'.
QStringList listItems(const char* items);

} // namespace sharp

// "Preset" of the Sharp families: the register-wide switches and mode codes on their pages, one
// control for each entry a family states. A switch shown as a list stores its item as the
// field's truth (the first item false); as every list of the form builder, a list with no item
// chosen leaves its field as it was.
class TFrmEcrPrgSharpPreset : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    // Shows the first page after the base loads the row.
    void FormActivate() override;

protected:
    // `caption` titles a form opened on no program.
    TFrmEcrPrgSharpPreset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                          std::span<const sharp::PresetEntry> entries, const QString& caption);
};
