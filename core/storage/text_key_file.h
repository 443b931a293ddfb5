#pragma once

#include "core/storage/object_database.h"

#include <QString>
#include <QStringList>

// An object file keyed by one text of its objects, under a primary unique index of the key's
// name: the machines, the scripts and the communication events. A concrete file names its table,
// class and key, and says how the key is read from and written into an object.
class TTextKeyObjectFile : public TObjectFile
{
public:
    const char* KeyField() const { return m_keyField; }

    // Stands the file on the object whose key is exactly `key`: true when found and read. The
    // key column may compare without regard to case and holds KeySize-1 characters, so only the
    // object whose own key is this one counts. The file's current object is replaced either way;
    // a row that cannot be read raises its read error (the cursor is then on that row, no object
    // is current, and Delete removes it).
    bool FindByKey(const QString& key);
    // Every key in key order, read from the key column: rows whose object cannot be read are
    // listed too, so they can be shown and deleted.
    QStringList StoredKeys();

protected:
    TTextKeyObjectFile(TObjectDatabase& database, const QByteArray& tableName, const TClass& objectClass,
                       const char* keyField, quint8 keySize);

    virtual QString KeyOf(const TObject& obj) const = 0;
    virtual void SetKey(TObject& obj, const QString& key) const = 0;

    void DefineFields() override;
    void DefineIndexes() override;
    void ObjectToFields(const TObject& obj) override;
    void FieldsToObject(TObject& obj) override;

private:
    const char* m_keyField;
    quint8 m_keySize;
};
