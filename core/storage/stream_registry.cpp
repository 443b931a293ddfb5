/*
 * Keeps the process-wide tables that link class names to stream procedures and compare functions
 * to names. Registration fills them and nothing removes an entry, so the stream code can look
 * names up at any later time and keep the references it gets.
 */
#include "core/storage/stream_registry.h"

#include "core/storage/storage_error.h"

#include <QHash>

#include <deque>

namespace {

// Created on first use; entries keep their registration order.
struct Registries
{
    std::deque<TStreamableInterface> classes; // entries stay put while readers use them
    // Maps a name to its position in classes; positions stay valid because entries are only
    // appended.
    QHash<QByteArray, std::size_t> classIndex;
    // Serves the lookup from function to name, where order matters; compareByName serves the
    // opposite direction. Both are filled together.
    std::vector<std::pair<QByteArray, TCompareFunc>> compareFuncs;
    QHash<QByteArray, TCompareFunc> compareByName;
};

Registries& registries()
{
    static Registries r;
    return r;
}

} // namespace

void RegisterStreamable(const TClass& cls, std::vector<TObjectReadProc> readers,
                        std::vector<TObjectWriteProc> writers)
{
    Registries& r = registries();
    if (r.classIndex.contains(cls.Name()))
        throw EDuplicateRegisteredClass();
    // Version() is 16 bits wide, so 65536 writers would wrap to version 0. The check precedes both
    // insertions, and a refused class leaves no trace.
    if (writers.size() > 0xFFFF)
        throw std::length_error("too many layout versions");
    // The size before the append is the new entry's position: 0 for the first class.
    r.classIndex.insert(cls.Name(), r.classes.size());
    // Only the address of cls is kept, so the descriptor must outlive the registry's use.
    r.classes.push_back({cls.Name(), &cls, std::move(readers), std::move(writers)});
}

const TStreamableInterface& FindStreamable(const QByteArray& className)
{
    Registries& r = registries();
    const auto it = r.classIndex.constFind(className);
    if (it == r.classIndex.constEnd())
        throw EClassNotRegistered();
    return r.classes[*it];
}

const TClass* GetStreamableClass(const QByteArray& className)
{
    return FindStreamable(className).Class;
}

const TClass* FindStreamableClass(const QByteArray& className)
{
    Registries& r = registries();
    const auto it = r.classIndex.constFind(className);
    return it == r.classIndex.constEnd() ? nullptr : r.classes[*it].Class;
}

void RegisterCompareFunc(const QByteArray& name, TCompareFunc func)
{
    Registries& r = registries();
    if (r.compareByName.contains(name))
        throw EDuplicateCompareFunc();
    r.compareByName.insert(name, func);
    r.compareFuncs.emplace_back(name, func);
}

TCompareFunc GetCompareFunc(const QByteArray& name)
{
    Registries& r = registries();
    const auto it = r.compareByName.constFind(name);
    if (it == r.compareByName.constEnd())
        throw ECompareFuncNotRegistered();
    return *it;
}

QByteArray GetCompareFuncName(TCompareFunc func)
{
    if (func != nullptr) {
        for (const auto& [name, registered] : registries().compareFuncs) {
            if (registered == func)
                return name;
        }
    }
    throw ECompareFuncNotRegistered();
}
