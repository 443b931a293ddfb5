/*
 * Gives both server programs the same table name, so the append program works on the server
 * program's rows.
 */
#include "models/sharp3301/server_tables.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3301Server)
KV_DEFINE_OBJECT(tEcrPrgSharp3301ServerAppend)

QString tEcrPrgSharp3301Server::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

QString tEcrPrgSharp3301ServerAppend::GetTableName() const
{
    return QString::fromLatin1(tEcrPrgSharp3301Server::kTableName);
}
