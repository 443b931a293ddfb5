#pragma once

#include "models/sharp770/tecr_prg_sharp770.h"

// "Preset" of the 770: one record of REG-mode prohibitions, function selections, print
// selections and report zero-skips, with the till timer and the screen saver time. A setting
// file (code 209), so its blocks carry byte offsets. "Hourly Rpt" is a column of the table only:
// the register's 32-character record has no place for it, so it is neither sent nor received
// and keeps what the user entered.
class tEcrPrgSharp770Preset : public tEcrPrgSharp770
{
    KV_OBJECT(tEcrPrgSharp770Preset, tEcrPrgSharp770)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
