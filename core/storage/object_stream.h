#pragma once

#include "core/storage/extended.h"
#include "core/storage/storage_error.h"
#include "core/storage/tobject.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

class TObjectStream;

// The value operations that writer procedures use. Values are a tag byte and a little-endian
// payload; strings are bytes in the Windows code page and pass through unchanged.
class TObjectWriter
{
public:
    explicit TObjectWriter(TObjectStream& stream) : m_stream(stream) {}
    TObjectWriter(const TObjectWriter&) = delete;
    TObjectWriter& operator=(const TObjectWriter&) = delete;

    TObjectStream& Stream() const { return m_stream; }

    // With the smallest tag that holds the value.
    void WriteInteger(qint32 value);
    void WriteFloat(const Extended& value);
    void WriteBoolean(bool value);
    void WriteString(QByteArrayView value);
    // A block: its length as an integer, then the bytes untagged (buckets, key values, a
    // memory stream).
    void WriteRaw(QByteArrayView bytes);
    // Bytes with no tag and no length.
    void WriteBytes(QByteArrayView bytes);
    // A complete object record inline (obj may be nullptr).
    void WriteNestedObject(const TObject* obj);

private:
    TObjectStream& m_stream;
};

// The value operations that reader procedures use. Every read is checked against the bytes
// that remain, so damaged data raises EReadError and never reads past the end.
class TObjectReader
{
public:
    explicit TObjectReader(TObjectStream& stream) : m_stream(stream) {}
    TObjectReader(const TObjectReader&) = delete;
    TObjectReader& operator=(const TObjectReader&) = delete;

    TObjectStream& Stream() const { return m_stream; }

    qint32 ReadInteger();
    // Also takes an integer value, converted exactly.
    Extended ReadFloat();
    // Takes one tag; only the True tag gives true.
    bool ReadBoolean();
    QByteArray ReadString();
    // The block WriteRaw wrote; a length beyond maxSize is an invalid value.
    QByteArray ReadRaw(qint32 maxSize = 0x7FFFFFFF);
    QByteArray ReadBytes(qint32 count);
    std::unique_ptr<TObject> ReadNestedObject();
    // nullptr for a nil record; EInvalidObjectType when the record is of another class.
    template <class T> std::unique_ptr<T> ReadNestedAs();

    qint64 Remaining() const;
    // Whether the next value carries the floating-point tag (an older layout that stored fewer
    // float fields is told apart by what follows them).
    bool NextIsFloat() const;
    // A count of items that each take at least minBytesPerItem: a negative one is an invalid
    // value, one the remaining bytes cannot hold means the data is cut short or forged.
    void CheckCount(qint32 count, qint32 minBytesPerItem) const;

private:
    quint8 readTag();

    TObjectStream& m_stream;
};

// Reads and writes object records on an in-memory byte stream that it owns. A record is the
// signature, the class name, a 16-bit version and the fields written by the newest writer
// registered for the class; nested objects are records inline in the same bytes.
class TObjectStream
{
public:
    static constexpr qint32 kMaxNestingLevel = 256;
    // The smallest object record: signature, a one-character name, the version.
    static constexpr qint32 kMinRecordSize = 9;
    static constexpr char kSignature[] = "TPF0";
    static constexpr char kNilObjectName[] = "*NilObject*";

    TObjectStream();
    explicit TObjectStream(QByteArray data);
    ~TObjectStream();
    TObjectStream(const TObjectStream&) = delete;
    TObjectStream& operator=(const TObjectStream&) = delete;

    // EClassNotRegistered before anything is written when obj's class is not registered. A
    // writer procedure that fails leaves what it wrote; callers write to a fresh stream.
    void WriteObject(const TObject* obj);
    // nullptr for the nil record. A failure frees whatever was read and raises; no partial
    // object is ever returned.
    std::unique_ptr<TObject> ReadObject();
    template <class T> std::unique_ptr<T> ReadObjectAs();

    void Rewind() { m_position = 0; }
    qint64 Position() const { return m_position; }
    qint64 Size() const { return m_data.size(); }
    const QByteArray& Data() const { return m_data; }
    qint32 NestingLevel() const { return m_nestingLevel; }

private:
    friend class TObjectReader;
    friend class TObjectWriter;
    class NestingGuard;

    void writeBytes(const char* bytes, qsizetype count);
    // Pointer to the next count bytes, moving past them; EReadError when fewer remain.
    const char* take(qint64 count);

    QByteArray m_data;
    qint64 m_position = 0;
    std::unique_ptr<TObjectWriter> m_writer;
    std::unique_ptr<TObjectReader> m_reader;
    qint32 m_nestingLevel = 0;
};

// For use inside reader and writer procedures.
void WriteNestedObject(TObjectWriter& writer, const TObject* obj);
std::unique_ptr<TObject> ReadNestedObject(TObjectReader& reader);

// A deep copy through a stream; nullptr gives nullptr. The caller owns the copy.
std::unique_ptr<TObject> CloneObject(const TObject* obj);
template <class T> std::unique_ptr<T> CloneAs(const T* obj)
{
    // The copy is made by the factory of the class registered under obj's class name, which is
    // obj's own class.
    return std::unique_ptr<T>(static_cast<T*>(CloneObject(obj).release()));
}

namespace storage_detail {
template <class T> std::unique_ptr<T> downcast(std::unique_ptr<TObject> obj)
{
    if (obj != nullptr && !obj->InheritsFrom(T::StaticClass()))
        throw EInvalidObjectType();
    return std::unique_ptr<T>(static_cast<T*>(obj.release()));
}
} // namespace storage_detail

template <class T> std::unique_ptr<T> TObjectReader::ReadNestedAs()
{
    return storage_detail::downcast<T>(ReadNestedObject());
}

template <class T> std::unique_ptr<T> TObjectStream::ReadObjectAs()
{
    return storage_detail::downcast<T>(ReadObject());
}
