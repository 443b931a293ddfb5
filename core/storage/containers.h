#pragma once

#include "core/storage/compare.h"
#include "core/storage/storage_error.h"
#include "core/storage/tobject.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

struct StorageStreamers;

// Every list of objects the store keeps. A container holds items of one element class (or its
// descendants), orders and searches them with one compare function and, while OwnsObjects is
// set, frees the items that leave it. Indexes are 1-based.
class TContainer : public TObject
{
    KV_OBJECT(TContainer, TObject)
public:
    using ItemProc = std::function<void(TObject* item)>;

    const TClass* ElementClass() const { return m_elementClass; }
    void SetElementClass(const TClass* elementClass) { m_elementClass = elementClass; }
    TCompareFunc CompareFunc() const { return m_compareFunc; }
    void SetCompareFunc(TCompareFunc compareFunc) { m_compareFunc = compareFunc; }

    virtual qint32 Count() const { return m_count; }
    virtual bool IsEmpty() const { return Count() == 0; }
    virtual bool OwnsObjects() const { return m_ownsObjects; }
    virtual void SetOwnsObjects(bool owns) { m_ownsObjects = owns; }
    // Calls proc for every item in order. The item being visited may be removed by proc.
    virtual void ForEach(const ItemProc& proc) const = 0;
    virtual void Clear() = 0;

    // EInvalidObjectType unless item is an instance of ElementClass (nullptr never is).
    void CheckClass(const TObject* item) const;
    // Frees item when the container owns its items.
    void DisposeItem(TObject* item) const;

protected:
    TContainer() = default;
    TContainer(const TClass* elementClass, TCompareFunc compareFunc);

    // Through the compare function; a container without one cannot order anything.
    TCompareResult compare(const TObject* item1, const TObject* item2) const;
    // The item as T, EInvalidObjectType when it is not one.
    template <class T> static T* castItem(TObject* item)
    {
        if (item != nullptr && !item->InheritsFrom(T::StaticClass()))
            throw EInvalidObjectType();
        return static_cast<T*>(item);
    }

    qint32 m_count = 0;

private:
    friend struct StorageStreamers;

    const TClass* m_elementClass = nullptr;
    TCompareFunc m_compareFunc = nullptr;
    bool m_ownsObjects = true;
};

// A linked container with a current position.
class TNodeContainer : public TContainer
{
    KV_OBJECT(TNodeContainer, TContainer)
public:
    virtual TObject* Current() const = 0;
    virtual void ReplaceCurrent(TObject* item) = 0;
    virtual TObject* GoTo(qint32 n) = 0;
    // Takes the item (frees it later when OwnsObjects); the item becomes current.
    virtual void Add(TObject* item) = 0;
    virtual bool Remove(const TObject* item, qint32 occurrence = 1) = 0;
    // Unlinks the current item and hands it to the caller.
    virtual TObject* DetachCurrent() = 0;
    virtual void DeleteCurrent() = 0;
    virtual bool Find(const TObject* item, qint32 occurrence = 1) = 0;
    virtual bool First() = 0;
    virtual bool Last() = 0;
    virtual bool Next() = 0;
    virtual bool Prior() = 0;

    template <class T> T* CurrentAs() const { return castItem<T>(Current()); }
    template <class T> T* GoToAs(qint32 n) { return castItem<T>(GoTo(n)); }
    // Add for an owning container: the item is freed by the container, also when Add refuses it.
    template <class T> T* AddOwned(std::unique_ptr<T> item)
    {
        if (!OwnsObjects())
            throw std::logic_error("AddOwned on a container that does not own its items");
        T* raw = item.get();
        Add(raw);
        item.release();
        return raw;
    }

protected:
    using TContainer::TContainer;
};

// Doubly linked list kept in compare order.
class TOrderedList : public TNodeContainer
{
    KV_OBJECT(TOrderedList, TNodeContainer)
public:
    TOrderedList() = default;
    TOrderedList(const TClass* elementClass, TCompareFunc compareFunc);
    ~TOrderedList() override;

    void ForEach(const ItemProc& proc) const override;
    void Clear() override;

    TObject* Current() const override;
    void ReplaceCurrent(TObject* item) override;
    TObject* GoTo(qint32 n) override;
    void Add(TObject* item) override;
    bool Remove(const TObject* item, qint32 occurrence = 1) override;
    TObject* DetachCurrent() override;
    void DeleteCurrent() override;
    bool Find(const TObject* item, qint32 occurrence = 1) override;
    bool First() override;
    bool Last() override;
    bool Next() override;
    bool Prior() override;

protected:
    struct TListNode
    {
        TObject* item = nullptr;
        TListNode* prior = nullptr;
        TListNode* next = nullptr;
    };

    // Links a new node holding item before `before` (at the end when `before` is null) and makes
    // it current.
    void linkBefore(TObject* item, TListNode* before);

