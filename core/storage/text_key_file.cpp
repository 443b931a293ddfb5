/*
 * Implements an object file whose only column of its own is a text key, which is also its primary
 * unique index. Concrete files supply KeyOf and SetKey, and the code here converts between their
 * Unicode text and the Windows-1252 column.
 */
#include "core/storage/text_key_file.h"

#include "core/storage/bde_driver.h"
#include "platform/base/codepage.h"
#include "platform/db/query.h"

// keyField is kept as a pointer, so its text must outlive the file. Virtual calls made during
// construction reach this class's overrides, not those of a concrete file.
TTextKeyObjectFile::TTextKeyObjectFile(TObjectDatabase& database, const QByteArray& tableName,
                                       const TClass& objectClass, const char* keyField, quint8 keySize)
    : TObjectFile(database, tableName, objectClass), m_keyField(keyField), m_keySize(keySize)
{
    // The fields and the index need only what this class holds, so they are defined here.
    Define();
}

void TTextKeyObjectFile::DefineFields()
{
    AddField(m_keyField, TOdbFieldType::String, m_keySize);
}

void TTextKeyObjectFile::DefineIndexes()
{
    AddIndex(m_keyField, ixPrimary | ixUnique, {m_keyField});
}

void TTextKeyObjectFile::ObjectToFields(const TObject& obj)
{
    FieldByName(m_keyField).SetAsString(base::toWin1252(KeyOf(obj)));
}

void TTextKeyObjectFile::FieldsToObject(TObject& obj)
{
    SetKey(obj, base::fromWin1252(FieldByName(m_keyField).AsString()));
}

bool TTextKeyObjectFile::FindByKey(const QString& key)
{
    SetIndexName(m_keyField);
    // The key is handed to the search inside a blank object, so the object class must have a
    // factory: the result is dereferenced at once.
    const std::unique_ptr<TObject> probe = ObjectClass().CreateBlank();
    SetKey(*probe, key);
    SetCurrent(probe.get());
    return Find() && KeyOf(Current()) == key;
}

QStringList TTextKeyObjectFile::StoredKeys()
{
    // With any other driver the list is empty, whatever the table holds.
    auto* driver = dynamic_cast<TBdeOdbDriver*>(&Database().Driver());
    if (driver == nullptr)
        return {};
    db::Query query(driver->Connection());
    const QString key = db::Query::quoteIdentifier(QString::fromLatin1(m_keyField));
    query.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                      .arg(key, db::Query::quoteIdentifier(base::fromWin1252(TableName()))));
    query.exec();
    QStringList keys;
    while (query.next())
        keys.append(query.value(0).toString());
    return keys;
}
