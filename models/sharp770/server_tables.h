#pragma once

#include "models/sharp770/tecr_prg_sharp770.h"

#include <QStringList>

// "Server" of the 770: per server its codes, drawer, the entry it must make first, its
// guest-check and drive-through number ranges, net-sales rate, fifty guest-check numbers,
// terminal and flags, and name; two 472-character records a block. The 770's reports name
// servers from this table by its class name. The drawer is three bits of its byte: a drawer the
// bits cannot hold is refused, never sent as its low bits.
class tEcrPrgSharp770Server : public tEcrPrgSharp770
{
    KV_OBJECT(tEcrPrgSharp770Server, tEcrPrgSharp770)
public:
    static constexpr const char* kTableName = "tEcrPrgSharp770Server";
    static constexpr int kGluCodes = 50;
    // The captions of "Compulsory", by stored number.
    static const QStringList& CompulsoryItems();

    QString GetTableName() const override; // kTableName

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Server Append": every row of the 770 server table, sent for the register to add to (or change
// in) its file. Offered for sending only.
class tEcrPrgSharp770ServerAppend : public tEcrPrgSharp770Server
{
    KV_OBJECT(tEcrPrgSharp770ServerAppend, tEcrPrgSharp770Server)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
protected:
    const sharp::ProgramSpec& Spec() const override;
};
