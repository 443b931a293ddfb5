/*
 * Keeps a map from class name to link factory, which registerLinkClass() fills and createLink()
 * searches.
 */
#include "core/model/link_registry.h"

#include <map>

namespace {

std::map<QString, LinkFactory>& links()
{
    // Built on first use, so registering during static initialisation works too.
    static std::map<QString, LinkFactory> registry;
    return registry;
}

} // namespace

void registerLinkClass(const QString& className, LinkFactory factory)
{
    links().emplace(className, std::move(factory));
}

QObject* createLink(const QString& className, QObject* owner)
{
    const auto found = links().find(className);
    return found == links().end() ? nullptr : found->second(owner);
}
