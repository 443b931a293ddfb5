/*
 * Keeps objects in database tables, a row holding an object's stream and, beside it, the key
 * fields it is indexed by. TObjectFile owns the current object, copies its keys into the fields,
 * and calls its database's TOdbDriver with an integer handle. The driver turns the handle into an
 * open table and passes the call to the engine's Do method. Define must run before CreateFile or
 * Open, and the driver must be open before both. Reading a row fills the fields from the object
 * again, so that Update can tell which keys have changed. Drivers are registered and found by
 * name.
 */
#include "core/storage/object_database.h"

#include "core/storage/compare.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"

#include <QtEndian>

#include <algorithm>
#include <utility>

// ---------------------------------------------------------------------------------------------
// Errors

namespace {

// An empty detail leaves the class name alone; otherwise the two are joined by a full stop and a
// carriage return, as in "EOdbKeyViolation.\rByName".
std::string odbMessage(const char* className, const QString& detail)
{
    std::string text = className;
    if (!detail.isEmpty()) {
        text += ".\r";
        text += detail.toStdString();
    }
    return text;
}

} // namespace

EOdbError::EOdbError(const char* className, const QString& detail)
    : EStorageError(odbMessage(className, detail)), m_detail(detail)
{
}

// ---------------------------------------------------------------------------------------------
// Key fields

KV_DEFINE_OBJECT(TOdbField)

namespace {

// Gives the length of a field's value buffer. The requested size counts for strings, where 10
// means a length byte and nine characters; floats and integers have a fixed length. readField
// relies on this to check sizes that come from a stream.
quint8 storedSize(TOdbFieldType type, quint8 size)
{
    switch (type) {
    case TOdbFieldType::String:
        return std::max<quint8>(size, 1); // room for the length byte
    case TOdbFieldType::Float:
        return Extended::kSize;
    case TOdbFieldType::Integer:
    case TOdbFieldType::AutoInc:
        return 4;
    }
    return size;
}

} // namespace

// The value starts as zero bytes, which read back as an empty string, +0.0 or 0 according to the
// type.
TOdbField::TOdbField(const QByteArray& name, TOdbFieldType type, quint8 size)
    : m_name(name), m_type(type), m_size(storedSize(type, size)), m_value(m_size, '\0')
{
}

// Integer access is decided by IsInteger, while a string or float request must match the field's
// type exactly.
void TOdbField::checkType(TOdbFieldType type) const
{
    const bool ok = type == TOdbFieldType::Integer ? IsInteger() : m_type == type;
    if (!ok)
        throw EOdbInvalidFieldType();
}

QByteArray TOdbField::AsString() const
{
    checkType(TOdbFieldType::String);
    // The length byte may come from a stream, so it is limited to what the buffer holds: with size
    // 5, a length byte of 200 yields four characters.
    const int length = std::min<int>(quint8(m_value.at(0)), m_size - 1);
    return m_value.mid(1, length);
}

void TOdbField::SetAsString(const QByteArray& text)
{
    checkType(TOdbFieldType::String);
    // Text that is too long is cut without an error: with size 5, "Miller" is stored as 4 and
    // "Mill". The buffer is cleared first so that no bytes of a longer earlier text stay behind
    // the new one.
    const QByteArray cut = text.left(m_size - 1);
    m_value.fill('\0');
    m_value[0] = char(quint8(cut.size()));
    std::copy(cut.begin(), cut.end(), m_value.begin() + 1);
}

Extended TOdbField::AsFloat() const
{
    checkType(TOdbFieldType::Float);
    return Extended::fromBytes(m_value.constData());
}

void TOdbField::SetAsFloat(const Extended& value)
{
    checkType(TOdbFieldType::Float);
    m_value = value.toByteArray();
}

qint32 TOdbField::AsInteger() const
{
    checkType(TOdbFieldType::Integer);
    return qFromLittleEndian<qint32>(m_value.constData());
}

// Overwrites the buffer in place, always little-endian, so the stored bytes do not depend on the
// machine.
void TOdbField::SetAsInteger(qint32 value)
{
    checkType(TOdbFieldType::Integer);
    qToLittleEndian(value, m_value.data());
}

// Tells Update whether a key has changed. Strings are compared byte by byte, so a change of case
// counts as a change. Floats follow the order of Extended: -0 is the same as +0, while a NaN
// differs even from itself and so counts as changed.
bool TOdbField::SameValue(const TOdbField& other) const
{
    if (IsInteger() && other.IsInteger())
        return AsInteger() == other.AsInteger();
    if (m_type != other.m_type)
        throw EOdbFieldsNotComparable();
    switch (m_type) {
    case TOdbFieldType::String:
        return AsString() == other.AsString();
    case TOdbFieldType::Float:
        return AsFloat() == other.AsFloat();
    default:
        throw EOdbFieldTypeNotSupported();
    }
}

