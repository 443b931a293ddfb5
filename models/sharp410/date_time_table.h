#pragma once

#include "models/sharp410/tecr_prg_sharp410.h"

// "Date And Time": the register's clock on the record the Sharp registers share, "Year" held as
// the year less 2000. A send gives the register the row's date and time when "Computer" is 1,
// else the PC's clock at the moment of sending. A receive leaves "Computer" blank, so the
// register's clock read back is not sent to it again. The record form is the 750's.
class tEcrPrgSharp410DateTime : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410DateTime, tEcrPrgSharp410)
public:
    // A new table holds the PC's date and time, sent as the PC's clock ("Computer" 0).
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;
};

class tEcrPrgSharp420DateTime : public tEcrPrgSharp410DateTime
{
    KV_OBJECT(tEcrPrgSharp420DateTime, tEcrPrgSharp410DateTime)
};

// Registers both classes and the 750's clock form under the 410's name.
void registerSharp410DateTime();
