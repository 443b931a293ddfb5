/*
 * Puts the 3300's three department programs on one 3301 table: all return the same table name, so
 * they work on the same rows.
 */
#include "models/sharp3301/dept_tables.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3301Dept)
KV_DEFINE_OBJECT(tEcrPrgSharp3301DeptAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp3301DeptCO)

QString tEcrPrgSharp3301Dept::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

QString tEcrPrgSharp3301DeptAppend::GetTableName() const
{
    return QString::fromLatin1(tEcrPrgSharp3301Dept::kTableName);
}

QString tEcrPrgSharp3301DeptCO::GetTableName() const
{
    return QString::fromLatin1(tEcrPrgSharp3301Dept::kTableName);
}

tEcrPrgSharp3300DeptCO::TransferPrograms tEcrPrgSharp3301DeptCO::DeptTransferPrograms() const
{
    // The order is department, changes-only, append.
    return {"tEcrPrgSharp3301Dept", "tEcrPrgSharp3301DeptCO", "tEcrPrgSharp3301DeptAppend"};
}
