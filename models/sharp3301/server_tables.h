#pragma once

#include "models/sharp750/server_table.h"

// "Server" and "Server Append" of the 3301: the 750's server tables kept in a table of the
// 3301's own, so a 3301's servers never mix with those of a 750 in the same program set. The
// 3301 reports name servers from it by this class name.
class tEcrPrgSharp3301Server : public tEcrPrgSharp750Server
{
    KV_OBJECT(tEcrPrgSharp3301Server, tEcrPrgSharp750Server)
public:
    static constexpr const char* kTableName = "tEcrPrgSharp3301Server";

    QString GetTableName() const override; // kTableName
};

// Every row of the 3301 server table, sent for the register to add to (or change in) its file.
class tEcrPrgSharp3301ServerAppend : public tEcrPrgSharp750ServerAppend
{
    KV_OBJECT(tEcrPrgSharp3301ServerAppend, tEcrPrgSharp750ServerAppend)
public:
    QString GetTableName() const override; // tEcrPrgSharp3301Server::kTableName
};