    TListNode* m_current = nullptr;
    TListNode* m_last = nullptr;
    TListNode* m_first = nullptr;
};

// The same list kept in insertion order; every registry and key list of the store is one.
class TUnorderedList : public TOrderedList
{
    KV_OBJECT(TUnorderedList, TOrderedList)
public:
    using TOrderedList::TOrderedList;

    // Links the item right after the current node (reading a stream back keeps its order).
    void Add(TObject* item) override;
    bool Find(const TObject* item, qint32 occurrence = 1) override;
    void Append(TObject* item);
};

// An unordered list whose Next and Prior wrap around.
class TCircularList : public TUnorderedList
{
    KV_OBJECT(TCircularList, TUnorderedList)
public:
    using TUnorderedList::TUnorderedList;

    bool Next() override;
    bool Prior() override;
};

// Stored only: a container over an inner unordered list it owns.
class TStack : public TContainer
{
    KV_OBJECT(TStack, TContainer)
public:
    TStack(); // with an empty inner list of no class, as a reader starts from
    TStack(const TClass* elementClass, TCompareFunc compareFunc);
    ~TStack() override;

    qint32 Count() const override;
    bool IsEmpty() const override;
    void SetOwnsObjects(bool owns) override;
    void ForEach(const ItemProc& proc) const override;
    void Clear() override;

    TUnorderedList& List() const { return *m_list; }

private:
    friend struct StorageStreamers;

    std::unique_ptr<TUnorderedList> m_list;
};

// A growable array of items: grows by GrowDelta only when full, keeps a Sorted flag for binary
// search, deletes by moving the last item into the hole.
class TArray : public TContainer
{
    KV_OBJECT(TArray, TContainer)
public:
    static constexpr qint32 kMaxCount = 536870911;

    TArray() = default;
    TArray(const TClass* elementClass, TCompareFunc compareFunc, qint32 capacity, qint32 growDelta);
    ~TArray() override;

    void ForEach(const ItemProc& proc) const override;
    void Clear() override;

    virtual void Put(qint32 index, TObject* item);
    TObject* Items(qint32 index) const;
    template <class T> T* ItemsAs(qint32 index) const { return castItem<T>(Items(index)); }
    qint32 Capacity() const { return m_capacity; }
    void SetCapacity(qint32 capacity);
    qint32 GrowDelta() const { return m_growDelta; }
    bool Sorted() const { return m_sorted; }

    void CheckIndex(qint32 index) const;
    // Clears Sorted when the item at index is out of order with a neighbour; never sets it.
    void CheckSorted(qint32 index);
    void Add(TObject* item);
    template <class T> T* AddOwned(std::unique_ptr<T> item)
    {
        if (!OwnsObjects())
            throw std::logic_error("AddOwned on a container that does not own its items");
        T* raw = item.get();
        Add(raw);
        item.release();
        return raw;
    }
    void Delete(qint32 index);
    // Binary search; the index of a matching item or 0.
    qint32 Find(const TObject* item) const;
    // Linear search; the first matching index or 0.
    qint32 IndexOf(const TObject* item) const;
    void Exchange(qint32 i, qint32 j);
    void Sort();

private:
    friend struct StorageStreamers;

    TObject*& at(qint32 index) { return m_items[std::size_t(index - 1)]; }
    TObject* at(qint32 index) const { return m_items[std::size_t(index - 1)]; }

    // Capacity is the logical limit that growth and EContainerIsFull follow; the vector holds
    // only what is stored, so a capacity (from code or from a stream) never forces an
    // allocation of its own size.
    std::vector<TObject*> m_items;
    qint32 m_capacity = 0;
    qint32 m_growDelta = 0;
    bool m_sorted = false;
};

// A text with an optional object (owned when OwnsObj) or a class reference (never stored).
class TStringCombo : public TObject
{
    KV_OBJECT(TStringCombo, TObject)
public:
    TStringCombo() = default;
    explicit TStringCombo(const QByteArray& text, TObject* obj = nullptr, bool ownsObj = true);
    ~TStringCombo() override;

    const QByteArray& Text() const { return m_text; }
    void SetText(const QByteArray& text) { m_text = text; }
    TObject* Obj() const { return m_obj; }
    // The previous object is freed when the combo owns it.
    void SetObj(TObject* obj);
    bool OwnsObj() const { return m_ownsObj; }
    void SetOwnsObj(bool owns) { m_ownsObj = owns; }
    const TClass* ClassRef() const { return m_classRef; }
    void SetClassRef(const TClass* cls) { m_classRef = cls; }

private:
    bool m_ownsObj = true;
    QByteArray m_text;
    TObject* m_obj = nullptr;
    const TClass* m_classRef = nullptr;
};

// Texts of two combos in the locale's collation (EInvalidObjectType for anything else).
TCompareResult CompareStringCombo(const TObject* item1, const TObject* item2);
TCompareResult CompareStringComboNoCase(const TObject* item1, const TObject* item2);
