#pragma once

#include "editing/record_forms.h"
#include "models/common/preset_form.h"
#include "models/common/setting_descriptors.h"

#include <span>

namespace ui {
class IndexCombo;
}

// "Preset": the register-wide switches and mode codes on three pages, built from the preset
// record's fields with the captions, pages and list items the form adds. "Print At Time In Out"
// has no control: it keeps what the register sent.
class TfrmEcrPrgSharp750Preset : public TFrmEcrPrgSharpPreset
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp750Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    // A preset form of another model: its controls and its caption without a program.
    TfrmEcrPrgSharp750Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                             std::span<const sharp::PresetEntry> entries, const QString& caption);
};

// "SRV Parameters": the system options on the pages "901-912", "913-919" and "920-981", one
// control for each entry of tEcrPrgSharp750Srv::FormEntries. The carrier-off wait offers the
// waits of the speed chosen, so a new speed keeps the wait's position in its list.
class TFrmEcrPrgSharp750Srv : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp750Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    void FormActivate() override;
    // The list of a field, nullptr when the field has none.
    ui::IndexCombo* list(const QString& field) const;
    // The speed list changed: the waits of the new speed at the same position.
    void cbxSRNTransSpeedChange();

    // The waits offered with speed item `speed` (none for a speed outside the list).
    static QStringList carrierWaits(int speed);

protected:
    // The system-parameter form of another model: its controls and its caption without a
    // program. A model without the line settings has no speed list to follow.
    TFrmEcrPrgSharp750Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                          std::span<const sharp::FormEntry> entries, const QString& caption);
};
