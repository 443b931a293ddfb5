/*
 * Reads and writes a compressed container: a short start with the member count, then for each
 * member a fixed-size header followed by its deflated data. Compressing, extracting and copying
 * work inside run(), which turns their failures into one exception family, and test Abort between
 * pieces so that event handlers can stop them. Listing and extraction use headers that are read
 * once and kept until another container is named or this one is rewritten. CopyToDiskSet spreads a
 * container over numbered files with all headers at the front of the first, and readMemberData
 * joins the pieces again.
 */
#include "installer/ysfl_compress.h"

#include "platform/base/codepage.h"
#include "platform/ui/prompter.h"
#include "platform/zip/zlib_stream.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace installer {

namespace {

constexpr qint64 kCopyPiece = 8192;
constexpr qint64 kWritePiece = 4096;
constexpr int kUniqueIds = 2000;
constexpr int kDiskAttempts = 4;
constexpr qint64 kMaxPosition = std::numeric_limits<qint32>::max();
const QDate kArchiveEpoch(1899, 12, 30);
// The dates a member's date can be, in days from the epoch: 1 January 100 to the end of 9999.
constexpr double kFirstArchiveDate = -693593.0;
constexpr double kEndOfArchiveDates = 2958466.0;

const char* const kCorrupt =
    "Could not read the file headers for the compressed file. The Archive file could possible be corrupt";

QString sizeMismatch(const QString& name)
{
    return QStringLiteral("The decompressed file's size does not match with the actual size of the file.  The file is %1")
        .arg(name);
}

void putInt(QByteArray& bytes, int at, qint32 value)
{
    // The byte order is fixed as little-endian whatever the machine. The write is not
    // bounds-checked: four bytes from `at` on must lie within `bytes`.
    qToLittleEndian(value, bytes.data() + at);
}

qint32 getInt(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// A length byte and up to `max` windows-1252 characters.
void putShortString(QByteArray& bytes, int at, const QString& text, int max)
{
    const QByteArray encoded = base::toWin1252(text).left(max);
    bytes[at] = char(encoded.size());
    std::memcpy(bytes.data() + at + 1, encoded.constData(), size_t(encoded.size()));
}

QString getShortString(const QByteArray& bytes, int at, int max)
{
    // A stored length beyond the field is cut to `max`, so a damaged byte cannot carry the read
    // into the fields behind it.
    const int length = std::min(int(quint8(bytes[at])), max);
    return base::fromWin1252(QByteArrayView(bytes.constData() + at + 1, length));
}

int zlibLevel(TCompressionLevel level)
{
    switch (level) {
    case TCompressionLevel::colNone:
        return 0;
    case TCompressionLevel::colFastest:
        return 1;
    case TCompressionLevel::colDefault:
        return -1;
    case TCompressionLevel::colMax:
        break;
    }
    return 9;
}

// Only the file part of a stored name is ever written: a member named with folders, "..", or
// an absolute path lands in the extraction folder under its last part, or not at all.
QString safeTargetName(const QString& stored)
{
    // Both separators count, whichever system wrote the name: "docs/a\b.txt" gives "b.txt". A name
    // ending in a separator, such as "docs/", leaves nothing and is refused, as is a name with a
    // colon, which Windows reads as a drive or stream.
    const qsizetype slash = std::max(stored.lastIndexOf(QLatin1Char('/')), stored.lastIndexOf(QLatin1Char('\\')));
    const QString name = stored.mid(slash + 1);
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QChar(0)) || name.contains(QLatin1Char(':')))
        throw EYsflCompress(QStringLiteral("The file <%1> cannot be extracted under its name").arg(stored));
    return name;
}

// -1, 0 or 1 as version text `a` is older, equal or newer than `b`; dotted whole numbers, an
// empty text counting as no version at all.
int compareVersions(const QString& a, const QString& b)
{
    const auto parts = [](const QString& text) {
        std::vector<qint64> numbers;
        if (text.trimmed().isEmpty())
            return numbers;
        for (const QString& part : text.trimmed().split(QLatin1Char('.'))) {
            bool ok = false;
            numbers.push_back(part.toLongLong(&ok));
            if (!ok)
                throw EYsflCompress(QStringLiteral("Error comparing file versions in TYsflCompress"));
        }
        return numbers;
    };
    // Missing parts count as 0, so "1.2" equals "1.2.0" and an empty text equals "0.0". Parts
    // compare as numbers from the left, which puts "1.10" above "1.9". A part that is not a
    // number, also the empty one in "1..2", throws.
    std::vector<qint64> left = parts(a);
    std::vector<qint64> right = parts(b);
    const size_t count = std::max(left.size(), right.size());
    left.resize(count);
    right.resize(count);
    return left < right ? -1 : (left == right ? 0 : 1);
}

