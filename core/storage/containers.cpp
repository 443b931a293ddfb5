/*
 * Implements the store's object containers: linked lists with a current position, a stack that
 * delegates to an inner list, and an array with 1-based indexes. Order and equality come from the
 * container's compare function, and DisposeItem decides by the ownership flag whether an item that
 * leaves is deleted. The lists insert through linkBefore and remove single items through
 * DetachCurrent, which keep links, count and current position in step. The array carries a sorted
 * flag that Find demands; an addition out of order clears it, and Sort sets it again.
 */
#include "core/storage/containers.h"

#include <algorithm>

KV_DEFINE_OBJECT(TContainer)
KV_DEFINE_OBJECT(TNodeContainer)
KV_DEFINE_OBJECT(TOrderedList)
KV_DEFINE_OBJECT(TUnorderedList)
KV_DEFINE_OBJECT(TCircularList)
KV_DEFINE_OBJECT(TStack)
KV_DEFINE_OBJECT(TArray)
KV_DEFINE_OBJECT(TStringCombo)

namespace {

bool isLessOrEqual(TCompareResult r)
{
    return r == TCompareResult::Equal || r == TCompareResult::Less;
}

} // namespace

// ---- TContainer ----

TContainer::TContainer(const TClass* elementClass, TCompareFunc compareFunc)
    : m_elementClass(elementClass), m_compareFunc(compareFunc)
{
}

void TContainer::CheckClass(const TObject* item) const
{
    // A container without an element class accepts nothing, whatever the item. Null is tested
    // first because InheritsFrom is called through item.
    if (item == nullptr || m_elementClass == nullptr || !item->InheritsFrom(*m_elementClass))
        throw EInvalidObjectType();
}

void TContainer::DisposeItem(TObject* item) const
{
    if (m_ownsObjects)
        delete item;
}

TCompareResult TContainer::compare(const TObject* item1, const TObject* item2) const
{
    if (m_compareFunc == nullptr)
        throw ECompareFuncNotRegistered();
    return m_compareFunc(item1, item2);
}

// ---- TOrderedList ----

TOrderedList::TOrderedList(const TClass* elementClass, TCompareFunc compareFunc)
    : TNodeContainer(elementClass, compareFunc)
{
}

TOrderedList::~TOrderedList()
{
    TOrderedList::Clear();
}

void TOrderedList::ForEach(const ItemProc& proc) const
{
    for (TListNode* node = m_first; node != nullptr;) {
        // Read before proc runs, since proc may delete this node. proc must not remove the
        // following node, to which next already points.
        TListNode* next = node->next;
        proc(node->item);
        node = next;
    }
}

void TOrderedList::Clear()
{
    TListNode* node = m_first;
    // The list is made empty before the first item is deleted, so a destructor that looks back at
    // it meets no freed nodes.
    m_first = m_last = m_current = nullptr;
    m_count = 0;
    while (node != nullptr) {
        TListNode* next = node->next;
        DisposeItem(node->item);
        delete node;
        node = next;
    }
}

TObject* TOrderedList::Current() const
{
    if (m_current == nullptr)
        throw EContainerIsEmpty();
    return m_current->item;
}

void TOrderedList::ReplaceCurrent(TObject* item)
{
    if (m_current == nullptr)
        throw EContainerIsEmpty();
    TObject* old = m_current->item;
    m_current->item = item;
    // Replacing an item by itself must not free it.
    if (old != item)
        DisposeItem(old);
}

TObject* TOrderedList::GoTo(qint32 n)
{
    if (n < 1 || n > m_count)
        throw EInvalidIndex();
    TListNode* node;
    // Walks from the nearer end: of 10 items, number 4 is reached from the front in 3 steps and
    // number 8 from the back in 2.
    if (n < m_count / 2) {
        node = m_first;
        for (qint32 i = 1; i < n; ++i)
            node = node->next;
    } else {
        node = m_last;
        for (qint32 i = m_count; i > n; --i)
            node = node->prior;
    }
    m_current = node;
    return node->item;
}

