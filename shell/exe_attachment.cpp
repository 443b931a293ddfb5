/*
 * Finds one named session by walking back over trailers from the end of a program file, then
 * unpacks its items front to back. ExtractSession does this with the file, folder, destination and
 * size limit set beforehand. Each trailer gives the start of its own session, which is also where
 * the one before it ends; the matching trailer supplies the bounds, count and total for the item
 * loop. Callbacks steer that loop through reference arguments. A requested stop returns quietly,
 * while bad data and failed writes throw.
 */
#include "shell/exe_attachment.h"

#include "platform/base/codepage.h"
#include "platform/zip/zlib_stream.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace shell {

namespace {

constexpr int kTrailerFirstItem = 62;
constexpr int kTrailerItemCount = 70;
constexpr int kTrailerTotalSize = 78;
constexpr int kTrailerSessionName = 146;
constexpr int kTrailerCheck = 270;
constexpr int kTrailerMagic2 = 274;
constexpr int kItemName = 4;
constexpr int kItemSize = 516;
constexpr int kItemCompressedSize = 520;
constexpr int kItemFileTime = 524;
constexpr int kItemLevel = 532;
constexpr int kItemCheck = 536;
constexpr int kItemMagic2 = 540;
constexpr int kMaxSessionName = 63;

quint32 u32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// A length byte and its characters, the length kept inside the field.
QString shortString(const QByteArray& bytes, int offset, int fieldSize)
{
    // The clamp leaves room for the length byte: in a 64-byte field a stored length of 200 is read
    // as 63, so the text cannot run into the next field.
    const int length = std::min(int(quint8(bytes.at(offset))), fieldSize - 1);
    return base::fromWin1252(bytes.mid(offset + 1, length));
}

// The block must already have its full size, since u32 does no bounds check. The check value
// covers everything before its own field, the first magic included; the second magic lies behind
// it and is compared separately.
bool checked(const QByteArray& block, int checkOffset, int magic2Offset)
{
    return u32(block, 0) == TExeAttachment::kMagic1 && u32(block, magic2Offset) == TExeAttachment::kMagic2
           && u32(block, checkOffset) == TExeAttachment::CheckValue(QByteArrayView(block).first(checkOffset));
}

QByteArray readAt(QFile& file, qint64 position, qint64 size)
{
    if (position < 0 || !file.seek(position))
        return {};
    return file.read(size);
}

int percentOf(qint64 done, qint64 total)
{
    // Nothing to do counts as finished, which also avoids a division by zero. Otherwise the result
    // is rounded down: 65536 of 150000 gives 43.
    if (total <= 0)
        return 100;
    return int(std::min<qint64>(100, done * 100 / total));
}

// The item's name without any folder its header gives; empty when nothing is left.
QString bareName(const QString& name)
{
    // Both separators are cut. A name that ends in one becomes empty, and ExtractSession refuses
    // it.
    QString bare = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    if (bare == QLatin1String(".") || bare == QLatin1String(".."))
        bare.clear();
    return bare;
}

} // namespace

void TExeAttachment::SetExeFile(const QString& file)
{
    m_exeFile = file;
    m_useCurrentExe = file.isEmpty();
}

void TExeAttachment::SetUseCurrentExeOnExtract(bool value)
{
    m_useCurrentExe = value;
    if (value)
        m_exeFile.clear();
}

void TExeAttachment::SetCreator(const QString& value)
{
    // The throw comes before the assignment, so a refused value leaves the old one in place;
    // SetKey and SetUser do the same.
    if (value.size() >= 64)
        throw ECreatorNameTooLong("Creator name too long");
    m_creator = value;
}

void TExeAttachment::SetKey(const QString& value)
{
    if (value.size() > 23)
        throw EKeyTooLong("Key too long");
    m_key = value;
}

void TExeAttachment::SetUser(const QString& value)
{
    if (value.size() > 35)
        throw EUserNameTooLong("User name too long");
    m_user = value;
}

// The result depends on byte order: 1, 2, 3 runs through 1, 5, 18, but 3, 2, 1 ends at 34. Without
// the quint8 cast a signed char of 0xFF would subtract 1.
quint32 TExeAttachment::CheckValue(QByteArrayView bytes)
{
    quint32 value = 0;
    for (char byte : bytes)
        value = value * 3 + quint8(byte);
    return value;
}

