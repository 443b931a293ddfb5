#pragma once

#include "editing/record_forms.h"

// "KP Message": one message in the group "Message Text": its text (as long as the register
// keeps it), the remote printer that prints it and where on the printout ("Top", "Bottom").
class TFrmEcrPrgSharp600KPMessageFM : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp600KPMessageFM(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the form above and the listings "TFrmEcrPrgSharp600KPMessageQr" and
// "TFrmEcrPrgSharp600VPTextQr" by their class names.
void registerSharp600TextForms();