qint64 toMilliseconds(double days)
{
    // Rounding to whole milliseconds lets two dates count as equal when they differ only by the
    // error in a double's fraction of a day.
    return qint64(std::llround(days * 86400000.0));
}

double fileDate(const QString& path)
{
    return toArchiveDate(QFileInfo(path).lastModified());
}

void setFileDate(const QString& path, double date)
{
    QFile file(path);
    // QFile sets a time only on an open file. This must run after the last write, since writing
    // would move the date on again.
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(fromArchiveDate(date), QFileDevice::FileModificationTime))
        throw EYsflCompress(QStringLiteral("Cannot set the date of the file just extracted."));
}

int percent(qint64 done, qint64 whole)
{
    // An empty whole counts as done, which avoids dividing by zero. The result is cut down, not
    // rounded, and can pass 100 when used as a ratio for data that grew: 110 bytes from 100 give
    // 110.
    return whole <= 0 ? 100 : int(done * 100 / whole);
}

} // namespace

EYsflCompress::EYsflCompress(const QString& text) : std::runtime_error(text.toStdString()) {}

EycDiskFull::EycDiskFull() : EYsflCompress(QStringLiteral("The disk is full")) {}

EycAborted::EycAborted() : EYsflCompress(QStringLiteral("Operation aborted by user")) {}

