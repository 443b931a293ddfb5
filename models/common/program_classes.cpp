#include "models/common/program_classes.h"

namespace sharp {

QByteArray ProgramClasses::of(SharpProgram role) const
{
    switch (role) {
    case SharpProgram::Srv:
        return srv;
    case SharpProgram::ZCounts:
        return zCounts;
    case SharpProgram::GrandTotal:
        return grandTotal;
    case SharpProgram::ConsolidatedGrandTotal:
        return consolidatedGrandTotal;
    case SharpProgram::InlinePreset:
        return inlinePreset;
    case SharpProgram::Plu:
        return plu;
    case SharpProgram::Dept:
        return dept;
    case SharpProgram::Employee:
        return employee;
    case SharpProgram::Server:
        return server;
    case SharpProgram::FunctionText:
        return functionText;
    }
    return {};
}

} // namespace sharp
