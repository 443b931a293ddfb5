/*
 * Implements the class descriptors and the root object. Descriptors form a chain through their
 * parent pointers, and class checks walk it upwards until a match or the root's null parent.
 */
#include "core/storage/tobject.h"

TClass::TClass(const char* name, const TClass* parent, Factory factory)
    : m_name(name), m_parent(parent), m_factory(factory)
{
}

std::unique_ptr<TObject> TClass::CreateBlank() const
{
    return m_factory != nullptr ? m_factory() : nullptr;
}

bool TClass::InheritsFrom(const TClass& other) const
{
    for (const TClass* cls = this; cls != nullptr; cls = cls->m_parent) {
        // Compares addresses, which works because a descriptor cannot be copied and StaticClass
        // returns the same one on every call.
        if (cls == &other)
            return true;
    }
    return false;
}

bool TClass::InheritsFrom(QByteArrayView name) const
{
    for (const TClass* cls = this; cls != nullptr; cls = cls->m_parent) {
        if (cls->m_name == name)
            return true;
    }
    return false;
}

TObject::~TObject() = default;

const TClass& TObject::StaticClass()
{
    // A bare TObject is never stored: no factory.
    static const TClass cls("TObject", nullptr, nullptr);
    return cls;
}

const TClass& TObject::ClassType() const
{
    return StaticClass();
}
