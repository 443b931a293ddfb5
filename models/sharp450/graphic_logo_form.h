#pragma once

#include "models/common/logo_editor.h"

// The bitmap editor of both 450 graphic logos (sharp::LineRowsLogoForm), 288 x 140. A line without
// a row shows white; OK writes lines 1 to 140, in one transaction.
class TFrmEcrPrgSharp450GraphicLogo : public sharp::LineRowsLogoForm
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp450GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the form above by its class name.
void registerSharp450GraphicLogoForm();
