/*
 * Turns objects into a tagged byte stream and back. Writing an object emits a signature, its class
 * name and a version, then hands a shared writer to the registered function for that class;
 * reading looks the class up by the stored name, makes a blank object and fills it with the reader
 * function for the stored version. Nested objects re-enter the same two calls on the same stream,
 * so writer, reader, position and nesting count are shared by all levels. Values carry no names,
 * so a class must read them in the order they were written.
 */
#include "core/storage/object_stream.h"

#include "core/storage/stream_registry.h"

#include <QtEndian>

#include <cstring>

namespace {

// These numbers are part of the stored data: changing one makes existing streams unreadable.
enum Tag : quint8 {
    kTagInt8 = 2,
    kTagInt16 = 3,
    kTagInt32 = 4,
    kTagExtended = 5,
    kTagString = 6,
    kTagFalse = 8,
    kTagTrue = 9,
    kTagLongString = 12,
};

// Being noreturn lets a switch default end here without a return value, and leaves no path on
// which a length stays unset.
[[noreturn]] void fail(EReadError::Kind kind)
{
    throw EReadError(kind);
}

} // namespace

// ---- TObjectWriter ----

void TObjectWriter::WriteInteger(qint32 value)
{
    // The narrowest form that holds the value is chosen: 100 takes two bytes, 200 no longer fits a
    // signed byte and takes three (3, 200, 0), 40000 takes five.
    if (value >= -128 && value <= 127) {
        const char bytes[2] = {char(kTagInt8), char(qint8(value))};
        m_stream.writeBytes(bytes, 2);
    } else if (value >= -32768 && value <= 32767) {
        char bytes[3] = {char(kTagInt16)};
        qToLittleEndian(qint16(value), bytes + 1);
        m_stream.writeBytes(bytes, 3);
    } else {
        char bytes[5] = {char(kTagInt32)};
        qToLittleEndian(value, bytes + 1);
        m_stream.writeBytes(bytes, 5);
    }
}

void TObjectWriter::WriteFloat(const Extended& value)
{
    char bytes[1 + Extended::kSize] = {char(kTagExtended)};
    std::memcpy(bytes + 1, value.bytes().data(), Extended::kSize);
    m_stream.writeBytes(bytes, sizeof bytes);
}

void TObjectWriter::WriteBoolean(bool value)
{
    const char tag = char(value ? kTagTrue : kTagFalse);
    m_stream.writeBytes(&tag, 1);
}

void TObjectWriter::WriteString(QByteArrayView value)
{
    // The short form has a one-byte length, so 255 bytes is its limit; 256 bytes get the long tag
    // and the four length bytes 0, 1, 0, 0.
    if (value.size() <= 255) {
        const char head[2] = {char(kTagString), char(quint8(value.size()))};
        m_stream.writeBytes(head, 2);
    } else {
        char head[5] = {char(kTagLongString)};
        qToLittleEndian(qint32(value.size()), head + 1);
        m_stream.writeBytes(head, 5);
    }
    m_stream.writeBytes(value.data(), value.size());
}

void TObjectWriter::WriteRaw(QByteArrayView bytes)
{
    // The size goes out as a tagged integer, so the prefix is two, three or five bytes long;
    // ReadRaw expects this form, whereas WriteBytes stores no length at all.
    WriteInteger(qint32(bytes.size()));
    WriteBytes(bytes);
}

void TObjectWriter::WriteBytes(QByteArrayView bytes)
{
    m_stream.writeBytes(bytes.data(), bytes.size());
}

void TObjectWriter::WriteNestedObject(const TObject* obj)
{
    m_stream.WriteObject(obj);
}

// ---- TObjectReader ----

bool TObjectReader::NextIsFloat() const
{
    // Peeks at the tag without moving the position. The bounds test comes first, so the end of the
    // data answers false instead of raising an error.
    return m_stream.m_position < m_stream.m_data.size() && quint8(m_stream.m_data.at(m_stream.m_position)) == kTagExtended;
}

quint8 TObjectReader::readTag()
{
    return quint8(*m_stream.take(1));
}

qint32 TObjectReader::ReadInteger()
{
    switch (readTag()) {
    case kTagInt8:
        return qint8(*m_stream.take(1));
    case kTagInt16:
        return qFromLittleEndian<qint16>(m_stream.take(2));
    case kTagInt32:
        return qFromLittleEndian<qint32>(m_stream.take(4));
    default:
        fail(EReadError::Kind::InvalidPropertyValue);
    }
}