// ---------------------------------------------------------------------------------------------
// Indexes

KV_DEFINE_OBJECT(TOdbIndex)

TOdbIndex::TOdbIndex()
    : m_fieldNames(std::make_unique<TUnorderedList>(&TStringCombo::StaticClass(), &CompareStringComboNoCase))
{
}

TOdbIndex::TOdbIndex(const QByteArray& name, quint8 options, const QList<QByteArray>& fieldNames)
    : TOdbIndex()
{
    m_name = name;
    m_options = options;
    for (const QByteArray& field : fieldNames)
        m_fieldNames->Append(new TStringCombo(field));
}

TOdbIndex::~TOdbIndex() = default;

QList<QByteArray> TOdbIndex::FieldNameValues() const
{
    QList<QByteArray> names;
    m_fieldNames->ForEach([&names](TObject* item) { names << static_cast<TStringCombo*>(item)->Text(); });
    return names;
}

QByteArray TOdbIndex::FieldNames(char separator) const
{
    return FieldNameValues().join(separator);
}

// ---------------------------------------------------------------------------------------------
// Stream layouts and compare functions

struct OdbStreamers
{
    // Puts raw bytes into a field without the type check and length handling of the setters. The
    // bytes must have been taken from the same field.
    static void setValue(TOdbField& f, const QByteArray& value) { f.m_value = value; }

    // Reads name, type, size and value in the order writeField stores them. Type and size are
    // checked as 32-bit numbers before they are narrowed; a size of 256 would otherwise turn into
    // 0.
    static void readField(TOdbField& f, TObjectReader& reader)
    {
        f.m_name = reader.ReadString();
        const qint32 type = reader.ReadInteger();
        if (type < 0 || type > qint32(TOdbFieldType::AutoInc))
            throw EReadError(EReadError::Kind::InvalidPropertyValue);
        f.m_type = TOdbFieldType(type);
        const qint32 size = reader.ReadInteger();
        // A string may have any size from 1 to 255, room for the length byte included. The other
        // types must have exactly their fixed size, because the accessors read 10 or 4 bytes
        // without looking at it again.
        if (size < 1 || size > 255 || (f.m_type != TOdbFieldType::String && size != storedSize(f.m_type, 0)))
            throw EReadError(EReadError::Kind::InvalidPropertyValue);
        f.m_size = quint8(size);
        f.m_value = reader.ReadBytes(size);
    }

    static void writeField(const TOdbField& f, TObjectWriter& writer)
    {
        writer.WriteString(f.m_name);
        writer.WriteInteger(qint32(f.m_type));
        writer.WriteInteger(f.m_size);
        writer.WriteBytes(f.m_value);
    }

    // The list of field names comes before the index name, matching writeIndex. A nil list is
    // refused, since the other methods use it without a check.
    static void readIndex(TOdbIndex& index, TObjectReader& reader)
    {
        index.m_fieldNames = reader.ReadNestedAs<TUnorderedList>();
        if (index.m_fieldNames == nullptr)
            throw EReadError(EReadError::Kind::InvalidPropertyValue);
        index.m_name = reader.ReadString();
        const qint32 count = reader.ReadInteger();
        reader.CheckCount(count, 2);
        index.m_options = 0;
        for (qint32 i = 0; i < count; ++i) {
            const qint32 bit = reader.ReadInteger();
            if (bit < 0 || bit > 3)
                throw EReadError(EReadError::Kind::InvalidPropertyValue);
            // Since the bits are combined with OR, a bit number that appears twice does no harm.
            index.m_options |= quint8(1u << bit);
        }
    }

    // Options go out as a count followed by the numbers of the set bits, in rising order: options
    // 5 gives count 2, then 0 and 2. Bits above 3 are not written, and readIndex would refuse
    // them.
    static void writeIndex(const TOdbIndex& index, TObjectWriter& writer)
    {
        writer.WriteNestedObject(index.m_fieldNames.get());
        writer.WriteString(index.m_name);
        QList<qint32> bits;
        for (int bit = 0; bit < 4; ++bit) {
            if (index.m_options & (1u << bit))
                bits << bit;
        }
        writer.WriteInteger(qint32(bits.size()));
        for (qint32 bit : bits)
            writer.WriteInteger(bit);
    }
};

