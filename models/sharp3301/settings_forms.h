#pragma once

#include "models/sharp3300/settings_forms.h"

// "Srv Parameters" of the 3301: the 3300's form over the 3301's descriptors (no line settings,
// its five options more).
class TFrmEcrPrgSharp3301Srv : public TFrmEcrPrgSharp3300Srv
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp3301Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The 3301's job secret codes: the 3300's list form over the 3301's 102 job areas.
class TfrmEcrPrgSharp3301SecretCode : public TfrmEcrPrgSharp3300SecretCode
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp3301SecretCode(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    // The table's 102 names, but 37 "PGM2 Data Send" and 38 "PGM2 Data Receive".
    QStringList GetList() const override;
};

void registerSharp3301Forms();
