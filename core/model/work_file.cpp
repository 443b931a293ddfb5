/*
 * Converts between a list of blocks and the counted, length-prefixed bytes of a work file. Reading
 * loads the file and leaves the checking to parse, which throws at the first inconsistency;
 * writing builds all bytes with serialize before it opens the target. Writer produces the same
 * layout one block at a time and relies on finish to replace the zero count it starts with.
 * Failures detected here are thrown as EWorkFile.
 */
#include "core/model/work_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace workfile {

namespace {

constexpr qint64 kHeaderSize = 4;

QString shownName(const QString& path)
{
    // A path that ends in a slash has no file-name part, so it is shown whole.
    return QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
}

// Does no bounds check: the caller must know that four bytes exist from `at` on. parse tests this
// before both of its calls.
qint32 readInt32(QByteArrayView bytes, qint64 at)
{
    return qFromLittleEndian<qint32>(bytes.data() + at);
}

void appendInt32(QByteArray& out, qint32 value)
{
    char raw[4];
    qToLittleEndian<qint32>(value, raw);
    out.append(raw, 4);
}

void checkLength(qsizetype length, qsizetype index)
{
    if (length > kMaxBlockLength)
        throw EWorkFile(QStringLiteral("Block %1 is %2 bytes long; a work-file block holds at most %3 bytes")
                            .arg(index)
                            .arg(length)
                            .arg(kMaxBlockLength));
}

} // namespace

EWorkFile::EWorkFile(const QString& text) : std::runtime_error(text.toStdString()) {}

std::vector<QByteArray> parse(QByteArrayView bytes, const QString& name)
{
    const qint64 size = bytes.size();
    if (size < kHeaderSize)
        throw EWorkFile(QStringLiteral("Work file %1 is damaged: it is too short to hold its block count").arg(name));
    // A file of 20 bytes has room for at most (20 - 4) / 4 = 4 blocks, so a count of 5 is refused
    // below. A bare header with count 0 is valid and gives an empty list.
    const qint32 count = readInt32(bytes, 0);
    if (count < 0)
        throw EWorkFile(QStringLiteral("Work file %1 is damaged: its block count is %2").arg(name).arg(count));
    // Every block takes at least its 4-byte length, so the count cannot exceed what the bytes
    // could hold; checking first keeps a forged count from reserving memory.
    if (count > (size - kHeaderSize) / 4)
        throw EWorkFile(QStringLiteral("Work file %1 is cut short: it counts %2 blocks but has room for fewer").arg(name).arg(count));

    std::vector<QByteArray> blocks;
    blocks.reserve(std::size_t(count));
    qint64 at = kHeaderSize;
    // Runs to the end of the bytes, not to the count, so surplus bytes are read as a further block
    // and fail there or at the final comparison. For count 1, length 2 and two data bytes, `at`
    // goes 4, 8, 10 and the loop ends at size 10.
    while (at < size) {
        const qint64 number = qint64(blocks.size()) + 1;
        if (size - at < 4)
            throw EWorkFile(QStringLiteral("Work file %1 is cut short in the length of block %2").arg(name).arg(number));
        const qint32 length = readInt32(bytes, at);
        at += 4;
        if (length < 0 || length > kMaxBlockLength)
            throw EWorkFile(QStringLiteral("Work file %1 is damaged: block %2 has length %3, outside 0 to %4")
                                .arg(name)
                                .arg(number)
                                .arg(length)
                                .arg(kMaxBlockLength));
        if (size - at < length)
            throw EWorkFile(QStringLiteral("Work file %1 is cut short: block %2 needs %3 bytes, %4 remain")
                                .arg(name)
                                .arg(number)
                                .arg(length)
                                .arg(size - at));
        // Copies the bytes, so the result does not depend on the view passed in.
        blocks.emplace_back(bytes.data() + at, length);
        at += length;
    }
    // A Writer file that holds blocks but was not finished still counts 0 and is refused here.
    if (qint64(blocks.size()) != count)
        throw EWorkFile(QStringLiteral("Work file %1 is incomplete: it holds %2 blocks but counts %3")
                            .arg(name)
                            .arg(blocks.size())
                            .arg(count));
    return blocks;
}

std::vector<QByteArray> read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EWorkFile(QStringLiteral("Cannot open work file %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got even after an error, so the error state has to be asked
    // before the bytes are parsed.
    if (file.error() != QFileDevice::NoError)
        throw EWorkFile(QStringLiteral("Cannot read work file %1: %2").arg(path, file.errorString()));
    return parse(bytes, shownName(path));
}

QByteArray serialize(const std::vector<QByteArray>& blocks)
{
    QByteArray out;
    appendInt32(out, qint32(blocks.size()));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        checkLength(blocks[i].size(), qsizetype(i) + 1);
        appendInt32(out, qint32(blocks[i].size()));
        out.append(blocks[i]);
    }
    return out;
}

void write(const QString& path, const std::vector<QByteArray>& blocks)
{
    // Serialized before the file is opened, so a block that is too long throws with nothing
    // touched on disk.
    const QByteArray bytes = serialize(blocks);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EWorkFile(QStringLiteral("Cannot write work file %1: %2").arg(path, file.errorString()));
}

Writer::Writer(const QString& path) : m_path(path), m_file(std::make_unique<QFile>(path))
{
    if (!m_file->open(QIODevice::ReadWrite | QIODevice::Truncate))
        fail(QStringLiteral("create"));
    QByteArray header;
    appendInt32(header, 0);
    if (m_file->write(header) != header.size())
        fail(QStringLiteral("write"));
}

// Defined here because destroying the unique_ptr needs the complete QFile, which the header only
// declares.
Writer::~Writer() = default;

void Writer::fail(const QString& what) const
{
    throw EWorkFile(QStringLiteral("Cannot %1 work file %2: %3").arg(what, m_path, m_file->errorString()));
}

void Writer::appendBlock(QByteArrayView block)
{
    checkLength(block.size(), m_count + 1);
    QByteArray record;
    appendInt32(record, qint32(block.size()));
    record.append(block);
    // The seek matters after finish(), which leaves the position just behind the header; without
    // it the next block would overwrite the first one. The count goes up only once the whole
    // record is accepted.
    if (!m_file->seek(m_file->size()) || m_file->write(record) != record.size())
        fail(QStringLiteral("write"));
    ++m_count;
}

void Writer::finish()
{
    QByteArray header;
    appendInt32(header, m_count);
    if (!m_file->seek(0) || m_file->write(header) != header.size() || !m_file->flush())
        fail(QStringLiteral("write"));
}

} // namespace workfile
