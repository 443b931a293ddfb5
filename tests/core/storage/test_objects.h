#pragma once

#include "core/storage/compare.h"
#include "core/storage/tobject.h"

#include <QByteArray>

// Items for container and stream tests. Every live TTestItem is counted, so a test can tell
// whether a container freed what it should and nothing more.
class TTestItem : public TObject
{
    KV_OBJECT(TTestItem, TObject)
public:
    TTestItem() { ++s_live; }
    explicit TTestItem(qint32 key, QByteArray name = {}) : m_key(key), m_name(std::move(name)) { ++s_live; }
    ~TTestItem() override { --s_live; }

    qint32 m_key = 0;
    QByteArray m_name;

    static int s_live;
};

class TTestSubItem : public TTestItem
{
    KV_OBJECT(TTestSubItem, TTestItem)
public:
    using TTestItem::TTestItem;
};

class TTestOther : public TObject
{
    KV_OBJECT(TTestOther, TObject)
};

// Orders TTestItems by key.
TCompareResult CompareTestItems(const TObject* item1, const TObject* item2);
TCompareResult CompareTestItemsDescending(const TObject* item1, const TObject* item2);

// The library's classes plus the test classes (TTestItem: Integer key, String name); safe to
// call from every test.
void registerTestClasses();

// "54 50 46 30" -> bytes; spaces are ignored.
QByteArray hex(const char* spaced);
