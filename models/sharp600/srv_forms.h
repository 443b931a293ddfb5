#pragma once

#include "models/sharp3300/settings_forms.h"

// "Srv Parameters" of a RAS1F: the 3300's form over the 600's descriptors, on its three pages
// in columns ("Split pricing counting" a list over its logical field, the T-Log count an edit
// that refuses more than its two digits). "Item Print Disp Recap", "Broadcast Comm", "SRN Carrier Off Wait"
// and "Server On Off Of CAT Term" have no control.
class TFrmEcrPrgSharp600Srv : public TFrmEcrPrgSharp3300Srv
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp600Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // The form's controls in tab order, page by page; the three tax-print switches in the box
    // "Print:".
    static std::span<const sharp::FormEntry> FormEntries();
};

// "Srv Parameters" of a RAV3B: the same form over the RAV3B's table, on six pages, each control
// with the register option digit it programs beside it. Its lists are stored with the row on OK,
// as every control is; Cancel stores none. Each activation keeps the page shown.
class TFrmEcrPrgSharp600Srv3b : public TFrmEcrPrgSharp3300Srv
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp600Srv3b(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // The form's controls in tab order, page by page.
    static std::span<const sharp::FormEntry> FormEntries();

    void FormActivate() override;
};

void registerSharp600SrvForms();
