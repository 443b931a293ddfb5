#pragma once

#include "models/sharp3300/dept_table.h"

// The 3301's departments: the 3300's three programs on the 3301's own table. The append program
// is the department step of the 3301's keyboard send chain; "changes only" weighs the transfers
// of the 3301's own department programs.
class tEcrPrgSharp3301Dept : public tEcrPrgSharp3300Dept
{
    KV_OBJECT(tEcrPrgSharp3301Dept, tEcrPrgSharp3300Dept)
public:
    static constexpr const char* kTableName = "tEcrPrgSharp3301Dept";

    QString GetTableName() const override; // kTableName
};

class tEcrPrgSharp3301DeptAppend : public tEcrPrgSharp3300DeptAppend
{
    KV_OBJECT(tEcrPrgSharp3301DeptAppend, tEcrPrgSharp3300DeptAppend)
public:
    QString GetTableName() const override; // tEcrPrgSharp3301Dept::kTableName
};

class tEcrPrgSharp3301DeptCO : public tEcrPrgSharp3300DeptCO
{
    KV_OBJECT(tEcrPrgSharp3301DeptCO, tEcrPrgSharp3300DeptCO)
public:
    QString GetTableName() const override; // tEcrPrgSharp3301Dept::kTableName
    // The 3301's department, changes-only and append programs.
    TransferPrograms DeptTransferPrograms() const override;
};