namespace {

// The casts in these compare functions are unchecked, so each function may serve only a list that
// holds its own class.
TCompareResult CompareOdbField(const TObject* item1, const TObject* item2)
{
    return CompareTexts(static_cast<const TOdbField*>(item1)->Name(),
                        static_cast<const TOdbField*>(item2)->Name());
}

TCompareResult CompareOdbIndex(const TObject* item1, const TObject* item2)
{
    return CompareTexts(static_cast<const TOdbIndex*>(item1)->Name(),
                        static_cast<const TOdbIndex*>(item2)->Name());
}

// Looks at nothing but the handle, so a search key can be built with no table in it, as table()
// and CloseFile do.
TCompareResult CompareFileDataHandle(const TObject* item1, const TObject* item2)
{
    return CompareIntegers(static_cast<const TObjectFileData*>(item1)->Handle,
                           static_cast<const TObjectFileData*>(item2)->Handle);
}

} // namespace

// Has to run before fields or indexes are read from or written to a stream. Further calls return
// at once, so that nothing is registered twice.
void registerObjectDatabaseClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterStreamable<TOdbField>({&OdbStreamers::readField}, {&OdbStreamers::writeField});
    RegisterStreamable<TOdbIndex>({&OdbStreamers::readIndex}, {&OdbStreamers::writeIndex});
    RegisterCompareFunc("CompareOdbField", &CompareOdbField);
    RegisterCompareFunc("CompareOdbIndex", &CompareOdbIndex);
}

// ---------------------------------------------------------------------------------------------
// Driver

KV_DEFINE_OBJECT(TObjectFileData)

TObjectFileData::TObjectFileData(qint32 handle, std::unique_ptr<TOdbDriverTable> data)
    : Handle(handle), Data(std::move(data))
{
}

TObjectFileData::~TObjectFileData() = default;

TOdbDriver::TOdbDriver(const QString& name)
    : m_name(name), m_handles(&TObjectFileData::StaticClass(), &CompareFileDataHandle, 200, 50)
{
}

TOdbDriver::~TOdbDriver()
{
    // Every table still open goes with the handle table. A subclass that holds a connection
    // closes it in its own destructor, which runs first.
    m_handles.Clear();
}

// The three transaction calls refuse by default. TObjectFile::Add needs them for a file with an
// AutoInc field, so a driver that accepts such fields has to supply them.
void TOdbDriver::StartTransaction()
{
    throw EOdbTransactionNotSupported();
}

void TOdbDriver::Commit()
{
    throw EOdbTransactionNotSupported();
}

void TOdbDriver::Rollback()
{
    throw EOdbTransactionNotSupported();
}

void TOdbDriver::Open(const QString& server, const QString& user, const QString& password)
{
    // If the engine throws here, m_opened stays unset and the driver still counts as closed.
    DoOpen(server, user, password);
    m_opened = true;
}

void TOdbDriver::Close()
{
    if (!m_opened)
        return;
    // Open tables are released while the connection still exists, and then the engine closes it.
    // Handles given out before are invalid from here on. Calling Close on a closed driver does
    // nothing.
    m_handles.Clear();
    DoClose();
    m_opened = false;
}

void TOdbDriver::checkOpened() const
{
    if (!m_opened)
        throw EOdbDatabaseNotOpened();
}

// Calls that take a handle are checked here, for an open driver and for a known handle. Positions
// in m_handles count from 1, so 0 from Find means no match. Handle 0 is never given out, so a
// closed object file is refused as well. The reference holds until that handle is closed.
TOdbDriverTable& TOdbDriver::table(qint32 handle)
{
    checkOpened();
    const TObjectFileData key(handle, nullptr);
    const qint32 index = m_handles.Find(&key);
    if (index == 0)
        throw EOdbInvalidObjectFileHandle();
    return *m_handles.ItemsAs<TObjectFileData>(index)->Data;
}

qint32 TOdbDriver::addHandle(std::unique_ptr<TOdbDriverTable> data)
{
    // The smallest handle from 1 up that no open table holds; the array is sorted by handle.
    qint32 handle = 1;
    // With handles 1, 2 and 4 in use, the third entry holds 4 instead of 3, so the loop stops and
    // 3 is given out. With 1, 2 and 3 in use it runs to the end and gives 4.
    for (qint32 i = 1; i <= m_handles.Count(); ++i) {
        if (m_handles.ItemsAs<TObjectFileData>(i)->Handle != handle)
            break;
        ++handle;
    }
    m_handles.AddOwned(std::make_unique<TObjectFileData>(handle, std::move(data)));
    // The search for a gap above works only on a sorted array, and a reused number may have been
    // added after higher ones.
    m_handles.Sort();
    return handle;
}

qint32 TOdbDriver::OpenFile(const QByteArray& tableName, const TObjectFile& file)
{
    checkOpened();
    // The engine opens the table first; when that fails, no handle has been taken.
    return addHandle(DoOpenFile(tableName, file));
}

qint32 TOdbDriver::OpenFileExclusive(const QByteArray& tableName, const TObjectFile& file)
{
    checkOpened();
    return addHandle(DoOpenFileExclusive(tableName, file));
}

