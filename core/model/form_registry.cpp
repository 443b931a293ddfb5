/*
 * Keeps two process-wide tables from class name to callback, one for runners and one for openers.
 * The public functions only pick the table; addEntry and findEntry hold the rules for both. A name
 * in one table says nothing about the other, so a form needed both ways is registered twice.
 */
#include "core/model/form_registry.h"

#include <QHash>

namespace {

QHash<QString, FormRunner>& runners()
{
    static QHash<QString, FormRunner> registry;
    return registry;
}

QHash<QString, FormOpener>& openers()
{
    static QHash<QString, FormOpener> registry;
    return registry;
}

template <class Entry>
bool addEntry(QHash<QString, Entry>& registry, const QString& className, Entry entry)
{
    if (className.isEmpty() || !entry || registry.contains(className))
        return false;
    registry.insert(className, std::move(entry));
    return true;
}

template <class Entry>
const Entry* findEntry(const QHash<QString, Entry>& registry, const QString& className)
{
    if (className.isEmpty())
        return nullptr;
    const auto it = registry.constFind(className);
    // Points into the table itself, so it must not be kept across a later registration or removal.
    return it == registry.constEnd() ? nullptr : &it.value();
}

} // namespace

bool registerForm(const QString& className, FormRunner runner)
{
    return addEntry(runners(), className, std::move(runner));
}

bool unregisterForm(const QString& className)
{
    return runners().remove(className) > 0;
}

const FormRunner* findForm(const QString& className)
{
    return findEntry(runners(), className);
}

bool registerFormOpener(const QString& className, FormOpener opener)
{
    return addEntry(openers(), className, std::move(opener));
}

bool unregisterFormOpener(const QString& className)
{
    return openers().remove(className) > 0;
}

const FormOpener* findFormOpener(const QString& className)
{
    return findEntry(openers(), className);
}
