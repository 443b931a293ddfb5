#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// "Date Time": the register's clock. A send gives the register the row's date and time when
// "Computer" is 1, else the PC's clock at the moment of sending. A receive leaves "Computer"
// blank, so the register's clock read back is not sent to it again.
class tEcrPrgSharp750DateTime : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750DateTime, tEcrPrgSharp750)
public:
    // A new table holds the PC's date and time, sent as the PC's clock ("Computer" 0).
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;
};

// "Preset": one record of register-wide switches and the mode secret codes.
class tEcrPrgSharp750Preset : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750Preset, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
