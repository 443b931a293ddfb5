/*
 * Maps program roles to class names and resolves lists of class names to registered classes. The
 * first is a plain choice from a family's table; the second asks the stream registry for each name
 * and keeps the order of those it finds.
 */
#include "models/common/program_classes.h"

#include "core/storage/stream_registry.h"

#include <QtGlobal>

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
    // Reached only for a role outside the cases above, which gets an empty name.
    return {};
}

std::vector<const TClass*> RegisteredClasses(const std::vector<QByteArray>& names)
{
    std::vector<const TClass*> classes;
    classes.reserve(names.size());
    for (const QByteArray& name : names) {
        const TClass* cls = FindStreamableClass(name);
        if (cls == nullptr) {
            // A registration left out: the model would come without the program, and a stored
            // machine would lose it on reading.
            qCritical("A model lists the class %s, which is not registered", name.constData());
            Q_ASSERT_X(false, "sharp::RegisteredClasses", "a listed class is not registered");
            // Needed where assertions are compiled out: the null class is skipped, so the answer
            // can be shorter than `names` and positions may not match.
            continue;
        }
        classes.push_back(cls);
    }
    return classes;
}

} // namespace sharp