// Exclusive opening is optional for an engine. This default refuses instead of quietly opening the
// table shared.
std::unique_ptr<TOdbDriverTable> TOdbDriver::DoOpenFileExclusive(const QByteArray&, const TObjectFile&)
{
    throw EOdbFileLockingNotSupported();
}

// Frees the number for the next open. A copy of the handle kept after this may therefore come to
// mean another table.
void TOdbDriver::CloseFile(qint32 handle)
{
    table(handle); // checks the handle
    const TObjectFileData key(handle, nullptr);
    m_handles.Delete(m_handles.Find(&key));
    m_handles.Sort();
}

void TOdbDriver::DeleteFile(const QByteArray& tableName)
{
    checkOpened();
    DoDeleteFile(tableName);
}

void TOdbDriver::CreateFile(const QByteArray& tableName, const TObjectFile& file)
{
    checkOpened();
    DoCreateFile(tableName, file);
}

// The fields are passed as modifiable for a reason: after an insert, TObjectFile::Add reads them
// back to learn the number the engine gave an AutoInc field.
void TOdbDriver::Insert(qint32 handle, TUnorderedList& fields, const QByteArray& stream)
{
    DoInsert(table(handle), fields, stream);
}

void TOdbDriver::Update(qint32 handle, TUnorderedList& fields, const QByteArray& stream)
{
    DoUpdate(table(handle), fields, stream);
}

void TOdbDriver::Delete(qint32 handle)
{
    DoDelete(table(handle));
}

QByteArray TOdbDriver::GetIndexName(qint32 handle)
{
    return DoGetIndexName(table(handle));
}

void TOdbDriver::SetIndexName(qint32 handle, const QByteArray& name)
{
    DoSetIndexName(table(handle), name);
}

QByteArray TOdbDriver::ReadObject(qint32 handle)
{
    return DoReadObject(table(handle));
}

bool TOdbDriver::LockCurrent(qint32 handle)
{
    return DoLockCurrent(table(handle));
}

void TOdbDriver::UnlockCurrent(qint32 handle)
{
    DoUnlockCurrent(table(handle));
}

// An engine without row locks throws instead of returning false, so a caller cannot mistake the
// lack of support for a row that is merely locked.
bool TOdbDriver::DoLockCurrent(TOdbDriverTable&)
{
    throw EOdbObjectLockingNotSupported();
}

void TOdbDriver::DoUnlockCurrent(TOdbDriverTable&)
{
    throw EOdbObjectLockingNotSupported();
}

bool TOdbDriver::Next(qint32 handle)
{
    return DoNext(table(handle));
}

bool TOdbDriver::Prior(qint32 handle)
{
    return DoPrior(table(handle));
}

bool TOdbDriver::First(qint32 handle)
{
    return DoFirst(table(handle));
}

bool TOdbDriver::Last(qint32 handle)
{
    return DoLast(table(handle));
}

bool TOdbDriver::FindKey(qint32 handle, const TUnorderedList& fields, const TOdbIndex& index)
{
    return DoFindKey(table(handle), fields, index);
}

bool TOdbDriver::FindNearest(qint32 handle, const TUnorderedList& fields, const TOdbIndex& index)
{
    return DoFindNearest(table(handle), fields, index);
}

qint32 TOdbDriver::RecordCount(qint32 handle)
{
    return DoRecordCount(table(handle));
}

std::unique_ptr<TOdbDriverBookmark> TOdbDriver::GetBookmark(qint32 handle)
{
    return DoGetBookmark(table(handle));
}

void TOdbDriver::GotoBookmark(qint32 handle, const TOdbDriverBookmark& bookmark)
{
    DoGotoBookmark(table(handle), bookmark);
}

bool TOdbDriver::IsEmpty(qint32 handle)
{
    return DoIsEmpty(table(handle));
}

void TOdbDriver::Pack(qint32 handle)
{
    DoPack(table(handle));
}

// ---------------------------------------------------------------------------------------------
// Database

TObjectDatabase::TObjectDatabase(std::unique_ptr<TOdbDriver> driver) : m_driver(std::move(driver)) {}

// Files are closed first, while the driver still exists. Clearing their pointers then lets a file
// outlive its database: its destructor sees null and returns without touching the freed list, and
// Database() throws.
TObjectDatabase::~TObjectDatabase()
{
    if (IsOpen())
        Close();
    // Files still alive lose their database; any later use of them is refused.
    for (TObjectFile* file : m_files)
        file->m_database = nullptr;
}

void TObjectDatabase::Open(const QString& server, const QString& user, const QString& password)
{
    m_driver->Open(server, user, password);
}

