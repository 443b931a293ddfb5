#pragma once

#include "models/common/logo_editor.h"

// The bitmap editor of both 450 graphic logos (sharp::LogoEditorForm), 288 x 140. A line without
// a row shows white; OK writes lines 1 to 140, in one transaction.
class TFrmEcrPrgSharp450GraphicLogo : public sharp::LogoEditorForm
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp450GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    sharp::LogoLines LoadLines(db::Table& Table) const override;
    void StoreLines(db::Table& Table, const sharp::LogoLines& lines) const override;
};

// Registers the form above by its class name.
void registerSharp450GraphicLogoForm();
