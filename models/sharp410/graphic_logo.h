#pragma once

#include "models/common/logo_editor.h"
#include "models/common/logo_lines.h"
#include "models/sharp410/tecr_prg_sharp410.h"

// "Graphic Logo 1" of the 410: one of the register's two printed logos, 288 dots a line and up
// to 140 lines, a stream of 96 characters a line. A send covers lines 1 to the highest the table
// holds, a line without a row going white; a receive writes one row for each whole line.
class tEcrPrgSharp410GraphicLogo1 : public sharp::LogoLinesTable<tEcrPrgSharp410>
{
    KV_OBJECT(tEcrPrgSharp410GraphicLogo1, tEcrPrgSharp410)
public:
    tEcrPrgSharp410GraphicLogo1();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Graphic Logo 2": the second logo, the same lines under its own code and table.
class tEcrPrgSharp410GraphicLogo2 : public tEcrPrgSharp410GraphicLogo1
{
    KV_OBJECT(tEcrPrgSharp410GraphicLogo2, tEcrPrgSharp410GraphicLogo1)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

class tEcrPrgSharp420GraphicLogo1 : public tEcrPrgSharp410GraphicLogo1
{
    KV_OBJECT(tEcrPrgSharp420GraphicLogo1, tEcrPrgSharp410GraphicLogo1)
};

class tEcrPrgSharp420GraphicLogo2 : public tEcrPrgSharp410GraphicLogo2
{
    KV_OBJECT(tEcrPrgSharp420GraphicLogo2, tEcrPrgSharp410GraphicLogo2)
};

// The bitmap editor of the 410's and 420's logos (sharp::LineRowsLogoForm), 288 x 140.
class TFrmEcrPrgSharp410GraphicLogo : public sharp::LineRowsLogoForm
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp410GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

void registerSharp410GraphicLogos();