void TExeAttachment::ExtractSession(const QString& sessionName)
{
    if (sessionName.size() > kMaxSessionName)
        throw ESessionNameTooLong("Session name too long");
    const QString fileName = m_useCurrentExe ? QCoreApplication::applicationFilePath() : m_exeFile;
    const std::string notFound = ("Session not found on extract from " + fileName).toStdString();
    const std::string badPrefix = ("File prefix format error on extract from " + fileName).toStdString();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ESessionNotFound(notFound);

    // Back from the end of the file, one trailer before the first item of the next.
    qint64 end = file.size();
    qint64 firstItem = 0;
    QByteArray trailer;
    for (int visited = 0;; ++visited) {
        if (visited == kMaxSessions || end < kTrailerSize)
            throw ESessionNotFound(notFound);
        const qint64 trailerAt = end - kTrailerSize;
        trailer = readAt(file, trailerAt, kTrailerSize);
        if (trailer.size() != kTrailerSize || !checked(trailer, kTrailerCheck, kTrailerMagic2))
            throw ESessionNotFound(notFound);
        // Equal to trailerAt is allowed and means a session without items. Even then the next end
        // lies at least one trailer further back, so the walk cannot stand still.
        firstItem = u32(trailer, kTrailerFirstItem);
        if (firstItem > trailerAt)
            throw ESessionNotFound(notFound); // a trailer must point back into the file
        // Of several sessions with the same name the one nearest the end of the file wins. Its
        // trailer's start then becomes the limit for the item loop.
        if (shortString(trailer, kTrailerSessionName, 64).compare(sessionName, Qt::CaseInsensitive) == 0) {
            end = trailerAt;
            break;
        }
        end = firstItem;
    }

    const quint32 items = u32(trailer, kTrailerItemCount);
    const qint64 total = qint32(u32(trailer, kTrailerTotalSize));
    qint64 done = 0;
    bool abort = false;
    bool firstReport = true;
    // False once the callback has asked to stop. Without a positive total no share can be
    // computed, so the first report says 0 and later ones 100.
    auto overall = [&](const QString& item) {
        if (OnProgress)
            OnProgress(item, firstReport && total <= 0 ? 0 : percentOf(done, total), abort);
        firstReport = false;
        return !abort;
    };
    if (!overall(QString()))
        return;

    qint64 position = firstItem;
    for (quint32 i = 0; i < items; ++i) {
        if (end - position < kItemHeaderSize)
            throw EFilePrefixFormat(badPrefix);
        const QByteArray header = readAt(file, position, kItemHeaderSize);
        if (header.size() != kItemHeaderSize || !checked(header, kItemCheck, kItemMagic2))
            throw EFilePrefixFormat(badPrefix);
        TExeItemInfo info;
        info.uncompressedSize = u32(header, kItemSize);
        info.compressedSize = u32(header, kItemCompressedSize);
        info.fileTimeLow = u32(header, kItemFileTime);
        info.fileTimeHigh = u32(header, kItemFileTime + 4);
        info.compressionLevel = u32(header, kItemLevel);
        if (info.compressionLevel > 3)
            throw EUnsupportedCompression(("Unsupported compression error on extract from " + fileName).toStdString());
        const qint64 dataAt = position + kItemHeaderSize;
        if (qint64(info.compressedSize) > end - dataAt)
            throw EFilePrefixFormat(badPrefix);
        // The next item always follows this one's stream, whatever becomes of this one.
        position = dataAt + info.compressedSize;

        const QString name = bareName(shortString(header, kItemName, 256));
        QString directory = m_extractPath;
        bool ignore = false;
        if (BeforeExtractItem)
            BeforeExtractItem(name, info, directory, ignore);
        if (!directory.isEmpty() && !directory.endsWith(QLatin1Char('/')))
            directory += QLatin1Char('/');
        if (ignore)
            continue;
        const std::string extractError = ("Extract error on " + directory + name).toStdString();
        // BeforeExtractItem may have changed the directory, so it is tested only now. The size
        // limit must come before inflating, or an oversized item would already have taken its
        // memory.
        if (name.isEmpty() || qint64(info.uncompressedSize) > m_maxItemSize
            || (m_destination == nullptr && directory.isEmpty()))
            throw EExtractError(extractError);

        QByteArray data;
        try {
            data = zip::inflate(readAt(file, dataAt, info.compressedSize), info.uncompressedSize);
        } catch (const zip::Error&) {
            throw EExtractError(extractError);
        }

        QFile target(QDir(directory).filePath(name));
        QIODevice* destination = m_destination;
        if (destination == nullptr) {
            if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw EExtractError(extractError);
            destination = &target;
        }
        qint64 written = 0;
        bool itemAborted = false;
        auto itemProgress = [&] {
            if (OnProgressItem)
                OnProgressItem(name, percentOf(written, data.size()), itemAborted);
            return !itemAborted;
        };
        // The report before the first write lets a callback stop the item while nothing is
        // written. 150000 bytes go out as 65536, 65536 and 18928, reported as 0, 43, 87 and 100;
        // an empty item skips the loop and reports 100 once.
        bool ok = itemProgress();
        while (ok && written < data.size()) {
            const qint64 piece = std::min<qint64>(kPieceSize, data.size() - written);
            if (destination->write(data.constData() + written, piece) != piece)
                throw EExtractError(extractError);
            written += piece;
            ok = itemProgress();
        }
        if (m_destination != nullptr) {
            m_destination->seek(0);
        } else {
            const quint64 fileTime = (quint64(info.fileTimeHigh) << 32) | info.fileTimeLow;
            // 100 ns ticks since 1601 to milliseconds since 1970.
            const qint64 ms = qint64(fileTime / 10000) - 11644473600000LL;
            // The time can only be set while the file is open, so this precedes close().
            // 116444736000000000 ticks give 0 ms, the start of 1970; a stored zero sets no time.
            if (fileTime != 0)
                target.setFileTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), QFileDevice::FileModificationTime);
            target.close();
            if (itemAborted)
                target.remove();
        }
        if (itemAborted)
            return;
        if (AfterExtractItem)
            AfterExtractItem(name, info, directory);
        done += info.uncompressedSize;
        if (!overall(name))
            return;
    }
}

} // namespace shell
