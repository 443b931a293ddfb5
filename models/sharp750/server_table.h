#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// The 750's server (waiter) table, register file 81: codes, drawer, the entry the server must
// make first, guest-check and drive-through number ranges, net-sales rate and name. The
// server's secret code is register data the user programs, sent as it is. Reports name servers
// from this table by its class name.
class tEcrPrgSharp750Server : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750Server, tEcrPrgSharp750)
public:
    static constexpr const char* kTableName = "tEcrPrgSharp750Server";
    // The captions of "Compulsory", by its stored number.
    static const QStringList& CompulsoryItems();

    QString GetTableName() const override; // kTableName

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Server Append": the same table sent for the register to add to (or change in) its file.
// Only the RAC1A lists it.
class tEcrPrgSharp750ServerAppend : public tEcrPrgSharp750Server
{
    KV_OBJECT(tEcrPrgSharp750ServerAppend, tEcrPrgSharp750Server)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
protected:
    const sharp::ProgramSpec& Spec() const override;
};
