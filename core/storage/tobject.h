#pragma once

#include <QByteArray>

#include <memory>
#include <type_traits>

class TObject;

// Class descriptor of the object store. Stored objects are found again by their class name
// (streams, object tables), so every stored class has one TClass with its exact stored name, its
// parent (for class checks) and a factory for blank instances. A blank instance is a
// default-constructed object; whoever reads it sets every field itself.
class TClass
{
public:
    using Factory = std::unique_ptr<TObject> (*)();

    TClass(const char* name, const TClass* parent, Factory factory);
    TClass(const TClass&) = delete;
    TClass& operator=(const TClass&) = delete;

    const QByteArray& Name() const { return m_name; }
    const TClass* Parent() const { return m_parent; }
    // Abstract classes (and classes without a default constructor) have no factory.
    bool IsAbstract() const { return m_factory == nullptr; }
    // nullptr for an abstract class.
    std::unique_ptr<TObject> CreateBlank() const;
    // True when this class is `other` or descends from it.
    bool InheritsFrom(const TClass& other) const;
    // The same by the class's name, for code that cannot name the class by its type.
    bool InheritsFrom(QByteArrayView name) const;

private:
    QByteArray m_name;
    const TClass* m_parent;
    Factory m_factory;
};

// Root of every object the store keeps or a container holds.
class TObject
{
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    static const TClass& StaticClass();
    virtual const TClass& ClassType() const;

    const QByteArray& ClassName() const { return ClassType().Name(); }
    bool InheritsFrom(const TClass& cls) const { return ClassType().InheritsFrom(cls); }
    template <class T> bool Is() const { return InheritsFrom(T::StaticClass()); }
};

// nullptr unless `obj` is a T (by its TClass, so a class must declare itself with KV_OBJECT).
template <class T> T* objectCast(TObject* obj)
{
    return obj != nullptr && obj->InheritsFrom(T::StaticClass()) ? static_cast<T*>(obj) : nullptr;
}
template <class T> const T* objectCast(const TObject* obj)
{
    return obj != nullptr && obj->InheritsFrom(T::StaticClass()) ? static_cast<const T*>(obj) : nullptr;
}

namespace storage_detail {
template <class T> std::unique_ptr<TObject> makeBlank()
{
    return std::make_unique<T>();
}
template <class T> constexpr TClass::Factory factoryFor()
{
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
        return nullptr;
    else
        return &makeBlank<T>;
}
} // namespace storage_detail

// In the class body:   class tMachine : public TObject { KV_OBJECT(tMachine, TObject) ... };
// In the .cpp:         KV_DEFINE_OBJECT(tMachine)
// The class name given is the stored name. The macro leaves the access at private.
#define KV_OBJECT(Class, ParentClass)                                                                        \
public:                                                                                                      \
    using inherited = ParentClass;                                                                           \
    static const TClass& StaticClass();                                                                      \
    const TClass& ClassType() const override                                                                 \
    {                                                                                                        \
        return StaticClass();                                                                                \
    }                                                                                                        \
                                                                                                             \
private:

#define KV_DEFINE_OBJECT(Class)                                                                              \
    const TClass& Class::StaticClass()                                                                       \
    {                                                                                                        \
        static_assert(std::is_base_of_v<Class::inherited, Class>, "KV_OBJECT names a wrong parent");         \
        static const TClass cls(#Class, &Class::inherited::StaticClass(),                                    \
                                storage_detail::factoryFor<Class>());                                        \
        return cls;                                                                                          \
    }