// The files give up their handles before the driver closes, since the driver would otherwise drop
// the tables while the files still counted as open. The files stay attached and can be opened
// again.
void TObjectDatabase::Close()
{
    for (TObjectFile* file : m_files) {
        if (file->IsOpen())
            file->Close();
    }
    m_driver->Close();
}

// ---------------------------------------------------------------------------------------------
// Object file

TObjectFile::TObjectFile(TObjectDatabase& database, const QByteArray& tableName, const TClass& objectClass)
    : m_database(&database), m_tableName(tableName), m_objectClass(objectClass),
      m_fields(std::make_unique<TUnorderedList>(&TOdbField::StaticClass(), &CompareOdbField)),
      m_indexes(std::make_unique<TUnorderedList>(&TOdbIndex::StaticClass(), &CompareOdbIndex))
{
    // The database keeps the plain address of this file, so the object must stay where it was
    // built. The destructor takes the address out again.
    m_database->m_files.push_back(this);
}

TObjectFile::~TObjectFile()
{
    if (m_database == nullptr)
        return;
    if (IsOpen()) {
        try {
            Close();
        } catch (const EStorageError&) {
            // The table goes with the driver's handle table in the end; a destructor must not throw.
        }
    }
    auto& files = m_database->m_files;
    // Without this the database would later close or detach a file that no longer exists.
    files.erase(std::remove(files.begin(), files.end(), this), files.end());
}

TObjectDatabase& TObjectFile::Database() const
{
    if (m_database == nullptr)
        throw EOdbDatabaseNotOpened();
    return *m_database;
}

// Driver calls made by the file go through here, so a file whose database is gone throws
// EOdbDatabaseNotOpened instead of following a null pointer.
TOdbDriver& TObjectFile::driver() const
{
    return Database().Driver();
}

// Fields come first, then the indexes that name them. The flag is set last, so a definition that
// throws leaves the file unusable. Nothing is cleared beforehand, so this is meant to run once for
// a file.
void TObjectFile::Define()
{
    DefineFields();
    DefineIndexes();
    m_defined = true;
}

void TObjectFile::checkDefined() const
{
    if (!m_defined)
        throw std::logic_error("object file used before Define()");
}

// The type is checked against the driver before the field is made, so a refused field leaves the
// list unchanged.
TOdbField& TObjectFile::AddField(const QByteArray& name, TOdbFieldType type, quint8 size)
{
    if (!driver().SupportsFieldType(type))
        throw EOdbFieldTypeNotSupported();
    auto field = std::make_unique<TOdbField>(name, type, size);
    TOdbField& result = *field;
    m_fields->Append(field.release());
    return result;
}

// The order of calls matters: Open makes the first index added the active one.
void TObjectFile::AddIndex(const QByteArray& name, quint8 options, const QList<QByteArray>& fieldNames)
{
    m_indexes->Append(new TOdbIndex(name, options, fieldNames));
}

// ForEach visits all the items, so the test on found keeps the first match. An unknown name throws
// here, while IndexByName returns null and leaves the decision to its caller.
TOdbField& TObjectFile::FieldByName(const QByteArray& name) const
{
    TOdbField* found = nullptr;
    m_fields->ForEach([&](TObject* item) {
        auto* field = static_cast<TOdbField*>(item);
        if (found == nullptr && CompareTexts(field->Name(), name) == TCompareResult::Equal)
            found = field;
    });
    if (found == nullptr)
        throw EOdbFieldDoesNotExist(QString::fromLatin1(name));
    return *found;
}

const TOdbIndex* TObjectFile::IndexByName(const QByteArray& name) const
{
    const TOdbIndex* found = nullptr;
    m_indexes->ForEach([&](TObject* item) {
        auto* index = static_cast<TOdbIndex*>(item);
        if (found == nullptr && CompareTexts(index->Name(), name) == TCompareResult::Equal)
            found = index;
    });
    return found;
}

void TObjectFile::CreateFile()
{
    checkDefined();
    driver().CreateFile(m_tableName, *this);
}

// Opens the table, selects the first index if there is one, and loads the first row. Calling it on
// an open file changes nothing, not even the cursor.
void TObjectFile::Open()
{
    checkDefined();
    if (IsOpen())
        return;
    // Stands outside the try block: if the driver throws here, there is no handle to give back.
    m_handle = driver().OpenFile(m_tableName, *this);
    try {
        m_indexName.clear();
        if (!m_indexes->IsEmpty()) {
            m_indexName = static_cast<TOdbIndex*>(m_indexes->GoTo(1))->Name();
            driver().SetIndexName(m_handle, m_indexName);
        }
        // A first row whose object cannot be read does not keep the table shut: it stays in
        // place under the cursor, listed by its key, for its owner to report and delete.
        if (driver().First(m_handle))
            (void)ReadCurrentIfReadable();
        else
            m_current.reset();
    } catch (...) {
        // The engine failed: the file stays closed, as it was.
        const qint32 handle = std::exchange(m_handle, 0);
        driver().CloseFile(handle);
        throw;
    }
}

