/*
 * Gives the registry one factory under the name "TdmCommSharp"; it builds a new link for the owner
 * passed in.
 */
#include "comm/link/link_classes.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/model/link_registry.h"

void registerLinkClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerLinkClass(QStringLiteral("TdmCommSharp"), [](QObject* owner) -> QObject* { return new TdmCommSharp(owner); });
}
