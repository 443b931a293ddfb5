#include "models/common/program_classes.h"

#include "core/storage/stream_registry.h"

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

std::vector<const TClass*> RegisteredClasses(const std::vector<QByteArray>& names)
{
    std::vector<const TClass*> classes;
    for (const QByteArray& name : names)
        if (const TClass* cls = FindStreamableClass(name))
            classes.push_back(cls);
    return classes;
}

} // namespace sharp