// The current object survives closing and can still be read or taken. The handle is cleared before
// the driver is called, so the file counts as closed even if the engine throws, and the destructor
// does not try a second time.
void TObjectFile::Close()
{
    if (!IsOpen())
        return;
    const qint32 handle = m_handle;
    m_handle = 0;
    m_rowUnread = false;
    driver().CloseFile(handle);
}

// There is no check for an open file here: a closed file passes handle 0, for which the driver
// throws.
qint32 TObjectFile::RecordCount()
{
    return driver().RecordCount(m_handle);
}

bool TObjectFile::IsEmpty()
{
    return driver().IsEmpty(m_handle);
}

TObject& TObjectFile::Current() const
{
    if (m_current == nullptr)
        throw EOdbObjectFileNotPositioned();
    return *m_current;
}

// Hands the object over to the caller and leaves none current. Until another is read or set, Add
// and Update throw and Find returns false.
std::unique_ptr<TObject> TObjectFile::TakeCurrent()
{
    if (m_current == nullptr)
        throw EOdbObjectFileNotPositioned();
    return std::move(m_current);
}

// The caller keeps obj; the file works on a copy. The cursor does not move, so an Update after
// this writes the copy over the row the cursor is on.
void TObjectFile::SetCurrent(const TObject* obj)
{
    if (obj != nullptr && !obj->InheritsFrom(m_objectClass))
        throw EInvalidObjectType();
    m_current = CloneObject(obj);
}

// Asks the engine and refreshes the cached name as well, which Find uses to choose its index.
QByteArray TObjectFile::GetIndexName()
{
    m_indexName = driver().GetIndexName(m_handle);
    return m_indexName;
}

void TObjectFile::SetIndexName(const QByteArray& name)
{
    // The engine is called only for a name that differs from the cached one. The cache changes
    // after the engine has accepted the new name, so a failure leaves it as it was.
    if (name == m_indexName)
        return;
    driver().SetIndexName(m_handle, name);
    m_indexName = name;
}

void TObjectFile::ReadCurrent()
{
    takeCurrent(driver().ReadObject(m_handle));
}

// Sorts failures into two kinds. If the engine cannot deliver the bytes, the exception passes on
// and the old object stays. If the bytes cannot be turned into an object, the result is false, no
// object is current, and m_rowUnread lets Delete remove the row.
bool TObjectFile::ReadCurrentIfReadable()
{
    const QByteArray bytes = driver().ReadObject(m_handle); // the engine's failures go on
    try {
        takeCurrent(bytes);
        return true;
    } catch (const std::exception&) {
        // The stream's own failure: the row is damaged, not the file. Its owner reports it
        // where the rows are listed by their keys.
        return false;
    }
}

void TObjectFile::takeCurrent(const QByteArray& bytes)
{
    // Whatever the row holds replaces the old object: when it cannot be read, no object stays
    // current that a later Update could write over another row.
    m_current.reset();
    // Stays true through any throw below and is cleared at the very end. Delete relies on it to
    // tell an unreadable row from having no row at all.
    m_rowUnread = true;
    TObjectStream stream(bytes);
    std::unique_ptr<TObject> obj = stream.ReadObject();
    // No object file stores nil: a row that holds it is as damaged as one that holds garbage.
    if (obj == nullptr)
        throw EReadError(EReadError::Kind::InvalidPropertyValue);
    if (!obj->InheritsFrom(m_objectClass))
        throw EInvalidObjectType();
    // Brings the fields in line with the row just read, which Update later takes as the old key
    // values. It runs before the object becomes current, so a failure here leaves none.
    ObjectToFields(*obj);
    m_current = std::move(obj);
    m_rowUnread = false;
}

QByteArray TObjectFile::writeCurrent() const
{
    TObjectStream stream;
    stream.WriteObject(m_current.get());
    return stream.Data();
}

// First, Last, Next and Prior work alike. When the driver finds no row they return false and the
// current object stays as it was. When it finds one, its object replaces the current one, and a
// damaged row makes the call throw although the cursor has already moved.
bool TObjectFile::First()
{
    if (!driver().First(m_handle))
        return false;
    ReadCurrent();
    return true;
}

bool TObjectFile::Last()
{
    if (!driver().Last(m_handle))
        return false;
    ReadCurrent();
    return true;
}

bool TObjectFile::Next()
{
    if (!driver().Next(m_handle))
        return false;
    ReadCurrent();
    return true;
}