void TOrderedList::linkBefore(TObject* item, TListNode* before)
{
    // Allocated before any link changes, so a failed allocation leaves the list as it was.
    auto* node = new TListNode{item, nullptr, before};
    if (before == nullptr) {
        node->prior = m_last;
        if (m_last != nullptr)
            m_last->next = node;
        else
            m_first = node;
        m_last = node;
    } else {
        node->prior = before->prior;
        if (before->prior != nullptr)
            before->prior->next = node;
        else
            m_first = node;
        before->prior = node;
    }
    m_current = node;
    ++m_count;
}

void TOrderedList::Add(TObject* item)
{
    CheckClass(item);
    // Before the first item the new one is less than or equal to, so equal items go first.
    TListNode* node = m_first;
    // compare runs before anything is linked, so if it throws the list is unchanged and has not
    // taken the item. Adding a 5 to 3, 5, 8 stops at the existing 5 and links in front of it.
    while (node != nullptr && !isLessOrEqual(compare(item, node->item)))
        node = node->next;
    linkBefore(item, node);
}

bool TOrderedList::Remove(const TObject* item, qint32 occurrence)
{
    CheckClass(item);
    // Find is virtual, so this also serves unordered lists with their own search. It leaves the
    // match current, and that is the node DeleteCurrent removes.
    if (!Find(item, occurrence))
        return false;
    DeleteCurrent();
    return true;
}

TObject* TOrderedList::DetachCurrent()
{
    if (m_current == nullptr)
        throw EContainerIsEmpty();
    TListNode* node = m_current;
    if (node->prior != nullptr)
        node->prior->next = node->next;
    else
        m_first = node->next;
    if (node->next != nullptr)
        node->next->prior = node->prior;
    else
        m_last = node->prior;
    // The following item becomes current, or the new last one when the tail was removed. m_last is
    // already updated here, so the position becomes null once the list is empty.
    m_current = node->next != nullptr ? node->next : m_last;
    --m_count;
    TObject* item = node->item;
    delete node;
    return item;
}

void TOrderedList::DeleteCurrent()
{
    DisposeItem(DetachCurrent());
}

bool TOrderedList::Find(const TObject* item, qint32 occurrence)
{
    CheckClass(item);
    if (occurrence < 1)
        throw EInvalidOccurrenceSought();
    // In compare order the matches sit together: the occurrence-th item not less than the
    // probe either matches or there is no such occurrence.
    qint32 seen = 0;
    for (TListNode* node = m_first; node != nullptr; node = node->next) {
        const TCompareResult r = compare(item, node->item);
        // In 3, 5, 5, 8 with probe 5, the 3 is not counted. Occurrence 2 is the second 5;
        // occurrence 3 lands on the 8, which is not Equal, and ends the search. The current
        // position moves only on a match.
        if (isLessOrEqual(r) && ++seen == occurrence) {
            if (r != TCompareResult::Equal)
                return false;
            m_current = node;
            return true;
        }
    }
    return false;
}

bool TOrderedList::First()
{
    if (m_first == nullptr)
        return false;
    m_current = m_first;
    return true;
}

bool TOrderedList::Last()
{
    if (m_last == nullptr)
        return false;
    m_current = m_last;
    return true;
}

bool TOrderedList::Next()
{
    if (m_current == nullptr || m_current->next == nullptr)
        return false;
    m_current = m_current->next;
    return true;
}

bool TOrderedList::Prior()
{
    if (m_current == nullptr || m_current->prior == nullptr)
        return false;
    m_current = m_current->prior;
    return true;
}

// ---- TUnorderedList ----

void TUnorderedList::Add(TObject* item)
{
    CheckClass(item);
    // With no current node, or with the last one current, this appends. linkBefore makes the new
    // item current, so consecutive calls keep their order.
    linkBefore(item, m_current != nullptr ? m_current->next : nullptr);
}

bool TUnorderedList::Find(const TObject* item, qint32 occurrence)
{
    CheckClass(item);
    if (occurrence < 1)
        throw EInvalidOccurrenceSought();
    qint32 seen = 0;
    for (TListNode* node = m_first; node != nullptr; node = node->next) {
        // Matches may be scattered, so only Equal results are counted and a failed search has
        // visited the whole list.
        if (compare(item, node->item) == TCompareResult::Equal && ++seen == occurrence) {
            m_current = node;
            return true;
        }
    }
    return false;
}

void TUnorderedList::Append(TObject* item)
{
    CheckClass(item);
    linkBefore(item, nullptr);
}

// ---- TCircularList ----

