/*
 * Appends one complete attachment session to the end of a program file, giving tests something to
 * read. appendSession builds each item as a header followed by its deflated data, adds a trailer,
 * and writes the whole in one go. The helpers fill fixed offsets of zeroed blocks, and sealing a
 * block comes last because its check value covers the bytes before it.
 */
#include "tests/shell/attachment_writer.h"

#include "platform/zip/zlib_stream.h"
#include "shell/exe_attachment.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace attachtest {

namespace {

void put32(QByteArray& block, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, block.data() + offset);
}

// Stores a length byte and then the text over the zeros, keeping the block's size; a name at 4
// with the directory at 260 has room for 255 bytes.
void putString(QByteArray& block, int offset, const QByteArray& text)
{
    block[offset] = char(text.size());
    block.replace(offset + 1, text.size(), text);
}

void seal(QByteArray& block, int checkOffset, int magic2Offset, bool spoil)
{
    put32(block, 0, shell::TExeAttachment::kMagic1);
    put32(block, checkOffset, shell::TExeAttachment::CheckValue(QByteArrayView(block).first(checkOffset)) + (spoil ? 1 : 0));
    put32(block, magic2Offset, shell::TExeAttachment::kMagic2);
}

} // namespace

bool appendSession(const QString& file, const QByteArray& sessionName, const std::vector<Item>& items, const Faults& faults)
{
    QFile out(file);
    if (!out.open(QIODevice::Append))
        return false;
    // Read before anything is written, so it is the offset of the first item.
    const qint64 start = out.size();
    QByteArray session;
    quint32 total = 0;
    for (const Item& item : items) {
        const QByteArray stream = zip::deflate(item.data, std::min(int(item.level) * 3, 9));
        QByteArray header(shell::TExeAttachment::kItemHeaderSize, '\0');
        putString(header, 4, item.name);
        putString(header, 260, item.directory);
        put32(header, 516, item.claimedSize.value_or(quint32(item.data.size())));
        put32(header, 520, quint32(stream.size()));
        put32(header, 524, 0xD53E8000u); // 1 January 2001
        put32(header, 528, 0x01C073F6u);
        put32(header, 532, item.level);
        seal(header, 536, 540, faults.badItemCheck);
        session += header + stream;
        // Counts the real data, whatever size claimedSize puts in the header.
        total += quint32(item.data.size());
    }
    QByteArray trailer(shell::TExeAttachment::kTrailerSize, '\0');
    put32(trailer, 62, quint32(start + faults.firstItemShift));
    put32(trailer, 70, quint32(items.size()));
    put32(trailer, 78, total);
    putString(trailer, 146, sessionName);
    seal(trailer, 270, 274, faults.badTrailerCheck);
    session += trailer;
    return out.write(session) == session.size();
}

} // namespace attachtest
