#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <stdexcept>

class QIODevice;

namespace shell {

// The failures of an extraction, one class each; what() is the text the user would read.
class EExeAttachment : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
class ESessionNotFound : public EExeAttachment
{
public:
    using EExeAttachment::EExeAttachment;
};
class EFilePrefixFormat : public EExeAttachment
{
public:
    using EExeAttachment::EExeAttachment;
};
class EUnsupportedCompression : public EExeAttachment
{
public:
    using EExeAttachment::EExeAttachment;
};
class EExtractError : public EExeAttachment
{
public:
    using EExeAttachment::EExeAttachment;
};
class ESessionNameTooLong : public EExeAttachment
{
public:
    using EExeAttachment::EExeAttachment;
};
class ECreatorNameTooLong : public EExeAttachment
{
public:
    using EExeAttachment::EExeAttachment;
};
class EKeyTooLong : public EExeAttachment
{
public:
    using EExeAttachment::EExeAttachment;
};
class EUserNameTooLong : public EExeAttachment
{
public:
    using EExeAttachment::EExeAttachment;
};

// What an item header tells of its item.
struct TExeItemInfo
{
    quint32 uncompressedSize = 0;
    quint32 compressedSize = 0;
    quint32 fileTimeLow = 0; // a Windows file time: 100 ns since 1601, in two halves
    quint32 fileTimeHigh = 0;
    quint32 compressionLevel = 0; // 0 none, 1 fastest, 2 default, 3 maximum
};

// Reads the sessions of compressed items a build step may append to a program file. A session
// is its items (each a 544-byte header and one zlib stream), then a 278-byte trailer; sessions
// follow one another, the last one ending the file. Numbers are 32-bit little-endian, texts a
// length byte and their characters; headers and trailers carry two magic values and a check
// value of the bytes before it.
//
// The file is outside input: the walk back over trailers goes strictly towards the start of
// the file and visits at most kMaxSessions; every header and stream must lie inside the session
// it belongs to; an item is never larger than MaxItemSize() and must inflate to exactly its
// size; it goes into the destination device, or by its bare name into ExtractPath(), never
// where the header's own names would put it.
class TExeAttachment
{
public:
    static constexpr quint32 kMagic1 = 0x6A4A61A3;
    static constexpr quint32 kMagic2 = 0x8CF9BF0D;
    static constexpr int kTrailerSize = 278;
    static constexpr int kItemHeaderSize = 544;
    static constexpr int kMaxSessions = 1024;
    static constexpr qint64 kDefaultMaxItemSize = 16 * 1024 * 1024;
    static constexpr int kPieceSize = 65536;

    // Overall and per-item progress: the item's name, 0 to 100, and whether to stop.
    using Progress = std::function<void(const QString& item, int percent, bool& abort)>;
    // Before an item: its directory may be changed, or the item skipped.
    using BeforeItem = std::function<void(const QString& item, const TExeItemInfo& info, QString& directory, bool& ignore)>;
    using AfterItem = std::function<void(const QString& item, const TExeItemInfo& info, const QString& directory)>;

    QString ExeFile() const { return m_exeFile; }
    // A name clears UseCurrentExeOnExtract; an empty one sets it.
    void SetExeFile(const QString& file);
    bool UseCurrentExeOnExtract() const { return m_useCurrentExe; }
    // Set: ExeFile is cleared.
    void SetUseCurrentExeOnExtract(bool value);
    QString ExtractPath() const { return m_extractPath; }
    void SetExtractPath(const QString& path) { m_extractPath = path; }
    QString Creator() const { return m_creator; }
    void SetCreator(const QString& value); // "Creator name too long" from 64 characters
    QString Key() const { return m_key; }
    void SetKey(const QString& value); // "Key too long" above 23 characters
    QString User() const { return m_user; }
    void SetUser(const QString& value); // "User name too long" above 35 characters
    // Where every item goes instead of a file (not owned); set back to position 0 after each.
    void SetDestination(QIODevice* destination) { m_destination = destination; }
    qint64 MaxItemSize() const { return m_maxItemSize; }
    void SetMaxItemSize(qint64 bytes) { m_maxItemSize = bytes; }

    BeforeItem BeforeExtractItem;
    AfterItem AfterExtractItem;
    Progress OnProgress;
    Progress OnProgressItem;

    // Extracts every item of the session named `sessionName` (case does not count).
    void ExtractSession(const QString& sessionName);

    // value := value * 3 + byte, over every byte, modulo 2^32.
    static quint32 CheckValue(QByteArrayView bytes);

private:
    QString m_exeFile;
    bool m_useCurrentExe = true;
    QString m_extractPath;
    QString m_creator;
    QString m_key;
    QString m_user;
    QIODevice* m_destination = nullptr;
    qint64 m_maxItemSize = kDefaultMaxItemSize;
};

} // namespace shell
