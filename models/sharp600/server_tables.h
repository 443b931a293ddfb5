#pragma once

#include "models/sharp600/tecr_prg_sharp600.h"

#include <QString>

// "Server": the 600's servers (register file 81), three 256-character records a block: server
// and secret codes, the drawer, the rate, fifty GLU codes, the register and individual-clock
// flags, the IRC and terminal numbers and the name. The 600's reports name servers from this
// table by its class name.
//
// Characters 10 to 27 are no field: a received row sends back what the register held there (its
// kept record); a new row sends "1" at 15 and 19, "9" at 20 to 27 and "0" elsewhere.
class tEcrPrgSharp600Server : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600Server, tEcrPrgSharp600)
public:
    static constexpr const char* kTableName = "tEcrPrgSharp600Server";
    static constexpr int kGluCodes = 50;
    // "GLU1" ... "GLU50".
    static QString GluField(int n);

    QString GetTableName() const override; // kTableName

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Server Append": every row of the 600 server table, sent for the register to add to (or change
// in) its file. Offered for sending only; no 600 lists it.
class tEcrPrgSharp600ServerAppend : public tEcrPrgSharp600Server
{
    KV_OBJECT(tEcrPrgSharp600ServerAppend, tEcrPrgSharp600Server)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
protected:
    const sharp::ProgramSpec& Spec() const override;
};