bool TCircularList::Next()
{
    if (m_first == nullptr)
        return false;
    // From the last item, or when nothing is current, this goes to the first; with a single item
    // it stays there.
    m_current = m_current != nullptr && m_current->next != nullptr ? m_current->next : m_first;
    return true;
}

bool TCircularList::Prior()
{
    if (m_last == nullptr)
        return false;
    m_current = m_current != nullptr && m_current->prior != nullptr ? m_current->prior : m_last;
    return true;
}

// ---- TStack ----

TStack::TStack() : m_list(std::make_unique<TUnorderedList>()) {}

TStack::TStack(const TClass* elementClass, TCompareFunc compareFunc)
    : TContainer(elementClass, compareFunc),
      m_list(std::make_unique<TUnorderedList>(elementClass, compareFunc))
{
}

TStack::~TStack()
{
    TStack::Clear();
}

qint32 TStack::Count() const
{
    return m_list->Count();
}

bool TStack::IsEmpty() const
{
    return m_list->IsEmpty();
}

void TStack::SetOwnsObjects(bool owns)
{
    // Both flags are set so that OwnsObjects() on the stack agrees with the inner list, which does
    // the freeing.
    TContainer::SetOwnsObjects(owns);
    m_list->SetOwnsObjects(owns);
}

void TStack::ForEach(const ItemProc& proc) const
{
    m_list->ForEach(proc);
}

void TStack::Clear()
{
    m_list->Clear();
}

// ---- TArray ----

namespace {
// Room set aside up front; beyond it the vector grows as items arrive.
constexpr qint32 kPreallocLimit = 4096;
} // namespace

TArray::TArray(const TClass* elementClass, TCompareFunc compareFunc, qint32 capacity, qint32 growDelta)
    : TContainer(elementClass, compareFunc), m_capacity(capacity), m_growDelta(growDelta), m_sorted(true)
{
    if (capacity < 1)
        throw EInvalidArrayCapacity();
    m_items.reserve(std::size_t(std::min(capacity, kPreallocLimit)));
}

TArray::~TArray()
{
    TArray::Clear();
}

void TArray::ForEach(const ItemProc& proc) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        proc(m_items[i]);
}

void TArray::Clear()
{
    // Swapping the items out first leaves the array empty while their destructors run.
    std::vector<TObject*> items;
    items.swap(m_items);
    m_count = 0;
    m_sorted = true;
    for (TObject* item : items)
        DisposeItem(item);
    // The logical capacity survives a Clear. It is clamped at 0 because a negative number would
    // turn into a huge size_t.
    m_items.reserve(std::size_t(std::min(std::max(m_capacity, 0), kPreallocLimit)));
}

void TArray::CheckIndex(qint32 index) const
{
    if (index < 1 || index > m_count)
        throw EInvalidIndex();
}

TObject* TArray::Items(qint32 index) const
{
    CheckIndex(index);
    return at(index);
}

void TArray::Put(qint32 index, TObject* item)
{
    CheckClass(item);
    CheckIndex(index);
    TObject* old = at(index);
    at(index) = item;
    if (old != item)
        DisposeItem(old);
    CheckSorted(index);
}

void TArray::SetCapacity(qint32 capacity)
{
    if (capacity < 1)
        throw EInvalidArrayCapacity();
    if (capacity == m_capacity)
        return;
    if (capacity < m_count)
        throw ENewArraySizeTooSmall();
    m_capacity = capacity;
    m_items.reserve(std::size_t(std::min(capacity, std::max(m_count, kPreallocLimit))));
}

void TArray::CheckSorted(qint32 index)
{
    if (m_count <= 1 || !m_sorted)
        return;
    auto outOfOrder = [this](qint32 a, qint32 b) { return compare(at(a), at(b)) == TCompareResult::Greater; };
    bool bad;
    // One changed item can break the order only with its direct neighbours. In 3, 5, 9, putting 7
    // at index 2 keeps the flag, while 10 there compares Greater than 9 and clears it.
    if (index >= m_count)
        bad = outOfOrder(m_count - 1, m_count);
    else if (index <= 1)
        bad = outOfOrder(1, 2);
    else
        bad = outOfOrder(index - 1, index) || outOfOrder(index, index + 1);
    if (bad)
        m_sorted = false;
}