Extended TObjectReader::ReadFloat()
{
    // Integer tags are accepted too, so a value stored with WriteInteger can be read back as a
    // float.
    switch (readTag()) {
    case kTagExtended:
        return Extended::fromBytes(m_stream.take(Extended::kSize));
    case kTagInt8:
        return Extended::fromInt64(qint8(*m_stream.take(1)));
    case kTagInt16:
        return Extended::fromInt64(qFromLittleEndian<qint16>(m_stream.take(2)));
    case kTagInt32:
        return Extended::fromInt64(qFromLittleEndian<qint32>(m_stream.take(4)));
    default:
        fail(EReadError::Kind::InvalidPropertyValue);
    }
}

bool TObjectReader::ReadBoolean()
{
    return readTag() == kTagTrue;
}

QByteArray TObjectReader::ReadString()
{
    qint64 length;
    switch (readTag()) {
    case kTagString:
        length = quint8(*m_stream.take(1));
        break;
    case kTagLongString:
        length = qFromLittleEndian<qint32>(m_stream.take(4));
        // The stored length is signed, so a set top bit shows up as a negative number and is
        // refused as an invalid value.
        if (length < 0)
            fail(EReadError::Kind::InvalidPropertyValue);
        break;
    default:
        fail(EReadError::Kind::InvalidPropertyValue);
    }
    // The length is checked against the bytes left before the copy is made, so an oversized one
    // fails without allocating that much.
    const char* bytes = m_stream.take(length);
    return QByteArray(bytes, qsizetype(length));
}

QByteArray TObjectReader::ReadRaw(qint32 maxSize)
{
    const qint32 size = ReadInteger();
    // The caller's limit is applied before any content byte is consumed; zero is valid and gives
    // an empty array.
    if (size < 0 || size > maxSize)
        fail(EReadError::Kind::InvalidPropertyValue);
    return ReadBytes(size);
}

QByteArray TObjectReader::ReadBytes(qint32 count)
{
    if (count < 0)
        fail(EReadError::Kind::InvalidPropertyValue);
    const char* bytes = m_stream.take(count);
    return QByteArray(bytes, count);
}

std::unique_ptr<TObject> TObjectReader::ReadNestedObject()
{
    return m_stream.ReadObject();
}

qint64 TObjectReader::Remaining() const
{
    return m_stream.Size() - m_stream.Position();
}

void TObjectReader::CheckCount(qint32 count, qint32 minBytesPerItem) const
{
    if (count < 0)
        fail(EReadError::Kind::InvalidPropertyValue);
    // The product is taken in 64 bits so that a large count cannot wrap round. With 100 bytes
    // left, 30 items of at least 4 bytes need 120 and are refused; a minimum below 1 counts as 1.
    // Passing does not guarantee enough data, since items may be longer than the minimum.
    if (qint64(count) * std::max(minBytesPerItem, 1) > Remaining())
        fail(EReadError::Kind::StreamReadError);
}

// ---- TObjectStream ----

