#pragma once

#include "core/storage/containers.h"
#include "core/storage/extended.h"
#include "core/storage/storage_error.h"
#include "core/storage/tobject.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

// The object database: objects of one class per table, each row holding the object's key values
// in typed columns and the whole object as an object stream in the column "Object". A
// TObjectFile subclass per table says which key fields and indexes it has; a TOdbDriver does the
// storage; a TObjectDatabase binds a driver to one database name.

// Failures of the object database. The message is the class's own name, then, when there is a
// detail, "." and one carriage return and the detail: "EOdbKeyViolation.\rMachineId".
class EOdbError : public EStorageError
{
public:
    EOdbError(const char* className, const QString& detail);
    const QString& detail() const { return m_detail; }

private:
    QString m_detail;
};

#define KV_ODB_ERROR_CLASS(Name)                                                                             \
    class Name : public EOdbError                                                                            \
    {                                                                                                        \
    public:                                                                                                  \
        explicit Name(const QString& detail = {}) : EOdbError(#Name, detail) {}                              \
    };

KV_ODB_ERROR_CLASS(EOdbTransactionNotSupported)
KV_ODB_ERROR_CLASS(EOdbFileLockingNotSupported)
KV_ODB_ERROR_CLASS(EOdbObjectLockingNotSupported)
KV_ODB_ERROR_CLASS(EOdbFieldTypeNotSupported)
KV_ODB_ERROR_CLASS(EOdbInvalidFieldType)
KV_ODB_ERROR_CLASS(EOdbInvalidObjectFileHandle)
KV_ODB_ERROR_CLASS(EOdbDatabaseNotOpened)
KV_ODB_ERROR_CLASS(EOdbObjectFileNotPositioned)
KV_ODB_ERROR_CLASS(EOdbFieldsNotComparable)
KV_ODB_ERROR_CLASS(EOdbFieldDoesNotExist)
KV_ODB_ERROR_CLASS(EOdbIndexDoesNotExist)
KV_ODB_ERROR_CLASS(EOdbKeyViolation)
KV_ODB_ERROR_CLASS(EOdbDriverAlreadyRegistered)

enum class TOdbFieldType : quint8 { String = 0, Float = 1, Integer = 2, AutoInc = 3 };

// A key field: its name, type and current value. A string's value is a length byte followed by
// up to Size-1 characters; floats are 10-byte extended values; integers 4 bytes.
class TOdbField : public TObject
{
    KV_OBJECT(TOdbField, TObject)
public:
    TOdbField() = default;
    TOdbField(const QByteArray& name, TOdbFieldType type, quint8 size);

    const QByteArray& Name() const { return m_name; }
    TOdbFieldType FieldType() const { return m_type; }
    quint8 Size() const { return m_size; }
    const QByteArray& Value() const { return m_value; }

    virtual QByteArray AsString() const;
    // The text is cut to Size-1 characters.
    virtual void SetAsString(const QByteArray& text);
    virtual Extended AsFloat() const;
    virtual void SetAsFloat(const Extended& value);
    // Integer and auto-increment fields alike.
    virtual qint32 AsInteger() const;
    virtual void SetAsInteger(qint32 value);

    bool IsInteger() const { return m_type == TOdbFieldType::Integer || m_type == TOdbFieldType::AutoInc; }
    // EOdbFieldsNotComparable unless the types match (integer and auto-increment match).
    bool SameValue(const TOdbField& other) const;

private:
    friend struct OdbStreamers;
    void checkType(TOdbFieldType type) const;

    QByteArray m_name;
    TOdbFieldType m_type = TOdbFieldType::String;
    quint8 m_size = 0;
    QByteArray m_value;
};

enum TOdbIndexOption : quint8 {
    ixPrimary = 1,
    ixUnique = 2,
    ixCaseInsensitive = 4,
    ixDescending = 8,
};

class TOdbIndex : public TObject
{
    KV_OBJECT(TOdbIndex, TObject)
public:
    TOdbIndex();
    TOdbIndex(const QByteArray& name, quint8 options, const QList<QByteArray>& fieldNames);
    ~TOdbIndex() override;

    const QByteArray& Name() const { return m_name; }
    quint8 Options() const { return m_options; }
    bool HasOption(TOdbIndexOption option) const { return (m_options & option) != 0; }
    const TUnorderedList& FieldNameList() const { return *m_fieldNames; }
    QList<QByteArray> FieldNameValues() const;
    // The field names joined by the separator.
    QByteArray FieldNames(char separator) const;

private:
    friend struct OdbStreamers;

    std::unique_ptr<TUnorderedList> m_fieldNames;
    quint8 m_options = 0;
    QByteArray m_name;
};

class TObjectDatabase;
class TObjectFile;

// A driver's own row position, for bookmarks.
class TOdbDriverBookmark
{
public:
    virtual ~TOdbDriverBookmark() = default;
};

// A driver's open table.
class TOdbDriverTable
{
public:
    virtual ~TOdbDriverTable() = default;
};

// One entry of the driver's handle table.
class TObjectFileData : public TObject
{
    KV_OBJECT(TObjectFileData, TObject)
public:
    TObjectFileData() = default;
    TObjectFileData(qint32 handle, std::unique_ptr<TOdbDriverTable> data);
    ~TObjectFileData() override;

    qint32 Handle = 0;
    std::unique_ptr<TOdbDriverTable> Data;
};

// The storage behind an object database. The public entry points check that the database is
// open and that a handle is open, then call the driver's own operation.
class TOdbDriver
{
public:
    explicit TOdbDriver(const QString& name);
    virtual ~TOdbDriver();
    TOdbDriver(const TOdbDriver&) = delete;
    TOdbDriver& operator=(const TOdbDriver&) = delete;

    const QString& Name() const { return m_name; }
    bool Opened() const { return m_opened; }

    virtual bool NeedsKeyCheckOnAdd() const { return false; }
    virtual bool NeedsKeyCheckOnUpdate() const { return false; }
    virtual void StartTransaction();
    virtual void Commit();
    virtual void Rollback();
    virtual bool SupportsFieldType(TOdbFieldType type) const = 0;

    void Open(const QString& server, const QString& user, const QString& password);
    void Close();

    qint32 OpenFile(const QByteArray& tableName, const TObjectFile& file);
    qint32 OpenFileExclusive(const QByteArray& tableName, const TObjectFile& file);
    void CloseFile(qint32 handle);
    void DeleteFile(const QByteArray& tableName);
    void CreateFile(const QByteArray& tableName, const TObjectFile& file);
    // Auto-increment values the storage gave the row come back in `fields`.
    void Insert(qint32 handle, TUnorderedList& fields, const QByteArray& stream);
    void Update(qint32 handle, TUnorderedList& fields, const QByteArray& stream);
    void Delete(qint32 handle);
    QByteArray GetIndexName(qint32 handle);
    void SetIndexName(qint32 handle, const QByteArray& name);
    QByteArray ReadObject(qint32 handle);
    bool LockCurrent(qint32 handle);
    void UnlockCurrent(qint32 handle);
    bool Next(qint32 handle);
    bool Prior(qint32 handle);
    bool First(qint32 handle);
    bool Last(qint32 handle);
    bool FindKey(qint32 handle, const TUnorderedList& fields, const TOdbIndex& index);
    bool FindNearest(qint32 handle, const TUnorderedList& fields, const TOdbIndex& index);
    qint32 RecordCount(qint32 handle);
    std::unique_ptr<TOdbDriverBookmark> GetBookmark(qint32 handle);
    void GotoBookmark(qint32 handle, const TOdbDriverBookmark& bookmark);
    bool IsEmpty(qint32 handle);
    void Pack(qint32 handle);

protected:
    virtual void DoOpen(const QString& server, const QString& user, const QString& password) {}
    virtual void DoClose() {}

    virtual std::unique_ptr<TOdbDriverTable> DoOpenFile(const QByteArray& tableName,
                                                        const TObjectFile& file) = 0;
    virtual std::unique_ptr<TOdbDriverTable> DoOpenFileExclusive(const QByteArray& tableName,
                                                                 const TObjectFile& file);
    virtual void DoDeleteFile(const QByteArray& tableName) = 0;
    virtual void DoCreateFile(const QByteArray& tableName, const TObjectFile& file) = 0;
    virtual void DoInsert(TOdbDriverTable& table, TUnorderedList& fields, const QByteArray& stream) = 0;
    virtual void DoUpdate(TOdbDriverTable& table, TUnorderedList& fields, const QByteArray& stream) = 0;
    virtual void DoDelete(TOdbDriverTable& table) = 0;
    virtual QByteArray DoGetIndexName(TOdbDriverTable& table) = 0;
    virtual void DoSetIndexName(TOdbDriverTable& table, const QByteArray& name) = 0;
    virtual QByteArray DoReadObject(TOdbDriverTable& table) = 0;
    virtual bool DoLockCurrent(TOdbDriverTable& table);
    virtual void DoUnlockCurrent(TOdbDriverTable& table);
    virtual bool DoNext(TOdbDriverTable& table) = 0;
    virtual bool DoPrior(TOdbDriverTable& table) = 0;
    virtual bool DoFirst(TOdbDriverTable& table) = 0;
    virtual bool DoLast(TOdbDriverTable& table) = 0;
    virtual bool DoFindKey(TOdbDriverTable& table, const TUnorderedList& fields, const TOdbIndex& index) = 0;
    virtual bool DoFindNearest(TOdbDriverTable& table, const TUnorderedList& fields,
                               const TOdbIndex& index) = 0;
    virtual qint32 DoRecordCount(TOdbDriverTable& table) = 0;
    virtual std::unique_ptr<TOdbDriverBookmark> DoGetBookmark(TOdbDriverTable& table) = 0;
    virtual void DoGotoBookmark(TOdbDriverTable& table, const TOdbDriverBookmark& bookmark) = 0;
    virtual bool DoIsEmpty(TOdbDriverTable& table) { return DoRecordCount(table) == 0; }
    virtual void DoPack(TOdbDriverTable& table) {}

private:
    void checkOpened() const;
    TOdbDriverTable& table(qint32 handle);
    qint32 addHandle(std::unique_ptr<TOdbDriverTable> data);

    QString m_name;
    bool m_opened = false;
    // Open tables by handle, kept sorted so a handle is found by binary search.
    TArray m_handles;
};

// A database name bound to its driver, with the object files created on it.
class TObjectDatabase
{
public:
    explicit TObjectDatabase(std::unique_ptr<TOdbDriver> driver);
    ~TObjectDatabase();
    TObjectDatabase(const TObjectDatabase&) = delete;
    TObjectDatabase& operator=(const TObjectDatabase&) = delete;

    TOdbDriver& Driver() const { return *m_driver; }
    // A failing open leaves the database closed.
    void Open(const QString& server = {}, const QString& user = {}, const QString& password = {});
    // Closes every open file on it first.
    void Close();
    bool IsOpen() const { return m_driver->Opened(); }

private:
    friend class TObjectFile;
    std::unique_ptr<TOdbDriver> m_driver;
    std::vector<TObjectFile*> m_files;
};

// A bookmark of an object file: its index name and the driver's position.
class TOdbBookmark
{
public:
    TOdbBookmark(QByteArray indexName, std::unique_ptr<TOdbDriverBookmark> driverBookmark)
        : IndexName(std::move(indexName)), DriverBookmark(std::move(driverBookmark))
    {
    }
    QByteArray IndexName;
    std::unique_ptr<TOdbDriverBookmark> DriverBookmark;
};

// One table of objects of one class. A concrete file declares its key fields and indexes in
// DefineFields and DefineIndexes and copies key values in ObjectToFields; its constructor ends
// with Define(), which runs them (a base constructor cannot call a subclass's overrides).
class TObjectFile
{
public:
    virtual ~TObjectFile();
    TObjectFile(const TObjectFile&) = delete;
    TObjectFile& operator=(const TObjectFile&) = delete;

    TObjectDatabase& Database() const;
    const QByteArray& TableName() const { return m_tableName; }
    const TClass& ObjectClass() const { return m_objectClass; }
    const TUnorderedList& Fields() const { return *m_fields; }
    const TUnorderedList& Indexes() const { return *m_indexes; }
    TOdbField& FieldByName(const QByteArray& name) const;
    const TOdbIndex* IndexByName(const QByteArray& name) const;

    TOdbField& AddField(const QByteArray& name, TOdbFieldType type, quint8 size);
    void AddIndex(const QByteArray& name, quint8 options, const QList<QByteArray>& fieldNames);

    void CreateFile();
    // Stands on the first row and reads it. Opens whatever the rows hold: a first row whose
    // object cannot be read leaves no object current; only the engine's failures fail the open,
    // and they leave the file closed.
    void Open();
    void Close();
    bool IsOpen() const { return m_handle != 0; }
    qint32 Handle() const { return m_handle; }
    qint32 RecordCount();
    bool IsEmpty();

    // EOdbObjectFileNotPositioned when there is none.
    TObject& Current() const;
    bool HasCurrent() const { return m_current != nullptr; }
    template <class T> T& CurrentAs() const { return static_cast<T&>(Current()); }
    // Hands the current object over, for a caller that keeps what was read instead of a copy of
    // it: none is current after it. EOdbObjectFileNotPositioned when there is none.
    std::unique_ptr<TObject> TakeCurrent();
    template <class T> std::unique_ptr<T> TakeCurrentAs() { return std::unique_ptr<T>(static_cast<T*>(TakeCurrent().release())); }
    // Keeps a copy of obj (nullptr drops the current object); the caller keeps its own.
    void SetCurrent(const TObject* obj);

    QByteArray GetIndexName();
    void SetIndexName(const QByteArray& name);

    // A row whose object cannot be read raises its read error: the cursor then stands on it and
    // no object is current.
    bool First();
    bool Last();
    bool Next();
    bool Prior();
    // Finds the row whose key on the current index equals the current object's.
    bool Find();

    // A table with an auto-increment key field gets its row and the numbered object in one
    // transaction.
    void Add();
    void Update();
    // Deletes the row under the cursor, also one whose object could not be read, and reads
    // the row the cursor moves to (none is current when that one cannot be read).
    void Delete();

    std::unique_ptr<TOdbBookmark> GetBookmark();
    void GotoBookmark(const TOdbBookmark& bookmark);

protected:
    TObjectFile(TObjectDatabase& database, const QByteArray& tableName, const TClass& objectClass);
    void Define();

    virtual void ObjectToFields(const TObject& obj) = 0;
    virtual void FieldsToObject(TObject& obj) {}
    virtual void DefineFields() = 0;
    virtual void DefineIndexes() = 0;

private:
    friend class TObjectDatabase;
    TOdbDriver& driver() const;
    void checkDefined() const;
    // Reads the row under the cursor into Current; when its object cannot be read, none is
    // current and the error goes on.
    void ReadCurrent();
    // The same, answering false for a row whose object cannot be read (the engine's own
    // failures still go on).
    bool ReadCurrentIfReadable();
    void takeCurrent(const QByteArray& bytes);
    QByteArray writeCurrent() const;
    // Key values of every key field, to put back after a failed check.
    std::vector<QByteArray> saveFieldValues() const;
    void restoreFieldValues(const std::vector<QByteArray>& values);
    void CheckKeyViolations(const std::vector<const TOdbIndex*>& indexes);

    TObjectDatabase* m_database; // none once the database is gone
    QByteArray m_tableName;
    const TClass& m_objectClass;
    qint32 m_handle = 0;
    std::unique_ptr<TObject> m_current;
    std::unique_ptr<TUnorderedList> m_fields;
    std::unique_ptr<TUnorderedList> m_indexes;
    QByteArray m_indexName;
    // The cursor stands on a row whose object could not be read: no object is current, but
    // the row can be deleted.
    bool m_rowUnread = false;
    bool m_defined = false;
};

// Drops the file's current object when it goes, so no stale copy of a stored object stays behind
// a look-up.
class TCurrentObjectClearer
{
public:
    explicit TCurrentObjectClearer(TObjectFile& file) : m_file(file) {}
    ~TCurrentObjectClearer() { m_file.SetCurrent(nullptr); }
    TCurrentObjectClearer(const TCurrentObjectClearer&) = delete;
    TCurrentObjectClearer& operator=(const TCurrentObjectClearer&) = delete;

private:
    TObjectFile& m_file;
};

// Drivers by name ("BDE"); a name registered twice raises EOdbDriverAlreadyRegistered.
using TOdbDriverFactory = std::unique_ptr<TOdbDriver> (*)(const QString& databaseName);
void RegisterOdbDriver(TOdbDriverFactory factory, const QString& name);
TOdbDriverFactory FindOdbDriver(const QString& name);

// Registers the field and index classes with the object stream and their compare functions.
void registerObjectDatabaseClasses();

// Small helpers of the stored formats.
QByteArray CopyLeft(const QByteArray& text, int n);
QString TimeToHhnnss(const QTime& time);
QString DateToYyyymmdd(const QDate& date);
QString DateTimeStamp(const QDateTime& moment);
