#pragma once

#include "models/sharp550/tecr_prg_sharp550.h"

// "S Mode Options": the register's S-mode option records, two bytes each, numbered 901 upwards
// in the order the register sends them (the numbering runs on over the blocks). Record 902's
// "Param 1" set to 1 makes the register part of an in-line system; the link reads it under this
// class name. Each byte holds a three-bit and a four-bit parameter; bit 7 goes out as 0.
class tEcrPrgSharp550SModeOptions : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550SModeOptions, tEcrPrgSharp550)
public:
    static constexpr qint32 kFirstNumber = 901;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Inline Preset": the one record of the register's in-line system, received only: its own and
// its master's numbers, the six-digit register number and the terminal number of each of the
// sixteen positions ("000000" an empty one), and two flags. The report option form and the
// link's register list read it under this class name.
class tEcrPrgSharp550InlinePreset : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550InlinePreset, tEcrPrgSharp550)
public:
    static constexpr int kPositions = 16;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Inline Broadcast": the PC's own switch, never exchanged with the register: whether a program
// sent to the master of an in-line system is passed on to the other registers. No row, or a new
// table's, reads as off.
class tEcrPrgSharp550InlineBroadcast : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550InlineBroadcast, tEcrPrgSharp550)
public:
    // One row, the switch off, so that its form has a row to switch on.
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