// Counts one level of ReadObject/WriteObject; the outermost level owns the filer, which lives
// until that call ends, also when it fails.
class TObjectStream::NestingGuard
{
public:
    explicit NestingGuard(TObjectStream& stream) : m_stream(stream) { ++m_stream.m_nestingLevel; }
    ~NestingGuard()
    {
        // Runs during exception unwinding as well, so a failed call still restores the count.
        // Inner levels must leave the filer alone because the outer ones hold references to it.
        if (--m_stream.m_nestingLevel == 0) {
            m_stream.m_reader.reset();
            m_stream.m_writer.reset();
        }
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    TObjectStream& m_stream;
};

TObjectStream::TObjectStream() = default;

TObjectStream::TObjectStream(QByteArray data) : m_data(std::move(data)) {}

TObjectStream::~TObjectStream() = default;

void TObjectStream::writeBytes(const char* bytes, qsizetype count)
{
    if (count <= 0)
        return;
    // At the end the bytes are appended; elsewhere they overwrite, growing the data only as
    // needed. With 10 bytes stored and the position at 8, writing 4 replaces the last two and
    // extends the size to 12.
    if (m_position == m_data.size()) {
        m_data.append(bytes, count);
    } else {
        if (m_position + count > m_data.size())
            m_data.resize(qsizetype(m_position + count));
        std::memcpy(m_data.data() + m_position, bytes, std::size_t(count));
    }
    m_position += count;
}

const char* TObjectStream::take(qint64 count)
{
    // Comparing with the bytes left, rather than adding count to the position, avoids overflow for
    // huge counts. A failure leaves the position unmoved.
    if (count < 0 || count > m_data.size() - m_position)
        fail(EReadError::Kind::StreamReadError);
    // The pointer refers into the stream's own buffer, so callers must copy or decode the bytes
    // before anything is written to the stream.
    const char* bytes = m_data.constData() + m_position;
    m_position += count;
    return bytes;
}

void TObjectStream::WriteObject(const TObject* obj)
{
    // The class checks come before the first byte is written, so a refused outermost object leaves
    // the stream unchanged. A nested one that is refused leaves behind what its parent had already
    // written.
    const TStreamableInterface* entry = nullptr;
    if (obj != nullptr) {
        entry = &FindStreamable(obj->ClassName());
        // Another class that happens to carry a registered name is not that class.
        if (entry->Class != &obj->ClassType())
            throw EClassNotRegistered();
        if (entry->Writers.empty())
            throw EClassVersionNotRegistered();
    }
    NestingGuard level(*this);
    if (m_writer == nullptr)
        m_writer = std::make_unique<TObjectWriter>(*this);
    TObjectWriter& writer = *m_writer;
    writer.WriteBytes(kSignature);
    // A null object is just the signature and the reserved name, with no version; ReadObject
    // returns at the same point.
    if (entry == nullptr) {
        writer.WriteString(kNilObjectName);
        return;
    }
    writer.WriteString(entry->ClassName);
    char version[2];
    qToLittleEndian(entry->Version(), version);
    writer.WriteBytes(QByteArrayView(version, 2));
    // Writing uses the last registered writer, so its layout must match the version number stored
    // just above.
    entry->Writers.back()(*obj, writer);
}

std::unique_ptr<TObject> TObjectStream::ReadObject()
{
    // Counted before the limit is tested, so the test includes this level and the guard undoes the
    // count when it throws.
    NestingGuard level(*this);
    // Every record level is a level of recursion; forged data must not exhaust the stack.
    if (m_nestingLevel > kMaxNestingLevel)
        fail(EReadError::Kind::StreamReadError);
    if (m_reader == nullptr)
        m_reader = std::make_unique<TObjectReader>(*this);
    TObjectReader& reader = *m_reader;

    if (std::memcmp(take(4), kSignature, 4) != 0)
        fail(EReadError::Kind::InvalidStreamFormat);
    const QByteArray className = reader.ReadString();
    if (className == kNilObjectName)
        return nullptr;
    const quint16 version = qFromLittleEndian<quint16>(take(2));
    const TStreamableInterface& entry = FindStreamable(className);
    // Versions start at 1 and select Readers[version - 1], so version 3 uses the third reader.
    // Zero would index before the first entry, and a number above the reader count has no function
    // to decode it. Old readers must therefore keep their places in the list.
    if (version == 0 || version > entry.Readers.size())
        throw EClassVersionNotRegistered();
    std::unique_ptr<TObject> obj = entry.Class->CreateBlank();
    if (obj == nullptr)
        throw EClassNotRegistered(); // an abstract class is never stored
    // If the reader function throws, the partly filled object is destroyed with obj, but the
    // stream position stays where reading stopped.
    entry.Readers[version - 1](*obj, reader);
    return obj;
}

void WriteNestedObject(TObjectWriter& writer, const TObject* obj)
{
    writer.WriteNestedObject(obj);
}

std::unique_ptr<TObject> ReadNestedObject(TObjectReader& reader)
{
    return reader.ReadNestedObject();
}

// Copies by writing to a temporary stream and reading back, so the class must be registered with a
// writer and a matching reader, and the copy holds only what these carry over. The caller owns the
// result.
std::unique_ptr<TObject> CloneObject(const TObject* obj)
{
    if (obj == nullptr)
        return nullptr;
    TObjectStream stream;
    stream.WriteObject(obj);
    // Writing leaves the position at the end, where ReadObject would find no bytes for the
    // signature.
    stream.Rewind();
    return stream.ReadObject();
}