bool TObjectFile::Prior()
{
    if (!driver().Prior(m_handle))
        return false;
    ReadCurrent();
    return true;
}

// The current object is the search pattern: the caller sets its key members, and they are copied
// into the fields for the driver. A hit replaces the pattern with the stored object. A miss keeps
// the pattern, and the fields go on holding the key that was searched for.
bool TObjectFile::Find()
{
    if (m_current == nullptr)
        return false;
    ObjectToFields(*m_current);
    const TOdbIndex* index = IndexByName(m_indexName);
    if (index == nullptr)
        throw EOdbIndexDoesNotExist(QString::fromLatin1(m_indexName));
    if (!driver().FindKey(m_handle, *m_fields, *index))
        return false;
    ReadCurrent();
    return true;
}

// The raw values are taken in list order, without names. restoreFieldValues matches them by
// position, so no field may be added or removed in between.
std::vector<QByteArray> TObjectFile::saveFieldValues() const
{
    std::vector<QByteArray> values;
    m_fields->ForEach([&values](TObject* item) { values.push_back(static_cast<TOdbField*>(item)->Value()); });
    return values;
}

void TObjectFile::restoreFieldValues(const std::vector<QByteArray>& values)
{
    size_t i = 0;
    m_fields->ForEach([&](TObject* item) {
        auto* field = static_cast<TOdbField*>(item);
        if (i < values.size())
            OdbStreamers::setValue(*field, values[i++]);
    });
}

// Looks up the key now in the fields through each given index and throws at the first hit. The
// caller must pass only indexes under which the row being written does not already have this key,
// or it would find itself. The search changes the active index and the cursor, so both are put
// back on success as well as on failure.
void TObjectFile::CheckKeyViolations(const std::vector<const TOdbIndex*>& indexes)
{
    std::unique_ptr<TOdbBookmark> mark = GetBookmark();
    const QByteArray current = mark->IndexName;
    try {
        for (const TOdbIndex* index : indexes) {
            driver().SetIndexName(m_handle, index->Name());
            if (driver().FindKey(m_handle, *m_fields, *index))
                throw EOdbKeyViolation(QString::fromLatin1(index->Name()));
        }
    } catch (...) {
        // The index goes back before the cursor because the bookmark was taken under that index.
        // The calls go straight to the driver, so the cached m_indexName is not disturbed.
        driver().SetIndexName(m_handle, current);
        driver().GotoBookmark(m_handle, *mark->DriverBookmark);
        throw;
    }
    driver().SetIndexName(m_handle, current);
    driver().GotoBookmark(m_handle, *mark->DriverBookmark);
}

void TObjectFile::Add()
{
    if (m_current == nullptr)
        throw EOdbObjectFileNotPositioned();
    // An empty table holds no key to clash with, so the check and the bookmark it needs are
    // skipped.
    if (driver().NeedsKeyCheckOnAdd() && !IsEmpty()) {
        const auto saved = saveFieldValues();
        ObjectToFields(*m_current);
        std::vector<const TOdbIndex*> unique;
        m_indexes->ForEach([&unique](TObject* item) {
            auto* index = static_cast<TOdbIndex*>(item);
            if (index->HasOption(ixPrimary) || index->HasOption(ixUnique))
                unique.push_back(index);
        });
        try {
            CheckKeyViolations(unique);
        } catch (...) {
            // After a clash the fields again hold what they held before the call. The rejected
            // object stays current, so its key can be changed and Add tried again.
            restoreFieldValues(saved);
            throw;
        }
    } else {
        ObjectToFields(*m_current);
    }

    bool hasAutoInc = false;
    m_fields->ForEach([&hasAutoInc](TObject* item) {
        hasAutoInc = hasAutoInc || static_cast<TOdbField*>(item)->FieldType() == TOdbFieldType::AutoInc;
    });
    if (hasAutoInc) {
        // The row gets its number first; the object then carries it in its own stream. Both
        // steps are one transaction: a row left with an empty stream would be a damaged row.
        driver().StartTransaction();
        try {
            driver().Insert(m_handle, *m_fields, QByteArray());
            // Copies the number that Insert left in the fields into the object. The stream written
            // next then contains it.
            FieldsToObject(*m_current);
            // Update writes at the cursor, so the driver's Insert must leave the cursor on the new
            // row.
            driver().Update(m_handle, *m_fields, writeCurrent());
            driver().Commit();
        } catch (...) {
            driver().Rollback();
            throw;
        }
    } else {
        driver().Insert(m_handle, *m_fields, writeCurrent());
    }
}

