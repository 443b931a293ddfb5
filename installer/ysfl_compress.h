#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

class QDateTime;

// The installer's archive container: one file holding the installed files (members), each one
// zlib stream behind a 172-byte header. It may sit at an offset inside a larger file and may be
// split over a set of disk files ("name.1", "name.2", ...).
namespace installer {

class EYsflCompress : public std::runtime_error
{
public:
    explicit EYsflCompress(const QString& text);
    QString text() const { return QString::fromUtf8(what()); }
};

class EycDiskFull : public EYsflCompress
{
public:
    EycDiskFull();
};

class EycAborted : public EYsflCompress
{
public:
    EycAborted();
};

enum class TCompressionLevel { colNone, colFastest, colDefault, colMax };
enum class TOverwriteType { owAlways, owNever, owVersion, owDate, owVersionDate };
enum class TlzhCommand { lzcOverwrite, lzcOnlyAdd };

// One member's header as stored. Positions are relative to the container's start.
struct TFileHeader
{
    static constexpr int kSize = 172;
    static constexpr int kMaxName = 100;
    static constexpr int kMaxVersion = 20;

    qint32 number = 0;
    double date = 0.0; // days since 30 December 1899, local time
    quint8 lastDisk = 0;
    qint32 lastDataByte = 0;
    QString fileName;
    qint32 nextHeader = 0;
    qint32 uncompressedSize = 0;
    qint32 dataStart = 0;
    qint32 compressedSize = 0;
    quint8 firstDisk = 0;
    qint32 uniqueId = 0;
    QString version;

    QByteArray encode() const;
    // Throws EYsflCompress when the bytes cannot be a header (blank name, negative sizes).
    static TFileHeader decode(const QByteArray& bytes);
};

// Progress of the current member and of the whole run, as the events report it.
struct TlzhFileStats
{
    int filePercent = 0;
    qint64 fileBytesDone = 0;
    QString fileName;
    qint64 compressedSize = 0;
    int ratio = 0;
    qint64 uncompressedSize = 0;
    TFileHeader header;
    bool finished = false;
    int totalPercent = 0;
    qint64 totalBytesDone = 0;
    qint64 totalCompressed = 0;
    int totalRatio = 0;
    qint64 totalUncompressed = 0;
};

// Dates of files: days since 30 December 1899 (the fraction is the time of day) and back.
double toArchiveDate(const QDateTime& when);
QDateTime fromArchiveDate(double days);

class TYsflCompress
{
public:
    using StatsEvent = std::function<void(const TlzhFileStats&)>;
    // Given the disk number and the folder where it was looked for; sets the folder to look in
    // next. False: no disk is coming.
    using NewDiskEvent = std::function<bool(int disk, QString& folder)>;
    // May change the name a member is written under.
    using ReplaceEvent = std::function<void(const TlzhFileStats&, QString& targetName)>;

    TYsflCompress();

    bool Abort = false;
    TCompressionLevel CompressionLevel = TCompressionLevel::colMax;
    QString ExtractDirectory;
    qint64 Offset = 0;
    TOverwriteType Overwrite = TOverwriteType::owAlways;
    // Bytes a disk of a disk set holds; 0 puts the whole set on one disk.
    qint64 DiskSize = 0;
    // The version text of a file on disk; Linux files carry none, so by default it is empty.
    std::function<QString(const QString& path)> FileVersion;

    StatsEvent OnStatus, OnBeforeAdding, OnAfterAdding, OnBeforeExtracting, OnAfterExtracting;
    ReplaceEvent OnReplace;
    NewDiskEvent OnNewDisk;
    std::function<void()> OnFullDisk, OnAborted;

    QString compressedFile() const { return m_compressedFile; }
    void setCompressedFile(const QString& fileName);
    // Entries name the source file; "<source>;<member name>" stores it under another name.
    QStringList filesToProcess() const { return m_filesToProcess; }
    void setFilesToProcess(const QStringList& names);

    int GetFileCount();
    // "Tried to access the %dth file. This file is not defined" outside 0 .. count - 1.
    TlzhFileStats GetFileStats(int index);
    // -1 for an id no member carries.
    int IndexOfUniqueID(int uniqueId);
    const std::vector<TFileHeader>& headers();

    void CompressFiles(TlzhCommand command, int uniqueId);
    void ExtractFiles();
    // Extracts the member with `uniqueId`: "The file <#id> was not found in the archive <...>"
    // when no member has it.
    void ExtractUniqueID(int uniqueId);
    void CopyToDiskSet(const QString& folder, const QString& fileName);
    void CopyFile(const QString& source, const QString& destination);

private:
    void readHeaders();
    void run(const std::function<void()>& operation);
    void checkAbort() const;
    void fullDisk();
    bool shouldReplace(const QString& target, const QString& version, double date) const;
    void extractMember(const TFileHeader& header);
    QByteArray readMemberData(const TFileHeader& header);
    QString diskFileName(const QString& path, int disk) const;
    QString openDiskFile(int disk);

    QString m_compressedFile;
    QStringList m_filesToProcess;
    std::vector<TFileHeader> m_headers;
    std::vector<int> m_uniqueIndex;
    bool m_headersLoaded = false;
    bool m_diskSet = false;
};

// A new-disk handler that asks the user, through the prompter, for the folder holding the disk.
TYsflCompress::NewDiskEvent promptForDisk();

} // namespace installer
