#include "core/model/form_registry.h"

#include <QHash>

namespace {

QHash<QString, FormRunner>& runners()
{
    static QHash<QString, FormRunner> registry;
    return registry;
}

} // namespace

bool registerForm(const QString& className, FormRunner runner)
{
    if (className.isEmpty() || !runner || runners().contains(className))
        return false;
    runners().insert(className, std::move(runner));
    return true;
}

bool unregisterForm(const QString& className)
{
    return runners().remove(className) > 0;
}

const FormRunner* findForm(const QString& className)
{
    if (className.isEmpty())
        return nullptr;
    const auto it = runners().constFind(className);
    return it == runners().constEnd() ? nullptr : &it.value();
}
