#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

class QFile;

// The work file is the hand-over between the link and the program and report objects:
//
//   offset 0   4 bytes   block count N (32-bit little-endian, signed)
//   then, N times:
//              4 bytes   block length L (32-bit little-endian, signed)
//              L bytes   the block
//
// A file filled from the register holds each block as it came from the line; a file written for
// a send holds unframed block data. Either way a block fits the 6001-byte block buffer.
namespace workfile {

inline constexpr qint32 kMaxBlockLength = 6001;

// A work file that cannot be read or written; what() names the file and, for a damaged file,
// the block at fault.
class EWorkFile : public std::runtime_error
{
public:
    explicit EWorkFile(const QString& text);
};

// Checks the whole content before handing out any block: every length against the bytes that
// remain and against 0..kMaxBlockLength, a count that is negative or does not match the blocks
// the file holds, a file cut short or with bytes after its last block. `name` is used in the
// messages.
std::vector<QByteArray> parse(QByteArrayView bytes, const QString& name);
// EWorkFile when the file cannot be opened or fails parse().
std::vector<QByteArray> read(const QString& path);

// The file's bytes for `blocks`; EWorkFile for a block longer than kMaxBlockLength.
QByteArray serialize(const std::vector<QByteArray>& blocks);
// Writes the file whole (to a temporary beside it, then renamed), so a failed write leaves the
// previous file as it was.
void write(const QString& path, const std::vector<QByteArray>& blocks);

// The link's writer for a file filled block by block as blocks arrive: the count stays 0 until
// finish() writes it, so an exchange that breaks off leaves a file no reader takes for whole.
class Writer
{
public:
    // Creates the file anew with a count of 0. EWorkFile when it cannot.
    explicit Writer(const QString& path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // EWorkFile for a block longer than kMaxBlockLength (nothing is written) or a failed write.
    void appendBlock(QByteArrayView block);
    // Writes the count over the one at the start and flushes; the file stays open for more.
    void finish();
    qint32 count() const { return m_count; }

private:
    void fail(const QString& what) const;

    QString m_path;
    std::unique_ptr<QFile> m_file;
    qint32 m_count = 0;
};

} // namespace workfile