double toArchiveDate(const QDateTime& when)
{
    // The date is local clock time with no zone kept: whole days since the epoch plus the fraction
    // of the day gone by. 1 January 1900 at 12:00 becomes 2.5.
    const QDateTime local = when.toLocalTime();
    return double(kArchiveEpoch.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime fromArchiveDate(double days)
{
    const qint64 ms = toMilliseconds(days);
    // Rounds down to the day also before the epoch, because plain division would round towards
    // zero and leave a negative time. For -0.25 the value is -21600000 ms; `whole` becomes -1 and
    // the rest 64800000 ms, which is 29 December 1899 at 18:00.
    const qint64 whole = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    return QDateTime(kArchiveEpoch.addDays(whole), QTime::fromMSecsSinceStartOfDay(int(ms - whole * 86400000)));
}

QByteArray TFileHeader::encode() const
{
    // The record has a fixed layout with each field at a fixed offset, and decode must mirror any
    // change made here. Bytes that no field covers, such as 13 to 15 and 141 to 143, stay zero.
    QByteArray bytes(kSize, '\0');
    putInt(bytes, 0, number);
    quint64 dateBits = 0;
    std::memcpy(&dateBits, &date, sizeof date);
    qToLittleEndian(dateBits, bytes.data() + 4);
    bytes[12] = char(lastDisk);
    putInt(bytes, 16, lastDataByte);
    putShortString(bytes, 20, fileName, kMaxName);
    putInt(bytes, 124, nextHeader);
    putInt(bytes, 128, uncompressedSize);
    putInt(bytes, 132, dataStart);
    putInt(bytes, 136, compressedSize);
    bytes[140] = char(firstDisk);
    putInt(bytes, 144, uniqueId);
    putShortString(bytes, 148, version, kMaxVersion);
    return bytes;
}

TFileHeader TFileHeader::decode(const QByteArray& bytes)
{
    if (bytes.size() != kSize)
        throw EYsflCompress(QString::fromLatin1(kCorrupt));
    TFileHeader header;
    header.number = getInt(bytes, 0);
    const quint64 dateBits = qFromLittleEndian<quint64>(bytes.constData() + 4);
    std::memcpy(&header.date, &dateBits, sizeof header.date);
    header.lastDisk = quint8(bytes[12]);
    header.lastDataByte = getInt(bytes, 16);
    header.fileName = getShortString(bytes, 20, kMaxName);
    header.nextHeader = getInt(bytes, 124);
    header.uncompressedSize = getInt(bytes, 128);
    header.dataStart = getInt(bytes, 132);
    header.compressedSize = getInt(bytes, 136);
    header.firstDisk = quint8(bytes[140]);
    header.uniqueId = getInt(bytes, 144);
    header.version = getShortString(bytes, 148, kMaxVersion);
    if (header.fileName.trimmed().isEmpty())
        throw EYsflCompress(QStringLiteral("Tried to add an invalid file header"));
    // compressedSize may not be 0, since even an empty file deflates to a few bytes. The date test
    // is written as a negation so that a NaN, for which both comparisons are false, is refused
    // too.
    if (header.uncompressedSize < 0 || header.compressedSize <= 0 || header.dataStart < 0 || header.nextHeader < 0
        || header.lastDataByte < 0 || !(header.date >= kFirstArchiveDate && header.date < kEndOfArchiveDates))
        throw EYsflCompress(QString::fromLatin1(kCorrupt));
    return header;
}

// The default hook finds no version for a file, so until another is set members are stored without
// one and a target counts as having none.
TYsflCompress::TYsflCompress() : FileVersion([](const QString&) { return QString(); }) {}

void TYsflCompress::setCompressedFile(const QString& fileName)
{
    if (fileName.compare(m_compressedFile, Qt::CaseInsensitive) == 0)
        return;
    // Another disk of the same set keeps the headers read from the first.
    const auto withoutExtension = [](const QString& name) {
        const QFileInfo info(name);
        return QDir(info.absolutePath()).filePath(info.completeBaseName());
    };
    // Disk files differ only in their extension, so "set.1" and "set.2" in one folder count as the
    // same archive. Another name drops the headers, and the next use reads them anew.
    if (m_headersLoaded && withoutExtension(fileName).compare(withoutExtension(m_compressedFile), Qt::CaseInsensitive) != 0)
        m_headersLoaded = false;
    m_compressedFile = fileName;
}

void TYsflCompress::setFilesToProcess(const QStringList& names)
{
    m_filesToProcess.clear();
    for (const QString& name : names) {
        if (!name.trimmed().isEmpty())
            m_filesToProcess << name;
    }
}

const std::vector<TFileHeader>& TYsflCompress::headers()
{
    if (!m_headersLoaded)
        readHeaders();
    return m_headers;
}

int TYsflCompress::GetFileCount()
{
    return int(headers().size());
}

TlzhFileStats TYsflCompress::GetFileStats(int index)
{
    const auto& list = headers();
    if (index < 0 || index >= int(list.size()))
        throw EYsflCompress(QStringLiteral("Tried to access the %1th file. This file is not defined").arg(index));
    TlzhFileStats stats;
    const TFileHeader& header = list[size_t(index)];
    stats.header = header;
    stats.fileName = header.fileName;
    stats.compressedSize = header.compressedSize;
    stats.uncompressedSize = header.uncompressedSize;
    stats.ratio = percent(header.compressedSize, header.uncompressedSize);
    for (const TFileHeader& each : list) {
        stats.totalCompressed += each.compressedSize;
        stats.totalUncompressed += each.uncompressedSize;
    }
    stats.totalRatio = percent(stats.totalCompressed, stats.totalUncompressed);
    return stats;
}

int TYsflCompress::IndexOfUniqueID(int uniqueId)
{
    // This call fills m_uniqueIndex, so it has to come before the lookup. A container that cannot
    // be read throws here even for an id out of range.
    headers();
    if (uniqueId < 0 || uniqueId >= kUniqueIds)
        return -1;
    return m_uniqueIndex[size_t(uniqueId)];
}

void TYsflCompress::readHeaders()
{
    m_headers.clear();
    // The old state is dropped before anything can fail, so a throw leaves an empty list marked as
    // not loaded, and the next use tries again.
    m_uniqueIndex.assign(kUniqueIds, -1);
    m_headersLoaded = false;
    const QString cannotOpen = QStringLiteral("Cannot open the compressed file %1").arg(m_compressedFile);
    QFile file(m_compressedFile);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        throw EYsflCompress(cannotOpen);
    if (!file.seek(Offset))
        throw EYsflCompress(QStringLiteral("Could not read the file header count for the compressed file"));
    const QByteArray start = file.read(5);
    if (start.size() != 5)
        throw EYsflCompress(QStringLiteral("Could not read the file header count for the compressed file"));
    // The container starts with the member count in four bytes and a flag byte, 1 for a disk set
    // and 0 for a single file. Positions in headers count from Offset, so the first header lies at
    // 5, right behind this start.
    const qint32 count = getInt(start, 0);
    const quint8 flag = quint8(start[4]);
    // A count the file cannot hold is a damaged file, not a reason to reserve memory.
    if (count < 0 || flag > 1 || qint64(count) * TFileHeader::kSize > file.size() - Offset)
        throw EYsflCompress(QString::fromLatin1(kCorrupt));
    std::vector<TFileHeader> list;
    qint64 position = 5;
    try {
        for (qint32 i = 0; i < count; ++i) {
            if (!file.seek(Offset + position))
                throw EYsflCompress(QString::fromLatin1(kCorrupt));
            TFileHeader header = TFileHeader::decode(file.read(TFileHeader::kSize));
            // Headers follow one another; a chain that turns back would never end.
            if (i + 1 < count && header.nextHeader <= position)
                throw EYsflCompress(QString::fromLatin1(kCorrupt));
            position = header.nextHeader;
            list.push_back(std::move(header));
        }
    } catch (const EYsflCompress&) {
        throw EYsflCompress(QString::fromLatin1(kCorrupt));
    }
    m_headers = std::move(list);
    m_diskSet = flag == 1;
    for (size_t i = 0; i < m_headers.size(); ++i) {
        const qint32 id = m_headers[i].uniqueId;
        // When members share an id the last one takes the entry. CompressFiles gives one id to all
        // the files of a call, so with several files the lookup finds the last of them.
        if (id >= 0 && id < kUniqueIds)
            m_uniqueIndex[size_t(id)] = int(i);
    }
    m_headersLoaded = true;
}

void TYsflCompress::run(const std::function<void()>& operation)
{
    // EycAborted is itself an EYsflCompress, so its handler must stand first or OnAborted would
    // not be called. Errors from the zip layer are turned into EYsflCompress, which gives callers
    // one base type to catch for both.
    try {
        operation();
    } catch (const EycAborted&) {
        if (OnAborted)
            OnAborted();
        throw;
    } catch (const EYsflCompress&) {
        Abort = true;
        throw;
    } catch (const zip::Error& e) {
        Abort = true;
        throw EYsflCompress(QString::fromUtf8(e.what()));
    }
}

void TYsflCompress::checkAbort() const
{
    // Each operation clears Abort at its start and its piece loop tests it here, so a handler that
    // sets it ends the work before the next piece.
    if (Abort)
        throw EycAborted();
}

void TYsflCompress::fullDisk()
{
    if (OnFullDisk)
        OnFullDisk();
    // The throw is unconditional, and the callers rely on it: none has a path for carrying on
    // after a short write.
    throw EycDiskFull();
}

void TYsflCompress::CompressFiles(TlzhCommand command, int uniqueId)
{
    Abort = false;
    run([&] {
        Offset = 0;
        const QFileInfo container(m_compressedFile);
        QDir().mkpath(container.absolutePath());

        std::vector<TFileHeader> list;
        QByteArray existing;
        if (command == TlzhCommand::lzcOnlyAdd && container.exists()) {
            readHeaders();
            if (m_diskSet)
                throw EYsflCompress(QStringLiteral("Cannot add files to the disk set %1").arg(m_compressedFile));
            list = m_headers;
            QFile old(m_compressedFile);
            if (!old.open(QIODevice::ReadOnly))
                throw EYsflCompress(QStringLiteral("Cannot open the compressed file %1").arg(m_compressedFile));
            // Adding holds the old bytes whole in memory and puts the new members behind them. The
            // chain stays linked because the last old header's nextHeader equals the old file
            // size, as it does in containers written here.
            existing = old.readAll();
        }
        m_headersLoaded = false;

        struct Source
        {
            QString path;
            TFileHeader header;
        };
        std::vector<Source> sources;
        // The sources are checked before the output is opened. An entry is "path;stored name";
        // without a semicolon the whole entry serves as both.
        for (const QString& entry : std::as_const(m_filesToProcess)) {
            const qsizetype semicolon = entry.indexOf(QLatin1Char(';'));
            Source source;
            source.path = semicolon < 0 ? entry : entry.left(semicolon);
            const QString name = semicolon < 0 ? entry : entry.mid(semicolon + 1);
            QFile file(source.path);
            if (!file.open(QIODevice::ReadOnly))
                throw EYsflCompress(QStringLiteral("Cannot open the file %1").arg(source.path));
            if (base::toWin1252(name).size() > TFileHeader::kMaxName)
                throw EYsflCompress(
                    QStringLiteral("The name %1 is longer than %2 characters").arg(name).arg(TFileHeader::kMaxName));
            if (file.size() > kMaxPosition)
                throw EYsflCompress(QStringLiteral("The file %1 is larger than 2 GiB").arg(source.path));
            source.header.number = qint32(sources.size() + 1);
            source.header.fileName = name;
            source.header.date = fileDate(source.path);
            source.header.uncompressedSize = qint32(file.size());
            source.header.version = FileVersion(source.path).left(TFileHeader::kMaxVersion);
            source.header.uniqueId = uniqueId;
            sources.push_back(std::move(source));
        }

        // QSaveFile writes to a temporary file and replaces the container only on commit, so a
        // throw before that leaves the old container as it was.
        QSaveFile out(m_compressedFile);
        if (!out.open(QIODevice::WriteOnly))
            throw EYsflCompress(QStringLiteral("Cannot create the file %1").arg(m_compressedFile));
        // A new container starts with five zero bytes that hold the place of the count, which is
        // written only at the end.
        if (existing.isEmpty())
            existing = QByteArray(5, '\0');
        if (out.write(existing) != existing.size())
            fullDisk();
        qint64 position = existing.size();

        TlzhFileStats stats;
        for (const Source& source : sources) {
            stats.totalUncompressed += source.header.uncompressedSize;
        }
        for (Source& source : sources) {
            checkAbort();
            TFileHeader& header = source.header;
            stats.fileName = header.fileName;
            stats.uncompressedSize = header.uncompressedSize;
            stats.finished = false;
            stats.header = header;
            if (OnBeforeAdding)
                OnBeforeAdding(stats);
            QFile file(source.path);
            if (!file.open(QIODevice::ReadOnly))
                throw EYsflCompress(QStringLiteral("Cannot open the file %1").arg(source.path));
            const QByteArray content = file.readAll();
            // The size was recorded in the first pass; a file that has changed length since is
            // refused, because its header and the totals would not match.
            if (content.size() != header.uncompressedSize)
                throw EYsflCompress(QStringLiteral("Cannot open the file %1").arg(source.path));
            const QByteArray data = zip::deflate(content, zlibLevel(CompressionLevel));
            header.dataStart = qint32(position + TFileHeader::kSize);
            if (position + TFileHeader::kSize + data.size() > kMaxPosition)
                throw EYsflCompress(QStringLiteral("The compressed file %1 would pass 2 GiB").arg(m_compressedFile));
            header.compressedSize = qint32(data.size());
            // lastDataByte is inclusive and nextHeader is the byte after it: with dataStart 300
            // and 100 bytes of data they are 399 and 400, and the next header is written at 400.
            header.lastDataByte = qint32(header.dataStart + data.size() - 1);
            header.nextHeader = qint32(header.dataStart + data.size());
            if (out.write(header.encode()) != TFileHeader::kSize)
                fullDisk();
            for (qint64 done = 0; done < data.size(); done += kCopyPiece) {
                checkAbort();
                const QByteArray piece = data.mid(done, kCopyPiece);
                if (out.write(piece) != piece.size())
                    fullDisk();
                stats.fileBytesDone = std::min<qint64>(done + kCopyPiece, data.size());
                stats.filePercent = percent(stats.fileBytesDone, data.size());
                if (OnStatus)
                    OnStatus(stats);
            }
            position = header.nextHeader;
            stats.compressedSize = header.compressedSize;
            stats.ratio = percent(header.compressedSize, header.uncompressedSize);
            stats.totalBytesDone += header.uncompressedSize;
            stats.totalCompressed += header.compressedSize;
            stats.totalPercent = percent(stats.totalBytesDone, stats.totalUncompressed);
            stats.finished = true;
            stats.header = header;
            if (OnAfterAdding)
                OnAfterAdding(stats);
            list.push_back(header);
        }
        QByteArray start(5, '\0');
        putInt(start, 0, qint32(list.size()));
        if (!out.seek(0) || out.write(start) != start.size())
            fullDisk();
        if (!out.commit())
            throw EYsflCompress(QStringLiteral("Cannot create the file %1").arg(m_compressedFile));
        m_filesToProcess.clear();
    });
}

void TYsflCompress::ExtractFiles()
{
    Abort = false;
    run([&] {
        headers();
        for (const QString& entry : std::as_const(m_filesToProcess)) {
            // Here the part before the semicolon is the member's name. Of several members with the
            // same name, compared without case, the first in header order is taken. A missing name
            // throws, but members extracted before it stay on disk.
            const QString name = entry.section(QLatin1Char(';'), 0, 0);
            const auto found = std::find_if(m_headers.begin(), m_headers.end(), [&](const TFileHeader& header) {
                return header.fileName.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (found == m_headers.end())
                throw EYsflCompress(
                    QStringLiteral("The file <%1> was not found in the archive <%2>").arg(name, m_compressedFile));
            extractMember(*found);
        }
        m_filesToProcess.clear();
    });
}

void TYsflCompress::ExtractUniqueID(int uniqueId)
{
    Abort = false;
    run([&] {
        const int index = IndexOfUniqueID(uniqueId);
        if (index < 0)
            throw EYsflCompress(QStringLiteral("The file <#%1> was not found in the archive <%2>")
                                    .arg(uniqueId)
                                    .arg(m_compressedFile));
        extractMember(m_headers[size_t(index)]);
    });
}

bool TYsflCompress::shouldReplace(const QString& target, const QString& version, double date) const
{
    const auto later = [&] { return toMilliseconds(date) > toMilliseconds(fileDate(target)); };
    switch (Overwrite) {
    case TOverwriteType::owAlways:
        return true;
    case TOverwriteType::owNever:
        return false;
    case TOverwriteType::owVersion:
        // With equal versions the target stays. While FileVersion returns nothing for the target,
        // a member with version "1.0" replaces it and one without a version does not.
        return compareVersions(version, FileVersion(target)) > 0;
    case TOverwriteType::owDate:
        return later();
    case TOverwriteType::owVersionDate: {
        const int order = compareVersions(version, FileVersion(target));
        return order > 0 || (order == 0 && later());
    }
    }
    return false;
}

void TYsflCompress::extractMember(const TFileHeader& header)
{
    TlzhFileStats stats;
    stats.header = header;
    stats.fileName = header.fileName;
    stats.compressedSize = header.compressedSize;
    stats.uncompressedSize = header.uncompressedSize;
    // Checked before an event is raised, so a refused name causes no handler call and no file.
    QString targetName = safeTargetName(header.fileName);
    if (OnBeforeExtracting)
        OnBeforeExtracting(stats);
    QString target = QDir(ExtractDirectory).filePath(targetName);
    if (QFileInfo::exists(target)) {
        if (!shouldReplace(target, header.version, header.date)) {
            // A member that is passed over is reported as finished through OnStatus alone;
            // OnAfterExtracting is kept for members actually written.
            stats.finished = true;
            if (OnStatus)
                OnStatus(stats);
            return;
        }
        if (OnReplace) {
            OnReplace(stats, targetName);
            // The handler may have changed the name, so it goes through the same checks as a
            // stored one.
            target = QDir(ExtractDirectory).filePath(safeTargetName(targetName));
        }
    }
    QByteArray content;
    try {
        // The member is joined and inflated whole before the target is opened, so damaged data or
        // a missing disk changes nothing in the extraction folder.
        content = zip::inflate(readMemberData(header), header.uncompressedSize);
    } catch (const zip::Error&) {
        throw EYsflCompress(sizeMismatch(target));
    }
    QDir().mkpath(ExtractDirectory);
    // Written beside the target and renamed over it once whole: a failed extraction leaves the
    // file that was there.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw EYsflCompress(QStringLiteral("Cannot create the file %1").arg(target));
    for (qint64 done = 0; done < content.size(); done += kWritePiece) {
        checkAbort();
        const QByteArrayView piece = QByteArrayView(content).sliced(done, std::min(kWritePiece, content.size() - done));
        if (out.write(piece.data(), piece.size()) != piece.size())
            fullDisk();
        stats.fileBytesDone = done + piece.size();
        stats.filePercent = percent(stats.fileBytesDone, content.size());
        if (OnStatus)
            OnStatus(stats);
    }
    if (!out.commit())
        throw EYsflCompress(QStringLiteral("Cannot create the file %1").arg(target));
    if (QFileInfo(target).size() != header.uncompressedSize)
        throw EYsflCompress(sizeMismatch(target));
    // Set on the finished file after the commit; the owDate rule compares against this date at a
    // later extraction.
    setFileDate(target, header.date);
    stats.finished = true;
    if (OnAfterExtracting)
        OnAfterExtracting(stats);
}

QByteArray TYsflCompress::readMemberData(const TFileHeader& header)
{
    // A disk number of 0 counts as 1, which lets a member of a single file pass through the same
    // loop once.
    const int firstDisk = std::max<int>(header.firstDisk, 1);
    const int lastDisk = std::max<int>(header.lastDisk, firstDisk);
    QByteArray data;
    qint64 position = Offset + header.dataStart;
    for (int disk = firstDisk; disk <= lastDisk; ++disk) {
        checkAbort();
        QFile file(m_diskSet ? openDiskFile(disk) : m_compressedFile);
        if (!file.open(QIODevice::ReadOnly))
            throw EYsflCompress(QStringLiteral("Cannot open the compressed file %1").arg(file.fileName()));
        // `end` is exclusive. Take a member of 250 bytes with dataStart 900 on disks of 1000: disk
        // 1 gives 900 to its end, 100 bytes; disk 2 gives 0 to lastDataByte 149, another 150.
        // Offset is added only when the member ends in the file it starts in, as later disks are
        // counted from 0.
        const qint64 end =
            disk == lastDisk ? (disk == firstDisk ? Offset : 0) + qint64(header.lastDataByte) + 1 : file.size();
        const qint64 wanted = std::min(end, file.size()) - position;
        // Damaged positions show up here as a negative length or as more than compressedSize in
        // total, before the bytes are read.
        if (wanted < 0 || data.size() + wanted > header.compressedSize || !file.seek(position))
            throw EYsflCompress(sizeMismatch(header.fileName));
        data += file.read(wanted);
        position = 0;
    }
    if (data.size() != header.compressedSize)
        throw EYsflCompress(sizeMismatch(header.fileName));
    return data;
}

QString TYsflCompress::diskFileName(const QString& path, int disk) const
{
    // Only the last extension is replaced: "app.data.ysf" for disk 2 gives "app.data.2".
    const QFileInfo info(path);
    return QDir(info.path()).filePath(info.completeBaseName() + QLatin1Char('.') + QString::number(disk));
}

QString TYsflCompress::openDiskFile(int disk)
{
    QString path = diskFileName(m_compressedFile, disk);
    QString folder = QFileInfo(path).path();
    const QString name = QFileInfo(path).fileName();
    for (int attempt = 0; attempt < kDiskAttempts; ++attempt) {
        if (QFileInfo::exists(path))
            return path;
        if (!OnNewDisk)
            throw EYsflCompress(QStringLiteral("Could not open the correct disk file %1").arg(disk));
        // `folder` goes in as the folder last tried and comes back as the one chosen; false ends
        // the operation as an abort.
        if (!OnNewDisk(disk, folder))
            throw EycAborted();
        path = QDir(folder).filePath(name);
    }
    throw EYsflCompress(QStringLiteral("Cannot open the compressed file %1").arg(path));
}

void TYsflCompress::CopyToDiskSet(const QString& folder, const QString& fileName)
{
    Abort = false;
    run([&] {
        // A copy, since the positions are rewritten for the disks while m_headers goes on
        // describing the single file.
        std::vector<TFileHeader> list = headers();
        if (m_diskSet)
            throw EYsflCompress(QStringLiteral("Cannot open the compressed file %1").arg(m_compressedFile));
        QFile source(m_compressedFile);
        if (!source.open(QIODevice::ReadOnly))
            throw EYsflCompress(QStringLiteral("Cannot open the compressed file %1").arg(m_compressedFile));
        const QString name = QFileInfo(fileName).fileName();
        // All headers go at the front of the first disk, so their block has to fit there whole.
        // With DiskSize 0 or less there is no limit and one file takes everything.
        const qint64 headerBlock = 5 + qint64(list.size()) * TFileHeader::kSize;
        const qint64 capacity = DiskSize > 0 ? DiskSize : std::numeric_limits<qint64>::max();
        if (headerBlock > capacity)
            throw EYsflCompress(QStringLiteral("There is too little space on this disk to operate"));

        int disk = 1;
        QString diskFolder = folder;
        const QString firstDisk = diskFileName(QDir(folder).filePath(name), 1);
        auto out = std::make_unique<QFile>(firstDisk);
        if (!out->open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EYsflCompress(QStringLiteral("Cannot create the file %1").arg(firstDisk));
        if (out->write(QByteArray(headerBlock, '\0')) != headerBlock)
            fullDisk();
        qint64 used = headerBlock;
        const auto nextDisk = [&] {
            // The full disk's file is closed before the next one is asked for, so that the medium
            // can be taken out.
            out->close();
            ++disk;
            if (!OnNewDisk)
                throw EYsflCompress(QStringLiteral("There was no event handler for the OnNewDisk event, therefore no new "
                                                   "disk could be inserted"));
            if (!OnNewDisk(disk, diskFolder))
                throw EycAborted();
            const QString path = diskFileName(QDir(diskFolder).filePath(name), disk);
            out = std::make_unique<QFile>(path);
            if (!out->open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw EYsflCompress(QStringLiteral("Cannot create the file %1").arg(path));
            used = 0;
        };

        TlzhFileStats stats;
        for (TFileHeader& header : list) {
            // This needs the member's old dataStart, so it must come before the field is
            // overwritten with the position on the disk.
            if (!source.seek(Offset + header.dataStart))
                throw EYsflCompress(sizeMismatch(header.fileName));
            // A member must not be recorded as starting at the very end of a full disk: with
            // capacity and `used` both 1000 it starts on the next disk at 0.
            if (used >= capacity)
                nextDisk();
            header.dataStart = qint32(used);
            header.firstDisk = quint8(disk);
            qint64 remaining = header.compressedSize;
            while (remaining > 0) {
                checkAbort();
                QByteArray piece = source.read(std::min(kCopyPiece, remaining));
                if (piece.isEmpty())
                    throw EYsflCompress(sizeMismatch(header.fileName));
                remaining -= piece.size();
                while (!piece.isEmpty()) {
                    if (used >= capacity)
                        nextDisk();
                    // A piece may be cut anywhere: with capacity 1000 and `used` 900, a piece of
                    // 250 bytes leaves 100 here and 150 on the next disk.
                    const qint64 fits = std::min<qint64>(capacity - used, piece.size());
                    if (out->write(piece.constData(), fits) != fits)
                        fullDisk();
                    used += fits;
                    piece.remove(0, fits);
                }
                stats.fileName = header.fileName;
                stats.fileBytesDone = header.compressedSize - remaining;
                stats.filePercent = percent(stats.fileBytesDone, header.compressedSize);
                if (OnStatus)
                    OnStatus(stats);
            }
            header.lastDataByte = qint32(used - 1);
            header.lastDisk = quint8(disk);
        }
        out->close();

        QFile first(firstDisk);
        // ReadWrite opens without truncating, so the block replaces the zeros and the data behind
        // it stay.
        if (!first.open(QIODevice::ReadWrite))
            throw EYsflCompress(QStringLiteral("Cannot open the compressed file %1").arg(firstDisk));
        QByteArray block(5, '\0');
        putInt(block, 0, qint32(list.size()));
        block[4] = 1;
        for (size_t i = 0; i < list.size(); ++i) {
            // The headers lie back to back here, not in front of their data, so each one points
            // just past itself.
            list[i].nextHeader = qint32(5 + (i + 1) * TFileHeader::kSize);
            block += list[i].encode();
        }
        if (first.write(block) != block.size())
            fullDisk();
    });
}

void TYsflCompress::CopyFile(const QString& source, const QString& destination)
{
    Abort = false;
    run([&] {
        const QFileInfo target(destination);
        ExtractDirectory = target.absolutePath();
        QString targetName = target.fileName();
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw EYsflCompress(QStringLiteral("Cannot open the file %1").arg(source));
        const double date = fileDate(source);
        TlzhFileStats stats;
        stats.fileName = source;
        stats.uncompressedSize = in.size();
        QString path = destination;
        if (target.exists()) {
            // When the target is kept, the copy ends quietly: no event is raised and the target's
            // date stays.
            if (!shouldReplace(destination, FileVersion(source), date))
                return;
            if (OnReplace) {
                OnReplace(stats, targetName);
                path = QDir(ExtractDirectory).filePath(safeTargetName(targetName));
            }
        }
        QDir().mkpath(ExtractDirectory);
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            throw EYsflCompress(QStringLiteral("Cannot create the file %1").arg(path));
        while (!in.atEnd()) {
            checkAbort();
            const QByteArray piece = in.read(kCopyPiece);
            if (out.write(piece) != piece.size())
                fullDisk();
            stats.fileBytesDone += piece.size();
            stats.filePercent = percent(stats.fileBytesDone, stats.uncompressedSize);
            if (OnStatus)
                OnStatus(stats);
        }
        if (!out.commit())
            throw EYsflCompress(QStringLiteral("Cannot create the file %1").arg(path));
        setFileDate(path, date);
    });
}

TYsflCompress::NewDiskEvent promptForDisk()
{
    return [](int disk, QString& folder) {
        // The caller's folder is handed to the dialog and changed only when one is chosen. A
        // cancelled dialog returns false, which openDiskFile and CopyToDiskSet turn into
        // EycAborted.
        const auto chosen =
            ui::prompter().directory(QStringLiteral("Insert disk %1 and choose its folder").arg(disk), folder);
        if (!chosen)
            return false;
        folder = *chosen;
        return true;
    };
}

} // namespace installer