void TObjectFile::Update()
{
    if (m_current == nullptr)
        throw EOdbObjectFileNotPositioned();
    if (driver().NeedsKeyCheckOnUpdate()) {
        const auto saved = saveFieldValues();
        // The key values of the row as it was read, to see which unique keys change.
        std::vector<std::unique_ptr<TOdbField>> before;
        m_fields->ForEach(
            [&before](TObject* item) { before.push_back(CloneAs(static_cast<const TOdbField*>(item))); });
        // Overwrites the fields with the new values, so both the raw copies and the cloned fields
        // have to be taken before it.
        ObjectToFields(*m_current);
        std::vector<const TOdbIndex*> changed;
        m_indexes->ForEach([&](TObject* item) {
            auto* index = static_cast<TOdbIndex*>(item);
            if (!index->HasOption(ixPrimary) && !index->HasOption(ixUnique))
                return;
            // One changed field is enough: for an index on Last and First, a new First alone puts
            // it on the list, once. An index whose fields are all the same is left out, because
            // looking up its key would find this very row and report a false clash.
            for (const QByteArray& name : index->FieldNameValues()) {
                const TOdbField& now = FieldByName(name);
                const auto old = std::find_if(before.begin(), before.end(), [&](const auto& f) {
                    return CompareTexts(f->Name(), name) == TCompareResult::Equal;
                });
                if (old != before.end() && !(*old)->SameValue(now)) {
                    changed.push_back(index);
                    return;
                }
            }
        });
        try {
            CheckKeyViolations(changed);
        } catch (...) {
            restoreFieldValues(saved);
            throw;
        }
    } else {
        ObjectToFields(*m_current);
    }
    // CheckKeyViolations has put the cursor back, so this writes to the row that was current
    // before the check.
    driver().Update(m_handle, *m_fields, writeCurrent());
}

// Afterwards the object of the row the cursor lands on is current, so a loop can delete row after
// row without calling Next. Once the table is empty, nothing is current.
void TObjectFile::Delete()
{
    // A row whose object cannot be read is deleted all the same: that is how it leaves.
    if (m_current == nullptr && !m_rowUnread)
        throw EOdbObjectFileNotPositioned();
    driver().Delete(m_handle);
    if (IsEmpty()) {
        m_current.reset();
        m_rowUnread = false;
    } else {
        // The row the cursor moves to may be a damaged one; the deletion has happened.
        (void)ReadCurrentIfReadable();
    }
}

// Keeps the index name together with the position, because the position is restored under that
// index. The name is taken from the driver, not from the cache.
std::unique_ptr<TOdbBookmark> TObjectFile::GetBookmark()
{
    return std::make_unique<TOdbBookmark>(driver().GetIndexName(m_handle), driver().GetBookmark(m_handle));
}

// Moves only the cursor, after selecting the index the bookmark belongs to. The current object
// stays what it was, so call ReadCurrent before Update, or the old object is written over the row
// moved to.
void TObjectFile::GotoBookmark(const TOdbBookmark& bookmark)
{
    SetIndexName(bookmark.IndexName);
    driver().GotoBookmark(m_handle, *bookmark.DriverBookmark);
}

// ---------------------------------------------------------------------------------------------
// Driver registry

namespace {

struct DriverEntry
{
    QString name;
    TOdbDriverFactory factory;
};

// A static inside the function is built on first use, so drivers may register while other static
// objects are still being set up.
std::vector<DriverEntry>& driverRegistry()
{
    static std::vector<DriverEntry> registry;
    return registry;
}

} // namespace

// The check ignores case, as the lookup does: once "Local" is registered, "LOCAL" is refused.
// Otherwise the second entry could never be found.
void RegisterOdbDriver(TOdbDriverFactory factory, const QString& name)
{
    if (FindOdbDriver(name) != nullptr)
        throw EOdbDriverAlreadyRegistered(name);
    driverRegistry().push_back({name, factory});
}

// An unknown name gives a null factory, which the caller must check before calling it.
TOdbDriverFactory FindOdbDriver(const QString& name)
{
    for (const DriverEntry& entry : driverRegistry()) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.factory;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Helpers

QByteArray CopyLeft(const QByteArray& text, int n)
{
    // A negative n counts as 0 and gives an empty text; an n beyond the end gives the whole text.
    return text.left(std::max(n, 0));
}

// Uses the 24-hour clock with leading zeros, so 9:05:07 becomes "090507". Milliseconds are
// dropped, and an invalid time gives an empty string.
QString TimeToHhnnss(const QTime& time)
{
    return time.toString(QStringLiteral("HHmmss"));
}

QString DateToYyyymmdd(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// Eight digits of date and six of time, with no separator. For four-digit years, sorting the texts
// sorts the moments. The date and time are taken as moment holds them, with no change of time
// zone.
QString DateTimeStamp(const QDateTime& moment)
{
    return DateToYyyymmdd(moment.date()) + TimeToHhnnss(moment.time());
}
