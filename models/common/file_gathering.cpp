/*
 * Gathers a register file from its data blocks and releases it only when whole. Take appends each
 * block after checking its place and its span, and TakeWhole hands the file over or refuses it.
 */
#include "models/common/file_gathering.h"

#include "core/model/tecr_fnct.h"

#include <algorithm>
#include <utility>

namespace sharp {

void CheckSpan(const QByteArray& Buf, int Pos, int Len)
{
    // The sum is made in 64 bits, so a large Pos and Len cannot overflow and pass the test.
    if (Pos < 0 || Len < 0 || qint64(Pos) + Len > Buf.size())
        throw EFieldLayout(QStringLiteral("A field of %1 bytes at byte %2 lies outside the block of %3 bytes")
                               .arg(Len)
                               .arg(Pos)
                               .arg(Buf.size()));
}

FileGathering::FileGathering(int fileChars, int blockChars, bool fixedShares, QString what, QString kept)
    : m_fileChars(fileChars), m_blockChars(blockChars), m_fixedShares(fixedShares), m_what(std::move(what)),
      m_kept(std::move(kept))
{
}

QString FileGathering::cutShort(qint64 got) const
{
    return QStringLiteral("The register sent %1 of the %2 characters of %3; the table keeps the %4 it had.")
        .arg(got)
        .arg(m_fileChars)
        .arg(m_what, m_kept);
}

void FileGathering::Take(int index, const QByteArray& Buf, int Pos, int chars)
{
    if (m_fileChars > 0 && m_received.size() >= m_fileChars)
        return;
    if (m_fixedShares && m_fileChars > 0) {
        const qint64 at = qint64(index) * m_blockChars;
        // With 1000 characters in blocks of 480, block 2 starts at 960 and its share is 40. A
        // skipped or repeated block fails the test below, since the characters gathered so far
        // differ from its start.
        const int share = int(std::min<qint64>(m_blockChars, m_fileChars - at));
        // A block short of its share would shift everything after it.
        if (m_received.size() != at || chars < share)
            throw ERecMismatch(cutShort(m_received.size() + std::max(0, std::min(chars, share))));
        // Characters beyond the share are dropped.
        chars = share;
    }
    if (chars <= 0)
        return;
    CheckSpan(Buf, Pos, chars);
    m_received += Buf.mid(Pos, chars);
}

QByteArray FileGathering::TakeWhole()
{
    // Emptied before the length test, so a refused file leaves nothing behind for the next one.
    QByteArray file = std::exchange(m_received, {});
    if (file.size() < m_fileChars)
        throw ERecMismatch(cutShort(file.size()));
    return file;
}

} // namespace sharp
