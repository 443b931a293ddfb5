#pragma once

#include "models/sharp3300/employee_table.h"

// "Employee" of the 3301: the 3300's table with daily and weekly standard and overtime hours in
// a 68-character record. The 3301 reports and the T-LOG on a 3301 name employees from it by
// this class name.
class tEcrPrgSharp3301Employee : public tEcrPrgSharp3300Employee
{
    KV_OBJECT(tEcrPrgSharp3301Employee, tEcrPrgSharp3300Employee)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