void TArray::Add(TObject* item)
{
    CheckClass(item);
    if (m_count >= kMaxCount)
        throw EContainerIsFull();
    if (m_count >= m_capacity) {
        if (m_growDelta == 0)
            throw EContainerIsFull();
        // Capacity 10 with a delta of 5 becomes 15 on the eleventh item. The sum is taken in 64
        // bits because it can exceed qint32 before it is capped.
        SetCapacity(qint32(std::min<qint64>(qint64(m_capacity) + m_growDelta, kMaxCount)));
    }
    m_items.push_back(item);
    ++m_count;
    CheckSorted(m_count);
}

void TArray::Delete(qint32 index)
{
    CheckIndex(index);
    DisposeItem(at(index));
    // The last item fills the hole: 1, 2, 3, 4 without index 1 becomes 4, 2, 3, and the check
    // below clears the flag. Removing the last item creates no new pair, so nothing is checked
    // then.
    if (index < m_count)
        at(index) = m_items.back();
    m_items.pop_back();
    --m_count;
    if (index <= m_count)
        CheckSorted(index);
    if (m_count < 2)
        m_sorted = true;
}

qint32 TArray::Find(const TObject* item) const
{
    CheckClass(item);
    if (!m_sorted && m_count > 0)
        throw EArrayNotSorted();
    qint32 low = 1;
    qint32 high = m_count;
    while (low <= high) {
        const qint32 mid = low + (high - low) / 2;
        switch (compare(item, at(mid))) {
        case TCompareResult::Less:
            high = mid - 1;
            break;
        case TCompareResult::Greater:
            low = mid + 1;
            break;
        case TCompareResult::Equal:
            // Among equal items this is whichever one the halving meets: for 4 in 2, 4, 4, 4, 9 it
            // returns 3, where IndexOf returns 2.
            return mid;
        }
    }
    return 0;
}

qint32 TArray::IndexOf(const TObject* item) const
{
    CheckClass(item);
    for (qint32 i = 1; i <= m_count; ++i) {
        if (compare(at(i), item) == TCompareResult::Equal)
            return i;
    }
    return 0;
}

void TArray::Exchange(qint32 i, qint32 j)
{
    // Checked although callers pass good indexes: a bad one would write outside the storage.
    CheckIndex(i);
    CheckIndex(j);
    std::swap(at(i), at(j));
}

void TArray::Sort()
{
    // Exchange passes at shrinking distances; five items use gaps 2 and 1. Gap 1 repeats until a
    // pass finds no neighbours out of order, which is what the flag asserts. Only Greater causes a
    // swap, so equal items do not trade places endlessly, though wider gaps may reorder them. The
    // compare function has to be consistent: a pair still Greater after its swap would keep the
    // loop running.
    qint32 gap = m_count;
    while (gap > 1) {
        gap /= 2;
        bool exchanged;
        do {
            exchanged = false;
            for (qint32 i = 1; i <= m_count - gap; ++i) {
                if (compare(at(i), at(i + gap)) == TCompareResult::Greater) {
                    std::swap(at(i), at(i + gap));
                    exchanged = true;
                }
            }
        } while (exchanged);
    }
    m_sorted = true;
}

// ---- TStringCombo ----

TStringCombo::TStringCombo(const QByteArray& text, TObject* obj, bool ownsObj)
    : m_ownsObj(ownsObj), m_text(text), m_obj(obj)
{
}

TStringCombo::~TStringCombo()
{
    if (m_ownsObj)
        delete m_obj;
}

void TStringCombo::SetObj(TObject* obj)
{
    // Setting the same object again must not delete it, since the combo goes on holding it.
    if (obj == m_obj)
        return;
    if (m_ownsObj)
        delete m_obj;
    m_obj = obj;
}

namespace {

const TStringCombo& asCombo(const TObject* item)
{
    const TStringCombo* combo = objectCast<TStringCombo>(item);
    if (combo == nullptr)
        throw EInvalidObjectType();
    return *combo;
}

} // namespace

TCompareResult CompareStringCombo(const TObject* item1, const TObject* item2)
{
    return CompareStrings(asCombo(item1).Text(), asCombo(item2).Text());
}

TCompareResult CompareStringComboNoCase(const TObject* item1, const TObject* item2)
{
    return CompareTexts(asCombo(item1).Text(), asCombo(item2).Text());
}
